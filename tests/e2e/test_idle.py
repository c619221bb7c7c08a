"""An idle program with its window open yields the processor instead of spinning."""

import harness


class IdleTest(harness.TirrelTestCase):

    def test_idle_window_does_not_hold_a_core(self):
        t = self.session()
        t.start()
        t.window()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        load = t.cpu_load(3.0)
        self.assertLess(load, 0.5, "idle tirrel used %.0f%% of a core" % (100 * load))
        self.assertEqual(t.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
