"""Typing into the console as a fast typist does, and leaving through Tcl's exit: the command line
gets every character as typed, Shift included, at 20 ms between keys and input ticks twice
as far apart; `exit 3` typed there runs
the program's own quit (its saves, the exit report) and the process ends with status 3."""

import harness

# shifted and unshifted characters side by side; braces keep them from Tcl's substitutions
SHIFTED = '~!@#$%^&*()_+|:"<>?ABC'
LINE = "set f [open typed.txt w]; puts $f {%s}; puts $f [expr 6*7]; close $f" % SHIFTED


class TypingAndExitTest(harness.TirrelTestCase):

    def test_fast_shifted_typing_then_exit_with_a_status(self):
        t = self.session()
        # input ticks 40 ms apart, as a loaded machine gives them: two keys land in one tick
        t.write_user("settings.tcl", harness.factory_text("settings.tcl").replace("ips 100", "ips 25"))
        t.start()
        t.window()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.key("Tab", delay_ms=200)
        t.type(LINE + "\n", hold=0.01, gap=0.01)
        out = t.wait_file("typed.txt")
        with open(out) as f:
            self.assertEqual(f.read().splitlines(), [SHIFTED, "42"])

        mark = t.log_mark()
        t.type("exit 3\n", hold=0.01, gap=0.01)
        for line in ("*** a script asked to exit with status 3 ***",
                     "*** started to quit Tirrel ***",
                     "+++ saved TIR settings +++",
                     "!!! Quitting SOON !!!"):
            t.wait_log(line, since=mark)
        self.assertEqual(t.wait_exit(), 3)
        lines = t.log_lines()
        self.assertEqual(lines[-1], harness.SHUTDOWN_LINE)
        self.assertIn("!!! cleaned up SDL !!!", lines)


if __name__ == "__main__":
    harness.main()
