"""Ending a run from the keyboard: ESC twice on the instrument screen runs the quit sequence,
which saves the window file and the script settings (the rates, the instrument, the keys) that
the next start restores; Alt+F4 leaves at once, saving neither."""

import re

import harness

QUIT_LINES = [
    "*** started to quit Tirrel ***",
    "+++ saved window in user/window +++",
    "+++ saved TIR settings +++",
    "!!! Quitting SOON !!!",
]


class QuitTest(harness.TirrelTestCase):

    def double_escape(self, t):
        """ESC twice within a second on the first screen; waits for the quit to start."""
        mark = t.log_mark()
        t.key("Escape", "Escape")
        t.wait_log(QUIT_LINES[0], since=mark)

    def test_double_escape_saves_and_the_next_start_restores(self):
        t = self.session(audio=True)
        t.enable_tcl()
        t.start()
        win = t.window()
        t.wait_log("+++ setup video mode 800 600 24 +++")
        t.xdotool("windowsize", win, 900, 650)
        t.wait_log("+++ setup video mode 900 650 24 +++")
        t.tcl("set-var fps 45 ips 80 dhs 7 tl 20 ddmv 0.5; key mkb 330")
        self.double_escape(t)
        self.assertEqual(t.wait_exit(), 0)

        lines = t.log_lines()
        pos = [lines.index(l) for l in QUIT_LINES]
        self.assertEqual(pos, sorted(pos), "quit lines in order")
        self.assertEqual(lines[-1], harness.SHUTDOWN_LINE)
        window = t.read_user("window").splitlines()
        self.assertEqual(window[:3], ["view_width 900", "view_height 650", "full_screen 0"])
        self.assertEqual([l.split()[0] for l in window],
                         ["view_width", "view_height", "full_screen", "mode", "win_left",
                          "win_bottom"])
        for l in window:
            self.assertTrue(re.fullmatch(r"\w+ -?\d+", l), l)

        # a second start in the same folder takes the saved size and settings
        again = self.session(audio=True)
        for name in ("window", "settings.tcl"):
            again.write_user(name, t.read_user(name))
        again.enable_tcl()
        again.start()
        again.window()
        self.assertEqual(again.geometry()[2:], (900, 650))
        self.assertEqual(again.tcl("get-var fps ips"), "45 80")
        self.assertEqual(again.tcl("get-var dhs tl ddmv"), "7 20 0.5", "the drones' settings too")
        self.assertEqual(again.tcl("key mkb value"), "330.000", "the key is restored")
        self.assertEqual(again.close_and_wait(), 0)

    def test_double_escape_quits_at_slow_input_rates(self):
        """At a few input ticks a second both taps can fall into one tick, or into two ticks in a
        row; either way they are two presses."""
        for ips in (1, 2, 4):
            with self.subTest(ips=ips):
                t = self.session(name="esc-ips%d" % ips)
                t.write_user("settings.tcl", "set-var fps 60 ips %d\n"
                                             "set-var instrument microtonal_keyboard\n" % ips)
                t.start()
                t.window()
                t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
                mark = t.log_mark()
                t.key("Escape", "Escape", gap=0.05)
                t.wait_log(QUIT_LINES[0], since=mark)
                self.assertEqual(t.wait_exit(), 0)
                t.cleanup()

    def test_alt_f4_leaves_at_once(self):
        t = self.session()
        stored = "view_width 700\nview_height 500\nfull_screen 0\nmode 0\nwin_left 0\nwin_bottom 0\n"
        t.write_user("window", stored)
        t.start()
        t.window()
        t.wait_log("+++ setup video mode 700 500 24 +++")
        self.assertEqual(t.alt_f4(), 0)
        lines = t.log_lines()
        for line in QUIT_LINES:
            self.assertNotIn(line, lines)
        self.assertEqual(lines[-1], harness.SHUTDOWN_LINE)
        self.assertEqual(t.read_user("window"), stored)


if __name__ == "__main__":
    harness.main()
