"""Recording what is heard: a recording started and stopped by script keys (or by Ctrl+Enter, the
Record button's key) is saved on the desktop as a float WAV file that the test's own RIFF reader
accepts, whose samples have the captured stream's pitch and level; the set stop time ends a
recording by itself; and a program killed while saving leaves the previous recording, or none,
but never a file whose header lies, and its temporary file is gone after the next start."""

import os
import re
import signal
import time

import freq
import harness
import riff
from board import SECOND_OCTAVE, WINDOW_FILE, window_y

RATE = 44100
BUFFER_BYTES = 1024 * 8   # one buffer of the default 1024 frames, stereo float


class RecorderTest(harness.TirrelTestCase):

    def recording_session(self):
        t = self.session(audio=True, screen="1280x800x24")
        t.write_user("window", WINDOW_FILE)
        t.enable_tcl(harness.factory_text("init.tcl") + "\nkey mkb 440\n")
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.mousemove(SECOND_OCTAVE, window_y(150))  # 440 Hz, half the board
        time.sleep(1.2)  # the voice's fade-in
        return t

    def desktop(self, t, name):
        return os.path.join(t.home, "Desktop", name)

    def saved(self, t, name):
        """Saves the recording as name and waits for the file; returns what the reader read."""
        t.tcl("set-var recorder.fname %s recorder.save" % name)
        path = self.desktop(t, name)
        harness.wait_until(lambda: os.path.exists(path), what="the saved " + name)
        return riff.read_float_wav(path)

    def check_layout(self, wav):
        self.assertEqual((wav.rate, wav.channels), (RATE, 2))
        self.assertEqual(wav.riff_size, wav.data_bytes + 36)
        self.assertEqual(wav.data_bytes % BUFFER_BYTES, 0, "whole buffers of 1024 frames")

    def test_a_script_records_what_is_heard(self):
        t = self.recording_session()
        rec = t.record("heard.raw")
        t.tcl("set-var recorder.start")
        time.sleep(2.0)
        t.tcl("set-var recorder.stop")
        rec.wait_seconds(2.5)
        heard = rec.samples()[0][int(0.5 * RATE):int(2.0 * RATE)]
        rec.stop()
        self.assertIn(t.tcl("get-var recorder.mins recorder.secs"), ("0 1", "0 2"))
        wav = self.saved(t, "take1.wav")
        self.check_layout(wav)
        # two seconds between the script's calls, which reach the program late on a loaded machine
        self.assertGreater(wav.seconds, 1.3)
        self.assertLess(wav.seconds, 2.8)
        left, right = wav.samples
        self.assertEqual(list(right), list(left), "the voice plays both channels alike")
        middle = left[int(0.5 * RATE):int(1.5 * RATE)]
        self.assertAlmostEqual(freq.dominant_frequency(middle), 440.0, delta=4.4)
        self.assertAlmostEqual(freq.dominant_frequency(heard), 440.0, delta=4.4)
        self.assertAlmostEqual(freq.rms(middle) / freq.rms(heard), 1.0, delta=0.05,
                               msg="the file holds the level that was heard")
        # saving again writes the same recording again
        again = self.saved(t, "take2.wav")
        self.assertEqual(list(again.samples[0]), list(left))
        self.assertEqual(t.close_and_wait(), 0)

    def test_the_key_records_and_the_set_stop_time_ends_it(self):
        t = self.recording_session()
        t.key("ctrl+Return")
        time.sleep(1.0)
        t.key("ctrl+Return")
        wav = self.saved(t, "by_key.wav")
        self.check_layout(wav)
        # the keys reach the program at input ticks, late on a loaded machine: about a second
        self.assertGreater(wav.seconds, 0.3)
        self.assertLess(wav.seconds, 1.7)
        self.assertGreater(freq.rms(wav.samples[0]), 0.01)

        t.tcl("set-var recorder.clear recorder.stop_secs 1 recorder.start")
        time.sleep(2.0)  # well past the stop time
        self.assertEqual(t.tcl("get-var recorder.mins recorder.secs"), "0 1")
        wav = self.saved(t, "stopped.wav")
        # it stops at the buffer that brings the time to a second: 44 buffers of 1024 frames
        self.assertEqual(wav.data_bytes, 44 * BUFFER_BYTES)
        self.assertEqual(t.close_and_wait(), 0)

    def test_a_kill_while_saving_leaves_no_half_written_file(self):
        t = self.recording_session()
        t.tcl("set-var recorder.start")
        time.sleep(1.5)
        t.tcl("set-var recorder.stop")
        first = self.saved(t, "kept.wav")
        self.check_layout(first)
        t.tcl("set-var recorder.start")
        time.sleep(3.0)
        t.tcl("set-var recorder.stop")
        # save over it, and the program killed the moment the save has begun
        with self.assertRaises(harness.HarnessError):
            t.tcl("set-var recorder.save; exec kill -KILL [pid]", timeout=10)
        t.wait_exit()
        wav = riff.read_float_wav(self.desktop(t, "kept.wav"))  # the old one or the new, whole
        self.check_layout(wav)
        self.assertEqual(wav.data_bytes, first.data_bytes, "the first recording, untouched")
        desk = os.path.dirname(self.desktop(t, "x"))
        for name in os.listdir(desk):
            if name.endswith(".wav"):
                self.check_layout(riff.read_float_wav(self.desktop(t, name)))
        # the save's temporary, as large as the take, is removed by the next start, and only it
        left = harness.save_temporaries(desk)
        self.assertEqual(len(left), 1, left)
        self.assertTrue(left[0].startswith("kept.wav.tirrel-save-"), left)
        with open(os.path.join(desk, "kept.wav.tmp"), "w") as f:
            f.write("a user's file")
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.wait_log(r"^\+\+\+ removed .*/%s, left by an interrupted save \+\+\+$" % re.escape(left[0]), regex=True)
        self.assertEqual(harness.save_temporaries(desk), [])
        self.assertEqual(sorted(os.listdir(desk)), ["kept.wav", "kept.wav.tmp"])
        self.assertEqual(t.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
