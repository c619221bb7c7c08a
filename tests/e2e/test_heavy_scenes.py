"""The render never waits for the screen: a thousand wobbling drones with 512-point trails in view,
drawn at the frame rate while the pointer sways over them, play 10 s without a gap (the program
counts no underrun and the captured sound holds no silent run); and recording asks for a frame
only when its caption changes, once a second, not for every buffer it keeps."""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board
import harness


def frames_per_second(log):
    """The main loop's frames a second, from the line it logs at the end."""
    m = re.search(r"\*\*\* the main loop drew (\d+) frames in ([\d.e+-]+) s \*\*\*", log)
    return int(m.group(1)) / float(m.group(2))


class HeavyScenesTest(harness.TirrelTestCase):

    def start(self, drones):
        t = self.session(audio=True, screen="1280x800x24")
        t.write_user("window", board.WINDOW_FILE)
        t.write_user("tir_info", board.tir_info(voice=0, fade_time=0.05))
        t.write_user(board.DRONES_FILE, drones)
        t.enable_tcl()
        return t

    def test_a_thousand_drones_with_long_trails_play_without_a_gap(self):
        t = self.start(board.drones_file(1000, trail=512))
        t.start()
        t.wait_log("<<< loading 1000 drones from: user/" + board.DRONES_FILE + ", done. >>>", timeout=60)
        t.window()
        t.wait_log(r"is now streaming audio", regex=True)
        # the sound server at real-time priority, as a desktop's is: a busy machine then tests
        # the program, not a starved server
        t.pulse.realtime()
        time.sleep(1.0)  # the drones fade in; their trails grow
        mover = board.sway(t, 11.0)  # every frame is drawn
        rec = t.record("drones.raw")
        rec.wait_seconds(10.0, timeout=60)
        left = rec.samples()[0][:10 * 44100]
        rec.stop()
        mover.wait()
        self.assertGreater(harness.rms(left), 0.005, "the drones sound")
        self.assertEqual(harness.silent_runs(left), [], "silent runs (start sample, length)")
        self.assertEqual(t.tcl("get-var underruns"), "0")
        self.assertEqual(t.close_and_wait(), 0)
        self.assertGreater(frames_per_second(t.log_text()), 5, "the screen is drawn as the drones move")

    def test_recording_draws_a_frame_a_second_not_one_a_buffer(self):
        rates = {}
        for recording in (False, True):
            t = self.start(board.drones_file(8, wobble=False))
            t.xdotool("mousemove", 0, 0)  # the pointer rests outside the window
            t.start()
            t.wait_log(r"is now streaming audio", regex=True)
            harness.wait_until(lambda: os.path.isdir(t.channel_dir), what="the Tcl channel")
            if recording:
                t.tcl("set-var recorder.start")
            time.sleep(6.0)
            if recording:
                self.assertIn(t.tcl("get-var recorder.secs"), ("5", "6"))
            self.assertEqual(t.close_and_wait(), 0)
            rates[recording] = frames_per_second(t.log_text())
        # the caption changes once a second; a frame for every buffer would be 43 more a second
        self.assertLess(rates[True], rates[False] + 3, "frames a second: %r" % rates)


if __name__ == "__main__":
    harness.main()
