"""The harness's own plumbing, without the program: every other end-to-end test leans on it, so
a broken picture reader or audio capture shows up here by name rather than as a riddle there."""

import array
import math
import os
import subprocess
import tempfile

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


class AudioCaptureTest(harness.TirrelTestCase):

    def test_null_sink_records_what_is_played(self):
        s = self.session(display=False, audio=True)
        rec = s.record()
        rate = 44100
        tone = array.array("f", [0.5 * math.sin(2 * math.pi * 440 * i / rate)
                                 for i in range(rate) for _ in (0, 1)])
        subprocess.run(["pacat", "-d", "capture", "--raw", "--format=float32le",
                        "--rate=%d" % rate, "--channels=2"], input=tone.tobytes(),
                       env=s.env, check=True, timeout=harness.DEFAULT_TIMEOUT)
        rec.wait_seconds(1.5)
        rec.stop()
        left, right = rec.samples()
        for channel in (left, right):
            loud = [v for v in channel if abs(v) > 0.01]
            self.assertGreater(len(loud), rate // 2)
            self.assertAlmostEqual(harness.rms(loud), 0.5 / math.sqrt(2), delta=0.05)
        self.assertAlmostEqual(harness.zero_crossing_frequency(left, rate), 440, delta=5)


if __name__ == "__main__":
    harness.main()
