"""The plug-ins heard: while the microtonal keyboard plays 440 Hz, the sine mixer is applied to
the voice's waveform from its editor. With the first and third bars up (the third drawn with the
mouse) and key r, the voice sounds 440 and 1320 Hz at one height once the crossfade is over; with
the third bar drawn down again and the Apply button, one peak at 440 Hz with every other harmonic
more than 40 dB down. The Starrer then turns that sine into a star polygon, which sounds its
harmonics. The curve editor shows the mixer's preview and its bars."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
import freq
from screen_1024 import HEIGHT, PLAY_440, harmonic, session_at_440
from test_plugins import layout_position, orange

CROSSFADE = 5.4  # the curve-mixing time, 5 s, and a little


def levels_file():
    """The factory sine_levels: its lower corner, bar width and height."""
    lines = {l.split()[0]: l.split()[1:] for l in harness.factory_text("sine_levels").splitlines()}
    x, y = (int(v) for v in lines["lower_corner"])
    return x, y, int(lines["element_width"][0]), int(lines["height"][0])


class PluginSound(harness.TirrelTestCase):
    def heard(self, t, name):
        return t.heard(name, 0.8, lead=0.3)

    def draw_bar(self, t, bar, up):
        """Drags over one bar of the mixer's levels from the middle to its top (up) or below its
        foot, a few steps each seen by an input tick."""
        x0, y0, width, height = levels_file()
        x = x0 + bar * width + width // 2
        t.mousemove(x, y0 + height // 2, from_bottom=True)
        time.sleep(0.2)
        t.mouse_down()
        time.sleep(0.2)
        for y in ((y0 + height * 3 // 4, y0 + height + 10) if up else (y0 + height // 4, y0 - 10)):
            t.mousemove(x, y, from_bottom=True)
            time.sleep(0.15)
        t.mouse_up()
        time.sleep(0.2)

    def test_sine_mixer_and_starrer_into_the_voice(self):
        t = session_at_440(self)
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.mousemove(*PLAY_440)
        pure = self.heard(t, "pure")
        self.assertAlmostEqual(freq.dominant_frequency(pure), 440.0, delta=4.4)

        t.key("2", delay_ms=300)
        self.assertEqual(t.tcl("sv current_plugin 10; gv sine_mixer"), "1")
        shot = t.screenshot("mixer")
        x, y, w, h = t.geometry()
        self.assertGreater(orange(shot, x, y, 480, h), 300, "the preview over the editor")
        bx, by, width, height = levels_file()
        self.assertGreater(shot.count_lit(x + bx, y + HEIGHT - by - height, width, height, threshold=150), 200,
                           "the first bar up")

        self.draw_bar(t, 2, up=True)
        t.key("r", delay_ms=300)
        time.sleep(CROSSFADE)
        both = self.heard(t, "one_and_three")
        third = harmonic(both, 3)
        self.assertAlmostEqual(third, 1.0, delta=0.15, msg="440 and 1320 Hz of one height")
        self.assertLess(harmonic(both, 2), 0.01)

        self.draw_bar(t, 2, up=False)
        ax, ay = layout_position("sine_mixer", "_Apply")
        t.click(x=ax + 10, y=ay + 5, from_bottom=True)
        time.sleep(CROSSFADE)
        sine = self.heard(t, "first_alone")
        self.assertAlmostEqual(freq.dominant_frequency(sine), 440.0, delta=4.4)
        for k in range(2, 9):
            self.assertLess(harmonic(sine, k), 0.01, "harmonic %d more than 40 dB down" % k)

        t.tcl("sv current_plugin 1")  # the Starrer, 3 steps from the factory p_Starrer
        t.key("r", delay_ms=300)
        time.sleep(CROSSFADE)
        star = self.heard(t, "star")
        self.assertGreater(sum(harmonic(star, k) for k in range(2, 9)), 0.1, "the star's harmonics")

        t.key("1", delay_ms=300)
        t.key("Escape", "Escape", delay_ms=100)
        self.assertEqual(t.wait_exit(), 0)
        self.assertTrue(t.read_user("waveform1.crv").startswith("name starrer_3\n"))


if __name__ == "__main__":
    harness.main()
