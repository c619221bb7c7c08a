"""The two displays of the sound, on screen. The Pause key shows the oscilloscope over the
microtonal keyboard: the voice's trace stands above and below its base line in the left channel's
colour, a voice driven beyond full scale is drawn in red there, and Pause hides it again. Over the
voice's waveform editor the FFT display draws one bar standing out, at the harmonic of a pure
tone's waveform, and folds away."""

import math
import time

import board
import harness
from board import BOARD_HEIGHT, HEIGHT, SECOND_OCTAVE, WINDOW_FILE, window_y

# the factory scope.osc: the microtonal keyboard's view, its first record
_VIEW = dict(l.split() for l in harness.factory_text("scope.osc").splitlines()[:6])
SCOPE_LEFT, SCOPE_BASE, SCOPE_HEIGHT, SCOPE_SAMPLES = (int(_VIEW[k]) for k in ("left", "base", "height", "num_samples"))


def red(p):
    return p[0] > 200 and p[1] < 60 and p[2] < 60


def greenish(p):
    return p[1] > 150 and p[0] < 150 and p[2] < 150


class ScopeTest(harness.TirrelTestCase):

    def trace(self, t, name):
        """The pixels of the left channel's traces above the base line, from a screenshot."""
        shot = t.screenshot(name)
        x, y, w, h = t.geometry()
        top = HEIGHT - 1 - (SCOPE_BASE + 2 * SCOPE_HEIGHT)
        return [shot.pixel(x + SCOPE_LEFT + c, y + top + r)
                for c in range(SCOPE_SAMPLES) for r in range(2 * SCOPE_HEIGHT)]

    def test_pause_shows_the_trace_red_beyond_full_scale(self):
        t = self.session(audio=True, screen="1280x800x24")
        t.write_user("window", WINDOW_FILE)
        t.write_user("tir_info", board.tir_info(delay=1))
        t.enable_tcl()
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.mousemove(SECOND_OCTAVE, window_y(150))
        time.sleep(1.2)
        self.assertEqual(sum(1 for p in self.trace(t, "hidden") if greenish(p) or red(p)), 0)
        t.key("Pause")
        quiet = harness.wait_until(
            lambda: (lambda px: px if sum(1 for p in px if greenish(p)) > 200 else None)(self.trace(t, "quiet")),
            what="the voice's trace")
        self.assertEqual(sum(1 for p in quiet if red(p)), 0, "within full scale nothing is red")
        # the voice near full scale, the delay's wet part on top: beyond it
        t.tcl("set-var voice_volume 1")
        t.mousemove(SECOND_OCTAVE, window_y(BOARD_HEIGHT - 4))
        harness.wait_until(lambda: sum(1 for p in self.trace(t, "loud") if red(p)) > 50,
                           what="red lines beyond full scale")
        t.key("Pause")
        harness.wait_until(lambda: not any(greenish(p) or red(p) for p in self.trace(t, "gone")),
                           what="the scope hidden again")
        self.assertEqual(t.close_and_wait(), 0)
        self.assertIn("visible 0", t.read_user("scope.osc"))


class FftTest(harness.TirrelTestCase):

    def test_a_pure_tone_stands_out_at_its_harmonic(self):
        t = self.session(audio=True, screen="1280x800x24")
        t.write_user("window", WINDOW_FILE)
        harmonic = 5
        points = [(i / 256.0, math.sin(2 * math.pi * harmonic * i / 256.0)) for i in range(257)]
        lines = ["name waveform1", "num_vertices %d" % len(points)]
        for i, (x, y) in enumerate(points):
            for key in ("vertex_%d", "left_tangent_%d", "right_tangent_%d"):
                lines.append((key % i) + " %.6g %.6g" % (x, y))
        lines += ["curve_roughness 0.001", "color 1 1 1", "shapeform 0"]
        t.write_user("waveform1.crv", "\n".join(lines) + "\n")
        t.enable_tcl()
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.key("2")  # the voice's waveform editor, the FFT display over it
        self.assertEqual(t.tcl("get-var fft"), "1")
        # the factory layout: 64 bars of 6 pixels from (20, 40), 64 pixels high
        left, bottom, element, height, count = 20, 40, 6, 64, 64

        def bars():
            shot = t.screenshot("fft")
            x, y, w, h = t.geometry()
            heights = []
            for i in range(count):
                col = x + left + i * element + element // 2
                heights.append(sum(1 for r in range(height)
                                   if (lambda p: p[0] > 120 and p[1] > 120 and p[2] < 80)(
                                       shot.pixel(col, y + HEIGHT - 1 - (bottom + r)))))
            return heights
        heights = harness.wait_until(lambda: (lambda b: b if max(b) > height * 0.9 else None)(bars()),
                                     what="a bar standing out")
        tallest = max(range(count), key=lambda i: heights[i])
        self.assertEqual(tallest, harmonic - 1, "bars: %r" % heights)
        others = [v for i, v in enumerate(heights) if i != tallest]
        self.assertLess(max(others), height * 0.1, "one peak alone: %r" % heights)
        # folded, the bars go and the title stays
        t.tcl("set-var fft 0")
        harness.wait_until(lambda: max(bars()) == 0, what="the bars folded away")
        self.assertEqual(t.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
