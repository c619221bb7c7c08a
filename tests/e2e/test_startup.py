"""Start-up and shut-down of the real program: the log's opening and closing lines, the order of
the entry steps, leaving through the window's close button, and the fatal start without a
display or without a usable video mode, which still leave through the ordinary exit path."""

import harness

EXIT_REPORT = [
    "!!! cleaned up SDL !!!",
    "*** [Mondrian] box count = 0 ***",
    "*** [Mondrian] ball count = 0 ***",
    "*** [Mondrian] slit count = 0 ***",
    "*** [Microtonal-Keyboard] drone count = 0 ***",
    harness.SHUTDOWN_LINE,
]

QUIT_SEQUENCE_LINES = [
    "*** started to quit Tirrel ***",
    "+++ saved TIR settings +++",
    "!!! Quitting SOON !!!",
]


class StartupTest(harness.TirrelTestCase):

    def test_window_close_ends_the_run_without_the_quit_sequence(self):
        t = self.session()
        stored = "view_width 900\nview_height 700\nfull_screen 0\nmode 0\nwin_left 0\nwin_bottom 0\n"
        t.write_user("window", stored)
        t.start()
        t.window()
        self.assertEqual(t.geometry()[2:], (900, 700), "the stored window size is used")
        self.assertEqual(t.close_and_wait(), 0)

        lines = t.log_lines()
        self.assertEqual(lines[:2], ["!!! started Tirrel !!!",
                                     "+++ initialised random number generator +++"])
        self.assertEqual(lines[-len(EXIT_REPORT):], EXIT_REPORT)
        self.assertInOrder(lines, [
            "*** creating Tcl interpreter ***",
            "+++ created Tcl interpreter +++",
            "*** Starting Tirrel 27a ***",
            "+++ initialised SDL video +++",
            "+++ setup SDL/OpenGL double buffer +++",
            "*** reading last window ***",
            "+++ added 39 tir commands to the Tcl interpreter +++",
            "+++ loaded init.tcl +++",
            "+++ loaded TIR settings (settings.tcl) +++",
            "--- destroyed computer keyboard input ---",
            "--- destroyed tcl interpreter ---",
            "!!! cleaned up SDL !!!",
        ])
        added = [l for l in lines if l.startswith("added command: ")]
        self.assertEqual(len(added), 39)
        self.assertIn("added command: set-var aka sv", added)
        self.assertIn("added command: get-var aka gv", added)
        for line in QUIT_SEQUENCE_LINES:
            self.assertNotIn(line, lines, "closing the window runs no quit sequence")
        self.assertEqual(t.read_user("window"), stored, "only the quit sequence writes window")

    def test_no_display_is_fatal_through_the_exit_path(self):
        t = self.session(display=False)
        t.start()
        self.assertEqual(t.wait_exit(), 1)
        lines = t.log_lines()
        self.assertEqual(lines[0], "!!! started Tirrel !!!")
        self.assertInOrder(lines, [
            "*** Starting Tirrel 27a ***",
            "!!! couldnt initialise SDL video !!!",
            # the globals built so far are destroyed as on any exit
            "--- destroyed computer keyboard input ---",
            "--- destroyed tcl interpreter ---",
        ])
        self.assertEqual(lines[-len(EXIT_REPORT):], EXIT_REPORT)
        self.assertNotIn("+++ initialised SDL video +++", lines)
        self.assertNotIn("+++ loaded init.tcl +++", lines)

    def test_video_mode_failure_is_fatal_through_the_exit_path(self):
        # an 8-bit screen has no visual for a 24-bit OpenGL window
        t = self.session(screen="1024x768x8")
        t.write_user("window", "view_width 900\nview_height 700\nfull_screen 0\nmode 0\n")
        t.start()
        self.assertEqual(t.wait_exit(), 1)
        lines = t.log_lines()
        self.assertInOrder(lines, [
            "+++ loaded TIR settings (settings.tcl) +++",
            "!!! couldnt set video mode: 900 700 24",
            "--- destroyed tcl interpreter ---",
        ])
        self.assertEqual(lines[-len(EXIT_REPORT):], EXIT_REPORT)


if __name__ == "__main__":
    harness.main()
