"""The start-up scripts: user/init.tcl and then user/settings.tcl are sourced, reach the program
through set-var and get-var (the rates, the caption's location), and a failing script does not
stop the start; while the program runs, scripts still reach it."""

import harness


def append_line(path, text):
    """Tcl that appends one line to a file of the working directory."""
    return 'set _f [open %s a]; puts $_f "%s"; close $_f\n' % (path, text)


class ScriptsTest(harness.TirrelTestCase):

    def test_init_then_settings_are_sourced_and_reach_the_rates(self):
        t = self.session()
        t.write_user("init.tcl", harness.factory_text("init.tcl") + append_line("order.txt", "init"))
        t.write_user("settings.tcl",
                     append_line("order.txt", "settings")
                     # below 1 the rates fall back to 120 frames and 100 ticks per second
                     + "set-var fps 0 ips -5\n"
                     + append_line("rates.txt", "[get-var fps] [get-var ips]")
                     + "set-var fps 75 ips 90 location studio\n"
                     + append_line("rates.txt", "[get-var fps ips]")
                     + "catch {get-var fps no-such-key} answer\n"
                     + append_line("rates.txt", "$answer"))
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        with open(t.path("order.txt")) as f:
            self.assertEqual(f.read().split(), ["init", "settings"])
        with open(t.path("rates.txt")) as f:
            self.assertEqual(f.read().splitlines(),
                             ["120 100", "75 90", "no-such-key: not found."])
        self.assertEqual(t.xdotool("getwindowname", t.window()).strip(), "| Tirrel 27a studio")
        self.assertEqual(t.close_and_wait(), 0)

    def test_failing_scripts_do_not_stop_the_start(self):
        t = self.session()
        t.write_user("init.tcl", harness.factory_text("init.tcl")
                     + "error {broken on purpose}\n")
        t.write_user("settings.tcl", "set-var fps 60 ips 100\nthis-command-does-not-exist 1 2 3\n"
                     "set unterminated {\n")
        t.start()
        t.wait_log("+++ loaded init.tcl +++")
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        self.assertEqual(t.close_and_wait(), 0)
        self.assertEqual(t.log_lines()[-1], harness.SHUTDOWN_LINE)

    def test_scripts_reach_the_running_program(self):
        # the harness's channel rides on the per-buffer loop procedure, so it needs sound
        t = self.session(audio=True)
        t.enable_tcl()
        t.start()
        t.window()
        self.assertEqual(t.tcl("get-var fps ips"), "60 100")  # the factory settings.tcl
        self.assertEqual(t.tcl("set-var fps 30\nget-var fps"), "30")
        self.assertEqual(t.tcl("set kept 7"), "7")
        self.assertEqual(t.tcl("expr {$kept * 6}"), "42")  # scripts run at global level
        with self.assertRaisesRegex(harness.TclError, "no-such-command"):
            t.tcl("no-such-command")
        self.assertEqual(t.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
