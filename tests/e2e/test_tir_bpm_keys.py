"""The microtonal keyboard's bpm keys end to end, heard on a private PulseAudio null sink: the
gater's (F6), the voice AM's (F10) and FM's (F8) bpm raised by keys, with Shift raising their
steps first, measured on the period of the captured sound's envelope and pitch."""

import board
import freq
import harness
from board import SECOND_OCTAVE, heard, keyboard_session, window_y


class BpmKeys(harness.TirrelTestCase):

    def envelope_period(self, left):
        period, onsets = freq.mean_period(freq.envelope(left))
        self.assertGreaterEqual(len(onsets), 3, "three beats heard")
        return period

    def test_f_keys_change_the_gater_am_and_fm_rates(self):
        # switches that fade in a fifth of a second
        fast_fades = board.tir_info(fade_time=0.2)
        t = keyboard_session(self, tir_info=fast_fades)
        t.mousemove(SECOND_OCTAVE + 64, window_y(200))
        beat = 60.0 / 105  # 45 bpm raised by a step of 10, six times
        # the gater: b turns it on
        t.key("b")
        t.key(*(["shift+F6"] * 9 + ["F6"] * 6), hold=0.05, gap=0.05)
        t.xdotool("sleep", "0.3")
        self.assertAlmostEqual(self.envelope_period(heard(t, 3.5 * beat, "gater")), beat,
                               delta=0.03 * beat, msg="the gater's beat at 105 bpm")
        t.key("b")
        # AM of the voice (the keys' first target): its depth from a script, its bpm by keys
        t.tcl("set-var am_depth 0.9")
        t.key(*(["shift+F10"] * 9 + ["F10"] * 6), hold=0.05, gap=0.05)
        t.xdotool("sleep", "0.3")  # the gater's fade out
        self.assertAlmostEqual(self.envelope_period(heard(t, 3.5 * beat, "am")), beat,
                               delta=0.03 * beat, msg="the AM beat at 105 bpm")
        t.tcl("set-var am_depth 0")
        # FM: the pitch wobbles at its bpm
        t.tcl("set-var fm_depth 30")
        t.key(*(["shift+F8"] * 9 + ["F8"] * 6), hold=0.05, gap=0.05)
        t.xdotool("sleep", "0.3")
        period, ups = freq.mean_period(freq.pitch_track(heard(t, 3.5 * beat, "fm")))
        self.assertGreaterEqual(len(ups), 3, "three wobbles heard")
        self.assertAlmostEqual(period, beat, delta=0.03 * beat, msg="the FM beat at 105 bpm")


if __name__ == "__main__":
    harness.main()
