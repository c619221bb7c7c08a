"""The harness's own plumbing, without the program: every other end-to-end test leans on it, so
a broken picture reader or audio capture shows up here by name rather than as a riddle there."""

import array
import math
import os
import shutil
import subprocess
import tempfile
from unittest import mock

import harness


class PictureTest(harness.TirrelTestCase):

    def test_ppm_reading_and_lit_pixel_counts(self):
        width, height = 7, 5
        pixels = bytearray(width * height * 3)
        for x, y, rgb in [(0, 0, (255, 255, 255)), (3, 2, (0, 90, 0)), (6, 4, (0, 0, 41)),
                          (5, 1, (40, 40, 40))]:  # the last is at the threshold: dark
            i = (y * width + x) * 3
            pixels[i:i + 3] = bytes(rgb)
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "p.ppm")
            with open(path, "wb") as f:
                f.write(b"P6\n# a comment\n%d %d\n255\n" % (width, height) + bytes(pixels))
            image = harness.Image.from_ppm(path)
            image.save_png(os.path.join(d, "p.png"))
            with open(os.path.join(d, "p.png"), "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        self.assertEqual((image.width, image.height), (width, height))
        self.assertEqual(image.pixel(3, 2), (0, 90, 0))
        self.assertEqual(image.count_lit(), 3)
        self.assertEqual(image.count_lit(2, 1, 3, 3), 1)       # only (3, 2)
        self.assertEqual(image.count_lit(5, 3, 10, 10), 1)     # clipped; only (6, 4)
        self.assertEqual(image.count_lit(threshold=100), 1)    # only the white one


RATE = 44100


def play_tone(session):
    """Plays a second of 440 Hz at half scale into the session's null sink; returns when done."""
    tone = array.array("f", [0.5 * math.sin(2 * math.pi * 440 * i / RATE)
                             for i in range(RATE) for _ in (0, 1)])
    subprocess.run(["pacat", "-d", "capture", "--raw", "--format=float32le",
                    "--rate=%d" % RATE, "--channels=2"], input=tone.tobytes(),
                   env=session.env, check=True, timeout=harness.DEFAULT_TIMEOUT)


class AudioCaptureTest(harness.TirrelTestCase):

    def captured_while(self, listener, player):
        """Both channels of 1.5 s recorded in listener's session while player's plays the tone."""
        rec = listener.record()
        play_tone(player)
        rec.wait_seconds(1.5)
        rec.stop()
        return rec.samples()

    def assert_tone(self, channels):
        for channel in channels:
            loud = [v for v in channel if abs(v) > 0.01]
            self.assertGreater(len(loud), RATE // 2)
            self.assertAlmostEqual(harness.rms(loud), 0.5 / math.sqrt(2), delta=0.05)
        self.assertAlmostEqual(harness.zero_crossing_frequency(channels[0], RATE), 440, delta=5)

    def test_null_sink_records_what_is_played(self):
        s = self.session(display=False, audio=True)
        self.assert_tone(self.captured_while(s, s))

    # A Unix socket path holds 107 bytes: the sound server must start however long the test's name
    # (the scratch folder's) and however deep the temporary folder, and a second session of the
    # same test (a restart, the first one's servers still up) must get servers of its own.
    def test_an_audio_session_plays_and_records_under_a_long_name_and_deep_tmp(self):
        self.assertEqual(len(self._testMethodName), 70)
        top = tempfile.mkdtemp(prefix="tirrel-deep-", dir="/tmp")
        deep = os.path.join(top, "d" * (40 - len(top) - 1))
        os.mkdir(deep)
        self.assertEqual(len(deep), 40)
        sessions = []
        for _ in range(2):
            with mock.patch.dict(os.environ, TMPDIR=deep), mock.patch.object(tempfile, "tempdir", deep):
                sessions.append(self.session(audio=True))
            # people still find the scratch folder by the test's name
            self.assertEqual(os.path.dirname(sessions[-1].workdir), deep)
            self.assertIn(self._testMethodName, os.path.basename(sessions[-1].workdir))
            self.assert_tone(self.captured_while(sessions[-1], sessions[-1]))
        first, again = sessions
        for channel in self.captured_while(again, first):
            self.assertLess(max(abs(v) for v in channel), 0.01, "the sessions share a sound server")
        for s in sessions:
            s.cleanup()
        # nothing of the servers is left in the temporary folder to trouble a later session
        scratch = {os.path.basename(s.workdir) for s in sessions}
        self.assertEqual(sorted(set(os.listdir(deep)) - scratch), [])
        # a failure keeps the scratch folders, and so the folder around them
        if not os.environ.get("TIRREL_E2E_KEEP"):
            shutil.rmtree(top)

if __name__ == "__main__":
    harness.main()
