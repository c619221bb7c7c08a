"""The microtonal keyboard's bottom row in the real program: a fresh start shows Voice, Gater,
Delay, Compressor, Settings, Menu and Record centred along the window's bottom, legible, with the scroll
arrows and "i" above them; clicking Voice fades the voice out over the fade time (the captured
level falls linearly to silence, and a click during the fade is ignored) and a second click fades
it back in; the scroll arrows scroll the board and name their keys in the console."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import freq
import harness

WIDTH, HEIGHT = 800, 600
WINDOW_FILE = harness.window_file(WIDTH, HEIGHT)
FADE_TIME = 1.0


def green(p):
    return p[1] > 50 and p[1] > 2 * p[0] and p[1] > 2 * p[2]


def pink(p):
    return p[0] > 150 and p[2] > 80 and p[2] > 1.5 * p[1]


def red(p):
    return p[0] > 50 and p[0] > 2 * p[1] and p[0] > 2 * p[2] and not pink(p)


def blue(p):
    return 100 < p[0] < 160 and p[1] > 170 and p[2] > 200


def orange(p):
    return p[0] > 150 and p[1] > 0.6 * p[0] and p[2] < 0.7 * p[1]


def lit(p):
    return max(p) > 60


class BottomRow(harness.TirrelTestCase):
    def start(self, audio, tir_info=None):
        t = self.session(audio=audio)
        t.write_user("window", WINDOW_FILE)
        if tir_info:
            t.write_user("tir_info", tir_info)
        if audio:
            t.enable_tcl()
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        return t

    def row(self, t, shot, wanted, band=40):
        """The runs of the wanted colour in the window's bottom band, in window columns (top-down
        rows)."""
        x, y, w, h = t.geometry()
        return [(a - x, b - x, top - y, bottom - y)
                for a, b, top, bottom in shot.columns(x, y + h - band, w, band, wanted)]

    def test_screenshot_of_the_bottom_row(self):
        t = self.start(audio=False)
        # the voice of the factory tir_info is on: once its fade-in ends, Voice is green
        shot = harness.wait_until(lambda: (lambda s: self.row(t, s, green) and s)(t.screenshot("row")),
                                  what="Voice drawn in green")
        words = self.row(t, shot, lit, band=30)
        self.assertEqual(len(words), 7, "seven captions: %r" % (words,))
        x, y, w, h = t.geometry()
        colours = []
        for a, b, top, bottom in words:
            self.assertGreater(b - a, 25, "a caption of several legible characters")
            self.assertGreaterEqual(bottom - top, 10, "characters at least 10 pixels tall")
            pixels = [shot.pixel(x + c, y + r) for c in range(a, b + 1) for r in range(top, bottom + 1)]
            counts = {name: sum(1 for p in pixels if test(p)) for name, test in
                      (("green", green), ("pink", pink), ("red", red), ("orange", orange))}
            colours.append(max(counts, key=counts.get))
        self.assertEqual(colours, ["green", "red", "red", "red", "pink", "orange", "red"])
        gaps = [words[i + 1][0] - words[i][1] for i in range(6)]
        self.assertTrue(all(25 <= g <= 45 for g in gaps), "35 pixels between captions: %r" % gaps)
        # centred: 35 pixels follow every caption in the row's width, the last one's too
        left, right = words[0][0], WIDTH - 1 - words[-1][1]
        self.assertLessEqual(abs(left - (right - 35)), 8, "the row is centred")
        # the four scroll arrows, centred above the row: left, right, then up and down touching
        arrows = shot.columns(x, y + h - 80, w, 60, blue, gap=3)
        self.assertEqual([b - a + 1 for a, b, _, _ in arrows], [13, 13, 25], arrows)
        middle = (arrows[0][0] + arrows[-1][1]) / 2.0 - x
        self.assertLess(abs(middle - WIDTH / 2.0), 8)
        self.assertEqual(t.close_and_wait(), 0)

    def test_voice_fades_out_and_in_and_the_scroll_arrows_scroll(self):
        # the board reaches below the window, so the pointer on the bottom row still plays
        info = harness.factory_text("tir_info").replace("board 0 120 0.5 299 0", "board 0 -100 0.9 539 0")
        self.assertIn("board 0 -100", info)
        t = self.start(audio=True, tir_info=info)
        shot = harness.wait_until(lambda: (lambda s: self.row(t, s, green) and s)(t.screenshot("voice")),
                                  what="Voice drawn in green")
        a, b, top, bottom = self.row(t, shot, green)[0]
        voice = ((a + b) // 2, (top + bottom) // 2)
        t.mousemove(*voice)
        rec = t.record("fade.raw")
        rec.wait_seconds(1.0)
        t.click()  # off: the level falls to silence over the fade time
        rec.wait_seconds(1.4)
        t.click()  # during the fade: ignored
        # well after the fade's end, so that a click's latency under load (a few tenths of a
        # second) still leaves a second of silence to see
        rec.wait_seconds(3.8)
        t.click()  # on again: back in over the fade time
        rec.wait_seconds(5.6)
        left = rec.samples()[0]
        rec.stop()
        env = [v for _, v in freq.envelope(left, frame_seconds=0.02)]  # 20 ms frames
        level = sorted(env[10:45])[17]  # the steady level before the first click
        self.assertGreater(level, 0.005, "the voice sounds under the pointer")
        fall_start = next(i for i in range(10, len(env)) if env[i] < 0.9 * level)
        fall_end = next(i for i in range(fall_start, len(env)) if env[i] < 0.1 * level)
        fall = (fall_end - fall_start) * 0.02
        self.assertAlmostEqual(fall, 0.8 * FADE_TIME, delta=0.2, msg="90% to 10% of the level")
        middle = env[(fall_start + fall_end) // 2]
        self.assertAlmostEqual(middle / level, 0.5, delta=0.12, msg="a linear fall")
        rise_start = next(i for i in range(fall_end, len(env)) if env[i] > 0.1 * level)
        silent = env[fall_end + 10:rise_start - 8]
        self.assertGreater(len(silent) * 0.02, 1.0, "silent until the third click")
        self.assertLess(max(silent), 0.01 * level, "silence: %r" % [round(v / level, 3) for v in env[fall_start:rise_start]])
        rise_end = next(i for i in range(rise_start, len(env)) if env[i] > 0.9 * level)
        self.assertAlmostEqual((rise_end - rise_start) * 0.02, 0.8 * FADE_TIME, delta=0.2)
        self.assertAlmostEqual(sum(env[-10:]) / 10 / level, 1, delta=0.1, msg="back at full level")

        # the scroll arrows: the left one scrolls the board left (a held click repeats) and the
        # console's newest line names the key
        shot = t.screenshot("before_scroll")
        arrows = self.row(t, shot, blue, band=80)
        x, y, w, h = t.geometry()

        def console_line_end(picture):  # the right end of the newest console line, folded
            return max(b for a, b, _, _ in picture.columns(x, y, w, 40, lit))

        before = console_line_end(shot)
        t.click(x=arrows[0][0] + 3, y=(arrows[0][2] + arrows[0][3]) // 2)
        # "You can press a to scroll left" is longer than "@ microtonal-keyboard"
        harness.wait_until(lambda: console_line_end(t.screenshot("after_scroll")) > before + 30,
                           what="the hint in the console")
        t.key("Escape", "Escape", delay_ms=100)
        self.assertEqual(t.wait_exit(), 0)
        window = dict(l.split() for l in t.read_user("window").splitlines())
        self.assertLess(int(window["win_left"]), 0)
        self.assertEqual(int(window["win_left"]) % 15, 0)


if __name__ == "__main__":
    harness.main()
