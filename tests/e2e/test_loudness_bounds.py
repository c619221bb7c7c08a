"""One loudness bound for every way to a drone's or the voice's gain. For each case the sound is
captured before and after a command, a key held, or a drones file that asks for more than the
bound: from the next buffer on the peak stays at or below what the bound itself sounds (within
10%). The voice plays gated in pong style beside two quiet drones at the full master volume;
the drones files are the same two drones at the bound and beyond it."""

import sys
import os
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board
import harness

RATE = 44100


def two_drones(master=1, height=30, am="0 0 0 0 0 0 0 0"):
    """A drones file of two still drones `height` pixels above the board's bottom, with the
    master volume and the AM and FM fields (x dx depth bpm, each modulator) given."""
    lines = ["uid 2", "num_drones 2", "master_volume %g" % master]
    for i, x in ((1, 900), (2, 1000)):
        lines += ["id %d" % i, "positon %d %d" % (x, board.BOARD_BOTTOM + height),
                  "wave_pos 0 %g" % (height / float(board.BOARD_HEIGHT)), "color 1 1 1",
                  "modulation %d %s 1 4" % (0 if am.split()[2] == "0" else 1, am), "vel+accel 0 0 0 1 1 0 0",
                  "attractor 0", "launcher 0", "launcher_targets 0", "tracking 0", "gravity 0",
                  "satellite_target 0", "birth -1", "life_time 10", "insert_time 3"]
    lines += ["num_meshes 0", "drone_tracked_by_gravity 0"]
    return "\n".join(lines) + "\n"


def peak(samples):
    return max(abs(v) for v in samples) if samples else 0.0


class LoudnessBoundsTest(harness.TirrelTestCase):

    def start(self, drones, voice=0):
        t = self.session(audio=True, screen="1280x800x24")
        t.write_user("window", board.WINDOW_FILE)
        t.write_user("tir_info", board.tir_info(voice=voice, gater=1, fade_time=0.1))
        t.write_user(board.DRONES_FILE, drones)
        t.enable_tcl()
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        t.wait_log(r"is now streaming audio", regex=True)
        t.mousemove(board.SECOND_OCTAVE + 20, board.window_y(150))
        return t

    def settled_peak(self, drones, seconds=1.5):
        """The peak of the sound a drones file makes once its drones have faded in."""
        t = self.start(drones)
        p = peak(board.heard(t, 0.5 + seconds, "settled")[int(0.5 * RATE):])
        self.assertEqual(t.close_and_wait(), 0)
        return p

    def test_commands_and_keys_keep_to_the_bound(self):
        t = self.start(two_drones(master=1), voice=1)
        harness.wait_until(lambda: t.tcl("get-drone v {1 2}") != "", what="the drones")
        t.tcl("set-style gr pong")
        rec = t.record("bounds.raw")
        rec.wait_seconds(1.0)  # the voice and the drones faded in

        def hold(key):
            t.key_down(key)
            time.sleep(1.5)
            t.key_up(key)

        cases = [
            ("holding . at the full master volume", lambda: hold("period")),
            ("set-drone v 1 1000", lambda: t.tcl("set-drone v 1 1000")),
            ("set-var dmv 1000", lambda: t.tcl("set-var dmv 1000")),
            ("set-beat {gr} {1e30}", lambda: t.tcl("set-beat {gr} {1e30}")),
            ("set-beat {gr} {1e6}", lambda: t.tcl("set-beat {gr} {1e6}")),
            ("set-bpm gr 1e30", lambda: t.tcl("set-bpm gr 1e30")),
        ]
        for what, act in cases:
            before_from = rec.seconds()
            rec.wait_seconds(before_from + 1.0)
            before = rec.samples()[0][int(before_from * RATE):]
            act()
            after_from = rec.seconds() + 0.05  # from the next buffer on
            rec.wait_seconds(after_from + 1.5)
            after = rec.samples()[0][int(after_from * RATE):]
            self.assertGreater(peak(before), 0.01, what + ": something sounds")
            self.assertLessEqual(peak(after), 1.1 * peak(before),
                                 "%s: peak %.4f after, %.4f before" % (what, peak(after), peak(before)))
        rec.stop()
        self.assertEqual(t.tcl("get-var dmv"), "1")
        self.assertEqual(t.close_and_wait(), 0)

    def test_a_drones_file_keeps_to_the_bound(self):
        # what the bound sounds: the full master volume, and drones on the board's top line
        bound = self.settled_peak(two_drones(master=1))
        at_top = self.settled_peak(two_drones(master=1, height=board.BOARD_HEIGHT))
        cases = [
            ("master_volume 1000", two_drones(master=1000), bound),
            ("AM depth and bpm 1e8", two_drones(master=1, am="0 0 1e+08 1e+08 0 0 0 0"), at_top),
        ]
        for what, text, limit in cases:
            p = self.settled_peak(text)
            self.assertGreater(p, 0.01, what + ": the drones sound")
            self.assertLessEqual(p, 1.1 * limit, "%s: peak %.4f, the bound's %.4f" % (what, p, limit))


if __name__ == "__main__":
    harness.main()
