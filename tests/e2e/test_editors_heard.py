"""What the editors change, heard on captured audio. A preset of the gater's library, stepped to
with 0 in the gater's editor, changes the duty of the gated voice from the factory pattern's
half to the "quarters" preset's four open fifths; dragging both ends of the left delay's wet
volume from 0.3 to 0.9 in the delays' editor makes the echo of the same burst three times as
loud."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board
import freq
import harness
from screen_1024 import HEIGHT, PLAY_440, WIDTH, WINDOW_FILE

RATE = 44100


def duty(samples):
    """The share of 5 ms frames louder than half the gated voice's open level."""
    env = [v for _, v in freq.envelope(samples, frame_seconds=0.005)]
    open_level = sorted(env)[int(0.9 * len(env))]
    return sum(1 for v in env if v > 0.5 * open_level) / float(len(env))


# The factory delay.ed: window units -20 .. 220 in x (200 to an object unit) and, fitted to 1024
# by 768 about y 75, -15 .. 165 (150 to an object unit).
def delay_pixel(x, y):
    """Window pixel (from the top-left) of an object point in the delays' editor."""
    px = int((WIDTH - 1) * (x * 200 + 20) / 240.0 + 0.5)
    py = int((HEIGHT - 1) * (y * 150 + 15) / 180.0 + 0.5)
    return px, HEIGHT - 1 - py


class EditorsHeard(harness.TirrelTestCase):
    def session_with(self, **tir_info):
        t = self.session(audio=True, screen="1280x800x24")
        t.write_user("window", WINDOW_FILE)
        t.write_user("tir_info", board.tir_info(**tir_info))
        t.enable_tcl(harness.factory_text("init.tcl") + "\nkey mkb 440\n")
        t.xdotool("mousemove", 0, 0)  # the window is centred: the corner is outside it, silence
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        return t

    def test_a_gater_preset_changes_the_heard_duty(self):
        t = self.session_with(gater=1)
        self.assertEqual(t.tcl("set-bpm gr 120"), "")
        t.mousemove(*PLAY_440)
        time.sleep(1.5)  # the gater's switch has faded in
        before = duty(board.heard(t, 3.0, "factory"))
        self.assertAlmostEqual(before, 0.51, delta=0.08, msg="the factory gater is open half the beat")
        t.key("4", delay_ms=300)  # the gater's editor; the voice goes on
        t.key("0", delay_ms=300)  # its library's next preset: "quarters"
        time.sleep(5.5)  # the crossfade to it takes the curve-mixing time, 5 s
        after = duty(board.heard(t, 3.0, "quarters"))
        print("heard duty: factory %.3f, quarters %.3f" % (before, after))
        self.assertAlmostEqual(after, 0.72, delta=0.08, msg="four open fifths of the beat")
        t.key("1", delay_ms=300)
        t.key("Escape", "Escape", delay_ms=100)
        self.assertEqual(t.wait_exit(), 0)
        self.assertIn("name quarters", t.read_user("gater.crv"), "the gater keeps the preset")

    def echo(self, t, name):
        """The level of the echo of a quarter-second burst of the voice, a second after it."""
        rec = t.record(name + ".raw")
        rec.wait_seconds(1.0)
        t.mousemove(*PLAY_440)
        time.sleep(0.25)
        t.xdotool("mousemove", 0, 0)
        rec.wait_seconds(rec.seconds() + 2.0)
        left = rec.samples()[0]
        rec.stop()
        # the burst is the loudest of the capture; the first burst's last echoes may still sound
        loudest = max(abs(v) for v in left)
        onset = next(i for i, v in enumerate(left) if abs(v) > 0.3 * loudest)
        window = left[onset + RATE + int(0.03 * RATE):onset + RATE + int(0.15 * RATE)]
        return harness.rms(window)

    def drag(self, t, start, end):
        t.mousemove(*delay_pixel(*start))
        time.sleep(0.2)
        t.mouse_down()
        time.sleep(0.2)
        for k in (1, 2, 3):
            t.mousemove(*delay_pixel(start[0], start[1] + (end[1] - start[1]) * k / 3.0))
            time.sleep(0.1)
        t.mouse_up()
        time.sleep(0.2)

    def test_a_delay_volume_drag_scales_the_heard_echo(self):
        t = self.session_with(delay=1)
        time.sleep(1.5)  # the Delay switch has faded in
        first = self.echo(t, "before")
        self.assertGreater(first, 1e-3, "the burst echoes")
        t.key("7", delay_ms=300)  # the delays' editor
        harness.wait_until(lambda: t.window_lit() > 1000, what="the delays' editor drawn")
        self.drag(t, (0, 0.3), (0, 0.9))  # the left wet volume, at both ends of the line
        self.drag(t, (1, 0.3), (1, 0.9))
        t.key("1", delay_ms=300)
        t.xdotool("mousemove", 0, 0)
        time.sleep(4.0)  # the first burst's echoes have died down
        second = self.echo(t, "after")
        print("heard echo: %.5f before, %.5f after, %.2f times" % (first, second, second / first))
        self.assertAlmostEqual(second / first, 3.0, delta=0.3, msg="a wet volume three times as high")
        t.key("Escape", "Escape", delay_ms=100)
        self.assertEqual(t.wait_exit(), 0)
        values = [l for l in t.read_user("volume-l.crv").splitlines() if l.startswith("vertex_")]
        self.assertEqual(len(values), 2)
        for v in values:
            self.assertAlmostEqual(float(v.split()[2]), 0.9, delta=0.01)


if __name__ == "__main__":
    harness.main()
