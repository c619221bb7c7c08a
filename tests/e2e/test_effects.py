"""The output stage as a listener hears it, captured from a private PulseAudio null sink: with the
Delay switch on and the left delay at 1000 ms, a short burst of the voice comes back one second
later at feedback x volume of the factory's delay curves (0.5 x 0.3 over the burst's 1 + 0.3), and
again a second after that at half of it, and the delays' lengths are kept at quit; with the Compressor switch on, a voice driven beyond full
scale is held under the factory transfer curve's ceiling of 0.95, where without it the output
guard clips it at full scale."""

import time

import board
import harness
from board import BOARD_HEIGHT, SECOND_OCTAVE, WINDOW_FILE, window_y

RATE = 44100


class EffectsTest(harness.TirrelTestCase):

    def effects_session(self, delay, compress):
        t = self.session(audio=True, screen="1280x800x24")
        t.write_user("window", WINDOW_FILE)
        t.write_user("tir_info", board.tir_info(delay=delay, compress=compress))
        t.enable_tcl()
        t.xdotool("mousemove", 0, 0)  # the window is centred: the corner is outside it, silence
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        return t

    def to_board(self, t, board_y):
        t.mousemove(SECOND_OCTAVE + 20, window_y(board_y))

    def test_a_burst_echoes_a_second_later_at_the_feedback_level(self):
        t = self.effects_session(delay=1, compress=0)
        self.assertEqual(t.tcl("get-delay left"), "1000.00")
        self.assertEqual(t.tcl("set-delay left 1000; get-delay left"), "1000.00")
        rec = t.record("echo.raw")
        rec.wait_seconds(1.5)  # the Delay switch's fade-in is over, the lines hold silence
        self.to_board(t, 150)
        time.sleep(0.25)
        t.xdotool("mousemove", 0, 0)
        rec.wait_seconds(rec.seconds() + 2.6)
        left = rec.samples()[0]
        rec.stop()
        onset = next(i for i, v in enumerate(left) if abs(v) > 1e-4)
        span = int(0.15 * RATE)
        burst = left[onset:onset + span]
        echo = left[onset + RATE:onset + RATE + span]
        second = left[onset + 2 * RATE:onset + 2 * RATE + span]
        gap = left[onset + int(0.5 * RATE):onset + int(0.9 * RATE)]
        self.assertGreater(harness.rms(burst), 0.02, "the burst sounds")
        self.assertLess(harness.rms(gap), 1e-4, "nothing between the burst and its echo")
        ratio = harness.rms(echo) / harness.rms(burst)
        self.assertAlmostEqual(ratio, 0.5 * 0.3 / 1.3, delta=0.1 * 0.5 * 0.3 / 1.3,
                               msg="the echo at feedback x volume of what the burst played")
        self.assertAlmostEqual(harness.rms(second) / harness.rms(echo), 0.5, delta=0.05,
                               msg="each echo at the feedback of the one before")
        # sample for sample the echo is the burst scaled: the line delays by exactly one second
        worst = max(abs(e - b * 0.5 * 0.3 / 1.3) for e, b in zip(echo, burst))
        self.assertLess(worst, 1e-3)
        # quitting fades the delays out and keeps their lengths for the next start
        t.tcl("set-delay right 250")
        t.key("Escape", "Escape", delay_ms=100)
        self.assertEqual(t.wait_exit(), 0)
        settings = t.read_user("settings.tcl")
        self.assertIn("set-delay left 1000.00\n", settings)
        self.assertIn("set-delay right 250.00\n", settings)

    def loudest(self, compress):
        t = self.effects_session(delay=1, compress=compress)
        t.tcl("set-var voice_volume 1")
        self.to_board(t, BOARD_HEIGHT - 4)
        rec = t.record("loud.raw")
        rec.wait_seconds(2.0)
        left = rec.samples()[0][int(1.0 * RATE):]
        rec.stop()
        self.assertEqual(t.close_and_wait(), 0)
        return max(abs(v) for v in left)

    def test_the_compressor_holds_a_loud_voice_under_its_ceiling(self):
        # the voice near full scale, 1.3 times that with the delay's wet part
        self.assertEqual(self.loudest(compress=0), 1.0, "without the compressor the guard clips")
        peak = self.loudest(compress=1)
        self.assertLessEqual(peak, 0.9501)
        self.assertGreater(peak, 0.8, "the compressor limits; it does not silence")


if __name__ == "__main__":
    harness.main()
