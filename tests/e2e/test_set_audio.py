"""set-audio as a script (and the settings screen) uses it, heard through a private PulseAudio null
sink: with a drone of the microtonal keyboard and a held keyboard-keyboard note sounding, set-audio
spc 256, then 2048, then sr 48000 each stop the stream and open it again with their log lines and
no answer; afterwards both tones sound at the pitches they had, and once the sound is back no gap
longer than one buffer follows."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import freq
import harness
from board import RANGE_WIDTH, SECOND_OCTAVE, keyboard_session, tir_info, window_y

DRONE_X = SECOND_OCTAVE + 1
DRONE_HZ = 440 + (440 * 1.122462 - 440) * (DRONE_X - SECOND_OCTAVE) / RANGE_WIDTH
NOTE_HZ = 261.626
REOPENED = ["+++ stopped and closed audio stream +++", "+++ opened audio stream +++",
            "+++ | Tirrel 27a  is now streaming audio +++"]


class SetAudio(harness.TirrelTestCase):

    def pitches(self, left):
        """The drone's and the note's frequencies in the last second of the left channel."""
        last = left[-44100:]
        return (freq.dominant_frequency(last, lo=DRONE_HZ - 15, hi=DRONE_HZ + 15),
                freq.dominant_frequency(last, lo=NOTE_HZ - 15, hi=NOTE_HZ + 15))

    def test_new_buffer_sizes_and_rates_keep_the_pitches_and_the_flow(self):
        # a ring of eight buffers: at 256 frames the default four hold 23 ms, less than a loaded
        # machine's scheduling delays, and the gaps they leave would be the machine's, not the
        # reopening's
        prefs = ("type: audio_prefs\ncurrent_device -1\nnum_channels 2\nsamples_per_channel 1024\n"
                 "sample_rate 44100\nnum_samples_buffers 8\n")
        t = keyboard_session(self, audio_prefs=prefs, tir_info=tir_info(voice=0, fade_time=0.3))
        harness.wait_until(lambda: float(t.tcl("set timenow")) > 1, what="the sound flowing")
        t.mousemove(DRONE_X, window_y(150))
        t.key("q")
        harness.wait_until(lambda: t.tcl("get-drone n") == "1", what="the drone planted")
        t.key("1", "1", "1")  # Mondrian, the binaural drones, the keyboard-keyboard
        harness.wait_until(lambda: t.tcl("get-var instrument") == "keyboard_keyboard",
                           what="the keyboard-keyboard's screen")
        t.key_down("d")
        try:
            before = self.pitches(t.heard("before", 1.5))
            self.assertAlmostEqual(before[0], DRONE_HZ, delta=0.5)
            self.assertAlmostEqual(before[1], NOTE_HZ, delta=0.5)
            for change, frames in (("spc 256", 256), ("spc 2048", 2048), ("sr 48000", 2048)):
                with self.subTest(change=change):
                    mark = t.log_mark()
                    rec = t.record(change.replace(" ", "_") + ".raw")
                    rec.wait_seconds(0.3)
                    self.assertEqual(t.tcl("set-audio " + change), "")
                    for line in REOPENED:
                        t.wait_log(line, since=mark)
                    lines = t.log_lines()[mark:]
                    self.assertEqual([l for l in lines if l in REOPENED], REOPENED)
                    rec.wait_seconds(rec.seconds() + 2.5)
                    left = rec.samples()[0]
                    rec.stop()
                    # the stream's reopening is one gap; after it the sound flows
                    gaps = harness.silent_runs(left)
                    self.assertLessEqual(max([n for _, n in gaps[1:]] or [0]), frames,
                                         "gaps (start, length) after the reopening: %r" % gaps[1:])
                    after = self.pitches(left)
                    self.assertAlmostEqual(after[0], before[0], delta=0.5)
                    self.assertAlmostEqual(after[1], before[1], delta=0.5)
        finally:
            t.key_up("d")
        self.assertEqual(t.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
