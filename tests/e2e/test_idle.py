"""An idle program with its window open and nothing moving costs next to nothing: under 5% of a
core (software OpenGL draws only when the screen can have changed), and its threads wake about as
often as the input rate asks, not thousands of times a second. Both read from /proc."""

import os
import time

import harness


def wakeups(pid):
    """Voluntary context switches of all the program's threads so far: each is a sleep ended."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except OSError:
            pass  # a thread that ended meanwhile
    return total


class IdleTest(harness.TirrelTestCase):

    def test_idle_window_takes_almost_no_processor(self):
        t = self.session()
        t.xdotool("mousemove", 0, 0)  # the pointer rests outside the centred window
        t.start()
        t.window()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        time.sleep(1.0)  # the start-up's own frames are drawn
        w0, t0 = wakeups(t.pid), time.monotonic()
        load = t.cpu_load(4.0)
        rate = (wakeups(t.pid) - w0) / (time.monotonic() - t0)
        print("idle: %.1f%% of a core, %.0f wakeups a second" % (100 * load, rate))
        self.assertLess(load, 0.05, "idle tirrel used %.1f%% of a core" % (100 * load))
        # 100 input ticks a second and a few frames; napping would be ten times as many
        self.assertLess(rate, 400, "idle tirrel woke %.0f times a second" % rate)
        self.assertEqual(t.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
