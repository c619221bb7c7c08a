"""The view keys of a curve editor keep a view a hand can use, in the voice waveform editor of an
800 by 600 window: three taps of d pan three steps, no more; holding e for 10 s and then q for
10 s leaves a view of finite edges, of the window's aspect, neither collapsed nor lost in space,
that still shows the waveform, and the .ed file written at the quit holds it so exactly that the
next start reads it and writes it back byte for byte."""

import math
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness

W, H = 800, 600


def window_of(ed_text):
    return [float(v) for v in ed_text.splitlines()[1].split()[1:]]


class EditorView(harness.TirrelTestCase):
    def start_in_the_waveform_editor(self, t):
        t.write_user("window", harness.window_file(W, H))
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        t.key("2", delay_ms=300)
        harness.wait_until(lambda: t.window_lit() > 1000, what="the waveform editor drawn")

    def quit(self, t):
        t.key("1", delay_ms=300)
        mark = t.log_mark()
        t.key("Escape", "Escape", delay_ms=100)
        t.wait_log("-- destroyed curve editor: voice-waveform ---", since=mark)
        self.assertEqual(t.wait_exit(), 0)

    def test_held_zoom_keys_leave_a_usable_view_that_reads_back(self):
        t = self.session()
        self.start_in_the_waveform_editor(t)
        t.key("d", "d", "d", delay_ms=250)  # three taps, three pan steps of a tenth of 240
        t.key_down("e")
        time.sleep(10)
        t.key_up("e")
        t.key_down("q")
        time.sleep(10)
        t.key_up("q")
        time.sleep(0.3)
        self.quit(t)
        saved = t.read_user("waveform1.ed")
        left, bottom, right, top = window_of(saved)
        for v in (left, bottom, right, top):
            self.assertTrue(math.isfinite(v), saved)
        width, height = right - left, top - bottom
        self.assertGreater(width, 0.2, "not collapsed")
        self.assertGreater(height, 0.15, "not collapsed")
        self.assertAlmostEqual(width / height, W / float(H), delta=0.01)
        self.assertLess(width, 240 * 10, "not zoomed out without end")
        # the pan of three taps is in the middle the zoom keys kept: 100 + 72 window units
        self.assertAlmostEqual((left + right) / 2, 100 + 3 * 24, delta=0.5)
        # the waveform (window units 0 .. 200 by -80 .. 80) is still in view
        self.assertLess(left, 200)
        self.assertGreater(right, 0)
        self.assertLess(bottom, 80)
        self.assertGreater(top, -80)

        t2 = self.session(name="again")
        t2.write_user("waveform1.ed", saved)
        self.start_in_the_waveform_editor(t2)
        self.quit(t2)
        self.assertEqual(t2.read_user("waveform1.ed"), saved, "the view reads back exactly")


if __name__ == "__main__":
    harness.main()
