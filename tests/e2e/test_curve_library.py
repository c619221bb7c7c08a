"""The waveform library end to end, heard on captured audio: while the microtonal keyboard plays
440 Hz, key 2 opens the voice waveform editor and 0 loads the library's next preset, a triangle,
whose third harmonic fades in over the curve-mixing time (5 s) instead of jumping in; 9 steps
back through the first preset and wraps to the last one. Quitting keeps the last preset, under
its own name, as the voice's waveform, and writes the library back. The line a step prints stays
in the folded console for seconds while the crossfade reports its progress, and after = the key -
erases the preset = added, not the one loaded before it."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
from screen_1024 import PLAY_440, harmonic, heard, session_at_440
from test_curve_editor import newest_console_line


class CurveLibrary(harness.TirrelTestCase):
    def test_presets_step_and_crossfade_and_the_last_one_is_kept(self):
        t = session_at_440(self)
        t.start()
        t.wait_log("+++ setup screens complete +++")
        names = [l.split()[1] for l in harness.factory_text("waveforms.lib").splitlines()
                 if l.startswith("name ")]
        self.assertEqual(names[:2], ["sine", "triangle"])
        self.assertLogHas(t, "+++ loaded %d curves from: waveforms.lib +++" % len(names))
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.mousemove(*PLAY_440)
        self.assertLess(harmonic(heard(t, "sine", 0.5), 3), 0.01, "the factory waveform is a sine")

        t.key("2", delay_ms=300)
        harness.wait_until(lambda: t.window_lit() > 2000, what="the waveform editor drawn")
        started = time.time()
        t.key("0")
        early = harmonic(heard(t, "early", 0.6), 3)
        elapsed = time.time() - started
        time.sleep(max(0.0, 5.6 - elapsed))
        late = harmonic(heard(t, "late", 0.6), 3)
        # a triangle's third harmonic is a ninth of its first
        self.assertGreater(late, 0.09, "the triangle is heard once the crossfade is over")
        self.assertLess(late, 0.13)
        self.assertLess(early, 0.5 * late, "it fades in: %.3f in the first second" % early)

        t.key("9", "9", delay_ms=250)  # back to the sine, then round to the last preset
        t.key("1", delay_ms=300)
        mark = t.log_mark()
        t.key("Escape", "Escape", delay_ms=100)
        t.wait_log("+++ saved curve library: waveforms.lib +++", since=mark)
        self.assertEqual(t.wait_exit(), 0)
        wave = t.read_user("waveform1.crv").splitlines()
        self.assertEqual(wave[0], "name " + names[-1], "the voice keeps the last preset, named as it is")
        self.assertEqual(t.read_user("waveforms.lib"), harness.factory_text("waveforms.lib"),
                         "stepping changes no preset")

    def test_a_step_s_line_stays_readable_and_minus_takes_back_what_equals_added(self):
        t = session_at_440(self, name="lines")
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.mousemove(*PLAY_440)
        t.key("2", delay_ms=300)
        harness.wait_until(lambda: t.window_lit() > 2000, what="the waveform editor drawn")
        before = newest_console_line(t)
        pressed = time.time()
        t.key("0")
        loaded = harness.wait_until(lambda: newest_console_line(t) != before and newest_console_line(t),
                                    what="the library's line")
        # the crossfade prints its progress every half second; the step's line stays in view
        while time.time() - pressed < 2.0:
            self.assertEqual(newest_console_line(t), loaded, "the step's line after %.1f s" % (time.time() - pressed))
        time.sleep(max(0.0, pressed + 3.6 - time.time()))
        self.assertNotEqual(newest_console_line(t), loaded, "the crossfade's progress shows after the hold")
        # echoed until no later line of the crossfade comes after the echo (a loaded machine
        # renders the crossfade's last second late)
        harness.wait_until(lambda: t.tcl("echo {loaded triangle [2/7]}") == "" and newest_console_line(t) == loaded,
                           what="the step's line was the preset's", interval=0.5)

        # = adds the curve as the current preset, and - takes exactly that one back
        t.key("equal", delay_ms=300)
        t.key("minus", delay_ms=300)
        t.key("1", delay_ms=300)
        mark = t.log_mark()
        t.key("Escape", "Escape", delay_ms=100)
        t.wait_log("+++ saved curve library: waveforms.lib +++", since=mark)
        self.assertEqual(t.wait_exit(), 0)
        self.assertEqual(t.read_user("waveforms.lib"), harness.factory_text("waveforms.lib"))


if __name__ == "__main__":
    harness.main()
