"""The microtonal keyboard end to end: with the key at 440 Hz the pointer at the left edge of the
second octave's first range plays 440 Hz, half-way through the range the mean of its two notes,
below the board nothing; the Tcl variable volume follows the cursor's height, and the board is
drawn. Quitting with two ESC presses writes tir_info, the ranges file and the scale files with
their log lines; Alt+F4 writes none of them. The board keeps its share of the window through a
resize to a few pixels and back. The audio is captured from a private PulseAudio null sink."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
import freq
from board import (BOARD_BOTTOM, BOARD_HEIGHT, HEIGHT, RANGE_WIDTH, SECOND_OCTAVE, WIDTH, keyboard_session,
                   window_y)


class MicrotonalKeyboard(harness.TirrelTestCase):
    def keyboard_session(self):
        t = keyboard_session(self)
        self.assertEqual(t.tcl("get-var microtonal_keyboard.scale"), "microtonal_keyboard.scale")
        return t

    def heard(self, t, x, board_y, seconds=0.6):
        """Moves the pointer, lets the voice glide there, and returns the left channel of the
        following `seconds` of captured sound."""
        t.mousemove(x, window_y(board_y))
        return t.heard("at_%d_%d" % (x, board_y), seconds, lead=0.5)

    def test_pitch_volume_and_quit(self):
        t = self.keyboard_session()
        left = self.heard(t, SECOND_OCTAVE, 150, seconds=0.8)
        f = freq.dominant_frequency(left)
        self.assertAlmostEqual(f, 440.0, delta=4.4, msg="pitch at the key's edge")
        self.assertGreater(freq.rms(left), 0.01)
        self.assertAlmostEqual(float(t.tcl("set volume")), 150.0 / BOARD_HEIGHT, delta=0.01)

        left = self.heard(t, SECOND_OCTAVE + RANGE_WIDTH // 2, 100)
        want = (440.0 + 440.0 * 1.122462) / 2
        self.assertAlmostEqual(freq.dominant_frequency(left), want, delta=want * 0.01,
                               msg="half-way through the range")
        self.assertAlmostEqual(float(t.tcl("set volume")), 100.0 / BOARD_HEIGHT, delta=0.01)

        left = self.heard(t, SECOND_OCTAVE + 40, -40)
        self.assertLess(freq.rms(left), 1e-5, msg="below the board the voice is silent")
        self.assertLess(float(t.tcl("set volume")), 0)

        mark = t.log_mark()
        t.key("Escape", "Escape", delay_ms=100)
        for line in ("*** started to quit Tirrel ***",
                     "+++ saved ranges in user/microtonal_keyboard.scale.ranges +++",
                     "+++ saved curve into: waveform1.crv +++",
                     "+++ saved scale into user/microtonal_keyboard.scale +++",
                     "+++ saved tir_info +++",
                     "!!! Quitting SOON !!!"):
            t.wait_log(line, since=mark)
        self.assertEqual(t.wait_exit(), 0)
        ranges = t.read_user("microtonal_keyboard.scale.ranges").splitlines()
        self.assertEqual(ranges[:3], ["num_octaves 3", "num_ranges 21", "0 128"])
        self.assertEqual(len(ranges), 23)
        self.assertEqual(t.read_user("microtonal_keyboard.scale"), "num_notes 8\nnotes 1 2 3 4 5 6 7 8 \n")
        self.assertTrue(t.read_user("microtonal_keyboard.scale.intervals").startswith("num_intervals 13\n"))
        info = t.read_user("tir_info").splitlines()
        board = info[0].split()
        self.assertEqual(board[:3] + board[4:], ["board", "0", str(BOARD_BOTTOM), str(BOARD_HEIGHT), "0"])
        self.assertAlmostEqual(float(board[3]), 0.5, places=5)  # its share, as the factory asks
        self.assertEqual([l.split()[0] for l in info],
                         ["board", "delay", "gater", "compress", "voice", "anchor", "vel", "accel",
                          "fade_time", "drone_mesh", "gravity", "bounces", "rebound"])
        self.assertIn("voice 1", info)  # saved before the quit switches the voice off

    def test_alt_f4_saves_none_of_the_keyboards_files(self):
        t = self.keyboard_session()
        t.mousemove(SECOND_OCTAVE, window_y(100))
        # the board shows: its edges, bottom and top lines and the note labels light the window
        lit = harness.wait_until(lambda: t.window_lit() > 3000 and t.window_lit(), what="the board drawn")
        self.assertGreater(lit, 3000)
        t.key("alt+F4")
        self.assertEqual(t.wait_exit(), 0)
        log = t.log_text()
        for line in ("+++ saved tir_info +++", "+++ saved ranges in", "+++ saved scale into",
                     "+++ saved curve into: waveform1.crv"):
            self.assertNotIn(line, log)
        self.assertFalse(os.path.exists(os.path.join(t.user_dir, "microtonal_keyboard.scale.ranges")))
        self.assertFalse(os.path.exists(os.path.join(t.user_dir, "microtonal_keyboard.scale.intervals")))
        self.assertEqual(t.read_user("tir_info"), harness.factory_text("tir_info"))

    def test_the_board_keeps_its_share_through_a_tiny_window(self):
        t = keyboard_session(self)
        win = t.window()
        # 4 pixels high: a board of 1.5 pixels would keep 1, a third of the window, and bring 199
        # pixels back instead of 299
        for width, height in ((8, 4), (WIDTH, HEIGHT)):
            mark = t.log_mark()
            t.xdotool("windowsize", win, width, height)
            t.wait_log("+++ setup video mode %d %d 24 +++" % (width, height), since=mark)
        # the voice sounds again at the height it had: the board is as high as before. (The
        # window moved under the pointer while it was small; g puts the cursor under it.)
        t.mousemove(SECOND_OCTAVE + 64, window_y(BOARD_HEIGHT // 2))
        t.key("g")
        want = (BOARD_HEIGHT // 2) / float(BOARD_HEIGHT)
        # the first ticks after a new video mode can be slow: wait for the input to be taken
        harness.wait_until(lambda: abs(float(t.tcl("set volume")) - want) < 0.005, timeout=10,
                           what="the volume of half the board's height")
        mark = t.log_mark()
        t.key("Escape", "Escape", delay_ms=100)
        t.wait_log("+++ saved tir_info +++", since=mark)
        self.assertEqual(t.wait_exit(), 0)
        board = t.read_user("tir_info").splitlines()[0].split()
        self.assertEqual(board[4], str(BOARD_HEIGHT))
        self.assertAlmostEqual(float(board[3]), 0.5, places=5)


if __name__ == "__main__":
    unittest.main()
