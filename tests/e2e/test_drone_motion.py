"""Drones falling under gravity end to end. The gravity arrow, shown and pointing up, is dragged
with two clicks (one picks its tip up, the mouse carries it, the next drops it) to point down and
a little to the right; a planted drone, selected with a rubber band, falls under it with Shift+c.
Its heights, read with get-drone while it flies, are the ones the motion gives buffer by buffer
(a step along its velocity, gravity added, a bounce on the bottom line at half speed), it fades
out at its second touch of the line, and the pitch captured from the sound glides up as gravity
draws it to the right. The voice is off, so only the drone sounds."""

import os
import struct
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board
import freq
import harness

STRENGTH = 0.002


def tir_info():
    """The factory tir_info: voice off, a short fade, the gravity arrow shown pointing up, one
    bounce at half speed."""
    return board.tir_info(voice=0, fade_time=0.2, bounces=1, rebound=50,
                          gravity="100 100 100 110 %g 1" % STRENGTH)


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def heights(x, y, dx, dy, buffers=400):
    """The drone's heights over the board's bottom, buffer by buffer, as the motion moves it from
    board point (x, y) with speed 6 heading up, under gravity of the arrow (dx, dy), one bounce
    allowed at half speed; and the buffer of its second touch, where it starts to fade."""
    gx, gy = f32(f32(STRENGTH) * dx), f32(f32(STRENGTH) * dy)
    bottom, v, vx, vy, bounced, fades = board.BOARD_BOTTOM, 6.0, 0.0, 1.0, 0, None
    out = [y - bottom]
    for i in range(1, buffers):
        px, py = x, y
        x, y = int(f32(x + f32(v * vx))), int(f32(y + f32(v * vy)))
        vx, vy = f32(vx + gx), f32(vy + gy)
        if y <= bottom and fades is None:
            if bounced:
                fades = i
            else:
                bounced = 1
                run, rise = float(x - px), float(y - py)
                if run and rise:
                    x = int(f32(px + f32(float(bottom - py) / f32(rise / run))))
                y = bottom
                vy = f32(-vy * 0.5)
        out.append(y - bottom)
    return out, fades


class DroneMotion(harness.TirrelTestCase):
    def test_dragged_gravity_drops_a_drone_that_bounces_and_glides(self):
        t = board.keyboard_session(self, tir_info=tir_info())
        self.assertEqual(t.tcl("get-drone n"), "0")
        # the arrow is drawn where its line puts it: base (100, 100), tip 10 above
        tip_row = board.HEIGHT - 1 - 110
        wx, wy, _, _ = t.geometry()
        lit = lambda: t.screenshot("arrow").count_lit(wx + 95, wy + tip_row - 2, 11, 14)
        self.assertGreater(harness.wait_until(lit, what="the gravity arrow drawn"), 5)

        x0, h0 = board.SECOND_OCTAVE + 10, 200
        t.mousemove(x0, board.window_y(h0))
        t.key("q")
        harness.wait_until(lambda: t.tcl("get-drone n") == "1", what="the drone")
        board.box_select(t, x0 - 15, h0 - 15, x0 + 15, h0 + 15, "1 ")

        # pick the tip up, carry it down and right, drop it: gravity becomes 0.002 (20, -50). The
        # input is sampled once a tick: a click's release must be seen before the mouse moves on,
        # and a Tcl answer comes from a pass of the main loop that drained the input before it.
        t.click(1, 100, tip_row)
        t.tcl("get-drone n")
        t.tcl("get-drone n")
        t.mousemove(120, board.HEIGHT - 1 - 50)
        t.click(1, 120, board.HEIGHT - 1 - 50)
        t.tcl("get-drone n")
        self.assertEqual(t.tcl("get-drone n"), "1", "the clicks on the arrow planted nothing")

        rec = t.record("fall.raw")
        t.key("shift+c")
        seen = []
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            count, _, volume = t.tcl("concat [get-drone n] [get-drone v 1]").partition(" ")
            if count == "0":
                break
            seen.append(round(float(volume) * board.BOARD_HEIGHT))
        rec.wait_seconds(0.3)
        left = rec.samples()[0]
        rec.stop()
        self.assertEqual(t.tcl("get-drone n"), "0", "faded out after its second touch of the line")

        # every height read is the motion's, in order
        want, fades = heights(x0, board.BOARD_BOTTOM + h0, 20, -50)
        self.assertIsNotNone(fades)
        at = 0
        for h in seen:
            while at < len(want) and want[at] != h:
                at += 1
            self.assertLess(at, len(want), "height %d of %s is not the next one the motion gives" % (h, seen))
        self.assertGreater(len(seen), 8, "enough heights read while it flew")
        lowest = seen.index(min(seen[:len(seen) // 2 + 1]))
        self.assertLess(min(seen), 40, "it came down to the line")
        self.assertTrue(any(h > min(seen) + 10 for h in seen[lowest:]), "and bounced up: %s" % seen)
        self.assertGreater(max(seen), h0, "it first rose with its own speed")

        # the pitch glides up from where it was planted as gravity draws it to the right
        track = [(s, f) for s, f in freq.pitch_track(left) if 300 < f < 2000]
        self.assertGreater(len(track), 100)
        start = board_hz(x0)
        self.assertAlmostEqual(track[0][1], start, delta=start * 0.02, msg="the planted drone's pitch")
        highest = max(f for _, f in track)
        self.assertGreater(highest, start * 1.15, "it glided up")
        jumps = [abs(b[1] - a[1]) / a[1] for a, b in zip(track, track[1:])]
        self.assertLess(max(jumps), 0.03, "a glide, not steps")

        mark = t.log_mark()
        t.key("Escape", "Escape", delay_ms=100)
        t.wait_log("+++ saved tir_info +++", since=mark)
        self.assertEqual(t.wait_exit(), 0)
        self.assertIn("gravity 100 100 120 50 %g 1" % STRENGTH, t.read_user("tir_info").splitlines())


def board_hz(x):
    """The pitch at board x of the second octave's first two ranges: linear in Hz between notes."""
    notes = [440.0, 440 * 1.122462, 440 * 1.259921]
    i = min((x - board.SECOND_OCTAVE) // board.RANGE_WIDTH, 1)
    frac = (x - board.SECOND_OCTAVE - i * board.RANGE_WIDTH) / float(board.RANGE_WIDTH)
    return notes[i] + frac * (notes[i + 1] - notes[i])


if __name__ == "__main__":
    unittest.main()
