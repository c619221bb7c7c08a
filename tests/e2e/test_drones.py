"""The microtonal keyboard's drones end to end, heard through a private PulseAudio null sink: q
plants a drone at the cursor that fades in and keeps sounding after the cursor leaves, at the
pitch of where it stands; a second one at another pitch adds a second spectral peak; rubber
bands select them (Shift adds, Ctrl toggles) and c deletes the selection, whose peaks go once
their fades have ended; get-drone answers the count, the volumes and the selection; quitting
fades the last drone out before the program ends. The voice is switched off in
the keyboard's state file, so only drones sound."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
import freq
from board import BOARD_HEIGHT, RANGE_WIDTH, SECOND_OCTAVE, keyboard_session, tir_info, window_y

KEY_X = SECOND_OCTAVE + 1              # just right of the key's note
SECOND = 440 * 1.122462                # the next note of the shipped scale


def hz_at(x):
    """The pitch of board x inside the key's range: linear in Hz between its two notes."""
    return 440 + (SECOND - 440) * (x - SECOND_OCTAVE) / RANGE_WIDTH


class Drones(harness.TirrelTestCase):
    def heard(self, t, seconds=0.5):
        return freq._windowed(t.heard("out", seconds))

    def peak(self, samples, hz):
        return freq.magnitude(samples, hz) / len(samples)

    def rubber_band(self, t, x0, y0, x1, y1, modifier=None):
        """Opens a rubber band with a click at one corner and closes it with a click at the
        other, the modifier held for the closing click."""
        t.click(1, x0, window_y(y0))
        t.mousemove(x1, window_y(y1))
        if modifier:
            t.key_down(modifier)
        t.click(1, x1, window_y(y1))
        if modifier:
            t.key_up(modifier)

    def test_plant_select_delete_and_quit(self):
        t = keyboard_session(self, tir_info=tir_info(voice=0, fade_time=0.3))
        self.assertEqual(t.tcl("get-drone n"), "0")

        # the first drone, where the cursor stands; it keeps sounding when the cursor leaves
        a_x, b_x, height = KEY_X + 10, KEY_X + 90, 150
        t.mousemove(a_x, window_y(height))
        rec = t.record("planting.raw")
        t.key("q")
        harness.wait_until(lambda: t.tcl("get-drone n") == "1", what="the first drone")
        rec.wait_seconds(1.0)
        planting = rec.samples()[0]
        rec.stop()
        # it fades in: from its first sound, the first 50 ms are far quieter than those 0.4 s on
        start = next(i for i, v in enumerate(planting) if abs(v) > 1e-4)
        early = freq.rms(planting[start:start + 2205])
        later = freq.rms(planting[start + 17640:start + 19845])
        self.assertLess(early, 0.5 * later, "a fade in")
        t.mousemove(200, window_y(-60))
        one = self.heard(t)
        f = freq.dominant_frequency(one)
        self.assertAlmostEqual(f, hz_at(a_x), delta=hz_at(a_x) * 0.01, msg="the drone's pitch")
        self.assertGreater(freq.rms(one), 0.003)

        # a second drone at another pitch: a second peak
        t.mousemove(b_x, window_y(height))
        t.key("q")
        harness.wait_until(lambda: t.tcl("get-drone n") == "2", what="the second drone")
        t.mousemove(200, window_y(-60))
        two = self.heard(t)
        off = self.peak(two, 600)
        self.assertGreater(self.peak(two, hz_at(a_x)), 10 * off)
        self.assertGreater(self.peak(two, hz_at(b_x)), 10 * off)
        volumes = [float(v) for v in t.tcl("get-drone v {1 2 3}").split()]
        self.assertEqual(len(volumes), 3)
        self.assertAlmostEqual(volumes[0], height / BOARD_HEIGHT, delta=0.01)
        self.assertAlmostEqual(volumes[1], height / BOARD_HEIGHT, delta=0.01)
        self.assertEqual(volumes[2], 0)

        # rubber bands: one alone, Shift adds the other, Ctrl takes the first out again
        mark = t.log_mark()
        self.rubber_band(t, a_x - 20, height - 20, a_x + 20, height + 20)
        harness.wait_until(lambda: t.tcl("get-drone s") == "1 ", what="the first drone selected")
        self.rubber_band(t, b_x - 20, height - 20, b_x + 20, height + 20, "shift")
        harness.wait_until(lambda: t.tcl("get-drone s") == "1 2 ", what="Shift adding the second")
        self.rubber_band(t, a_x - 20, height - 20, a_x + 20, height + 20, "ctrl")
        harness.wait_until(lambda: t.tcl("get-drone s") == "2 ", what="Ctrl taking the first out")

        # a box of two clicks that come within one input tick (a loaded machine, a quick hand)
        # still selects: with the ticks slowed to two a second, a box drawn in one go
        ips = t.tcl("get-var ips")
        t.tcl("set-var ips 2")
        t.focus()
        wid = t.window()
        t.xdotool("mousemove", "--window", wid, a_x - 20, window_y(height - 20), "click", 1,
                  "mousemove", "--window", wid, a_x + 20, window_y(height + 20), "click", 1)
        harness.wait_until(lambda: t.tcl("get-drone s") == "1 ", what="a box of two quick clicks")
        t.tcl("set-var ips " + ips)
        self.rubber_band(t, b_x - 20, height - 20, b_x + 20, height + 20)
        harness.wait_until(lambda: t.tcl("get-drone s") == "2 ", what="the second drone again")

        # c deletes the selected drone: its peak goes after its fade, the other stays
        t.mousemove(200, window_y(-60))
        t.key("c")
        harness.wait_until(lambda: t.tcl("get-drone n") == "1", what="the second drone removed")
        self.assertEqual(t.tcl("get-drone s"), "")
        left = self.heard(t)
        self.assertGreater(self.peak(left, hz_at(a_x)), 10 * self.peak(left, 600))
        self.assertLess(self.peak(left, hz_at(b_x)), 0.05 * self.peak(left, hz_at(a_x)))

        # quitting fades the last drone out, and the program ends with no drone left
        mark = t.log_mark()
        t.key("Escape", "Escape", delay_ms=100)
        t.wait_log("!!! Quitting SOON !!!", since=mark)
        self.assertEqual(t.wait_exit(), 0)
        self.assertInOrder(t.log_lines(), ["!!! Quitting SOON !!!", "--- destroyed microtonal-keyboard ---",
                                           "*** [Microtonal-Keyboard] drone count = 0 ***"])


if __name__ == "__main__":
    unittest.main()
