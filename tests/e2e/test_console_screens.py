"""The console and the screen manager in the real program: Tab opens the command line, a typed
Tcl command runs in the interpreter, the console's text shows on screen, and two ESC presses on
the instrument screen within one second run the quit sequence."""

import harness


class ConsoleScreensTest(harness.TirrelTestCase):

    def test_typed_command_runs_and_double_esc_quits(self):
        t = self.session()
        t.start()
        t.wait_log(r"\+\+\+ setup video mode \d+ \d+ 24 \+\+\+", regex=True)
        t.window()
        t.key("Tab", delay_ms=200)
        # keys are sampled once per input tick: a slow typist is not lost on a loaded machine
        t.type("set f [open out.txt w]; puts $f [expr 6*7]; close $f", delay_ms=150)
        t.key("Return", delay_ms=200)
        out = t.wait_file("out.txt")
        with open(out) as f:
            self.assertEqual(f.read().strip(), "42")

        # the console's lines sit in the top-left corner of the window: the screen switch
        # line "@ ..." and the echoed command at the least
        shot = t.screenshot("console")
        x, y, w, h = t.geometry()
        lit = shot.count_lit(x, y, min(w, 500), 80)
        self.assertGreater(lit, 50, "console text is drawn in the window's top-left corner")

        t.key("Tab", delay_ms=200)  # leave the command mode, so ESC reaches the screen manager
        t.key("Escape", "Escape", delay_ms=300)
        t.wait_log("!!! Quitting SOON !!!")
        self.assertEqual(t.wait_exit(), 0)
        lines = t.log_lines()
        started = lines.index("*** started to quit Tirrel ***")
        self.assertLess(started, lines.index("!!! Quitting SOON !!!"))


if __name__ == "__main__":
    harness.main()
