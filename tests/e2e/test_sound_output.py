"""The sound as a listener meets it, captured from a private PulseAudio null sink: started with the
pointer outside the window the voice is silent until the pointer comes onto the board, then it
plays for 10 s at the default buffer size without a single gap and the program counts no
underrun, and every gap a stall makes is counted once; a value that is not a number reaching the voice never drives the output to full scale,
and the sound comes back once the value is set right; under JACK no thread of the program
ranks above the device's callback."""

import os
import signal
import time

import harness
from board import SECOND_OCTAVE, WINDOW_FILE, window_y


class SoundOutputTest(harness.TirrelTestCase):

    def voice_session(self, pointer_outside=False):
        t = self.session(audio=True, screen="1280x800x24")
        t.write_user("window", WINDOW_FILE)
        t.enable_tcl()
        if pointer_outside:
            t.xdotool("mousemove", 0, 0)  # the window is centred: the corner is outside it
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        return t

    def play(self, t, board_y=150):
        """The pointer onto the second octave at a height above the board's bottom."""
        t.mousemove(SECOND_OCTAVE + 20, window_y(board_y))

    def test_silent_until_the_pointer_comes_then_no_gap_in_ten_seconds(self):
        t = self.voice_session(pointer_outside=True)
        t.wait_log("+++ " + "| Tirrel 27a " + " is now streaming audio +++")
        before = t.record("outside.raw")
        before.wait_seconds(1.5)  # the voice switch's fade-in of one second is over
        outside = before.samples()[0]
        before.stop()
        self.assertEqual(max(abs(v) for v in outside), 0.0, "no sound while the pointer is away")

        self.play(t)
        rec = t.record("voice.raw")
        rec.wait_seconds(10.5, timeout=60)
        left = rec.samples()[0][int(0.3 * 44100):]  # from the pointer's arrival on
        rec.stop()
        self.assertGreater(harness.rms(left), 0.01, "the voice sounds")
        # the level is the pointer's height (half the board), not the window's top
        self.assertLess(max(abs(v) for v in left), 0.15 * 0.75)
        gaps = harness.silent_runs(left)
        self.assertEqual(gaps, [], "silent runs (start sample, length) in 10 s of the voice")
        self.assertEqual(t.tcl("get-var underruns"), "0")
        self.assertEqual(t.close_and_wait(), 0)
        self.assertIn("*** 0 audio underruns: 0 gaps of silence (0 ms), 0 late callbacks, 0 underflows "
                      "reported by the device ***", t.log_lines())

    def test_a_starved_device_is_counted(self):
        t = self.voice_session()
        self.play(t)
        t.wait_log("+++ " + "| Tirrel 27a " + " is now streaming audio +++")
        self.assertEqual(t.tcl("get-var underruns"), "0")
        # a `loop` that keeps the lock for 300 ms once: the renderer waits, the ring runs dry
        t.tcl("proc _harness_loop {} { after 300; proc _harness_loop {} {} }")
        counted = harness.wait_until(lambda: int(t.tcl("get-var underruns")), what="underruns counted")
        self.assertGreater(counted, 0)
        self.assertEqual(t.close_and_wait(), 0)
        logged = [l for l in t.log_lines() if l.endswith("underflows reported by the device ***")]
        self.assertEqual(len(logged), 1)
        self.assertGreaterEqual(int(logged[0].split()[1]), counted)

    def test_every_gap_heard_is_counted_once(self):
        """However the sound stops, each gap in the captured stream is one underrun counted: twice
        a script holds the world lock so long that the render waits and the ring runs dry, twice
        the whole program stops for a moment, so that the sound server's queue runs dry and the
        device's callback comes too late."""
        t = self.voice_session()
        self.play(t)
        t.wait_log("+++ " + "| Tirrel 27a " + " is now streaming audio +++")
        rec = t.record("gaps.raw")
        rec.wait_seconds(2.0)  # the voice's fade-in is over
        self.assertEqual(t.tcl("get-var underruns"), "0")
        for _ in range(2):
            t.tcl("proc _harness_loop {} { after 300; proc _harness_loop {} {} }")
            time.sleep(1.5)
        for _ in range(2):
            os.kill(t.pid, signal.SIGSTOP)
            time.sleep(0.2)
            os.kill(t.pid, signal.SIGCONT)
            time.sleep(1.5)
        rec.wait_seconds(rec.seconds() + 1.0)
        left = rec.samples()[0][int(1.0 * 44100):]
        rec.stop()
        counted = int(t.tcl("get-var underruns"))
        gaps = harness.silent_runs(left)
        self.assertEqual(len(gaps), 4, "silent runs (start sample, length): %r" % gaps)
        self.assertEqual(counted, len(gaps))
        self.assertEqual(t.close_and_wait(), 0)
        logged = [l for l in t.log_lines() if l.endswith("underflows reported by the device ***")]
        self.assertTrue(logged[0].startswith("*** 4 audio underruns: 2 gaps of silence ("), logged[0])
        self.assertIn(", 2 late callbacks, 0 underflows", logged[0])

    def test_under_jack_no_thread_of_the_program_outranks_its_callback(self):
        """A JACK server runs its clients' callbacks at a lower real-time priority than the
        render asks for; a render above the callback could hold it up on a shared core, and the
        server would drop a cycle. Once the callback has run, no thread ranks above it."""
        t = self.session(jack=dict(realtime=True, period=256), screen="1280x800x24")
        t.write_user("window", WINDOW_FILE)
        t.enable_tcl()
        t.start()
        m = t.wait_log(r"\+\+\+ the audio callback runs at real-time priority (\d+) \+\+\+", regex=True)
        callback = int(m.group(1))

        def ranks():
            """The real-time priority of each thread of the program."""
            found = {}
            for tid in os.listdir("/proc/%d/task" % t.pid):
                try:
                    with open("/proc/%d/task/%s/stat" % (t.pid, tid)) as f:
                        found[int(tid)] = int(f.read().rsplit(")", 1)[1].split()[37])  # rt_priority
                except OSError:
                    pass  # a thread that ended
            return found

        # the program checks its threads within a second of the callback's first run
        end = time.time() + 5
        while max(ranks().values()) > callback and time.time() < end:
            time.sleep(0.1)
        self.assertGreater(callback, 0)
        self.assertLessEqual(max(ranks().values()), callback, "real-time priorities by thread: %r" % ranks())
        # a reopened stream starts the render thread again: it keeps below the callback
        since = len(t.log_lines())
        self.assertEqual(t.tcl("set-audio spc 512"), "")
        t.wait_log(r"\+\+\+ started the render thread at real-time priority", regex=True, since=since)
        time.sleep(1.5)
        self.assertLessEqual(max(ranks().values()), callback, "after the reopen: %r" % ranks())
        self.assertEqual(t.close_and_wait(), 0)

    def test_a_value_that_is_not_a_number_never_blasts(self):
        t = self.voice_session()
        self.play(t)
        rec = t.record("nan.raw")
        rec.wait_seconds(1.5)
        t.tcl("set-var fmd nan")  # refused by set-var, or silenced by the render: never loud
        mark = rec.seconds()
        rec.wait_seconds(mark + 1.0)
        t.tcl("set-var fmd 0")
        back = rec.seconds()
        rec.wait_seconds(back + 1.5)
        left, right = rec.samples()
        rec.stop()
        rate = 44100
        # NaN compares false, so a sample that is not a number fails this as full scale would
        for channel in (left, right):
            worst = [v for v in channel if not abs(v) < 0.5]
            self.assertEqual(worst[:5], [], "the output stays far below full scale")
        # whether set-var refuses the value or the render meets it, nothing is heard of it
        after = left[int((back + 0.5) * rate):]
        self.assertGreater(harness.rms(after), 0.01, "the voice sounds again once the value is set right")
        self.assertEqual(t.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
