"""Sound output of the real program: with a PulseAudio null sink the stream opens, streams and is
stopped and closed at exit in the log's order; a `loop` procedure sees `timenow` advance in whole
buffers and keep pace with wall time; user/audio_prefs is written back. With no audio server at
all the program still starts, draws and quits cleanly, and `timenow` stands still."""

import harness

CAPTION = "| Tirrel 27a "
STREAMING = "+++ " + CAPTION + " is now streaming audio +++"
OPENED = "+++ opened audio stream +++"
STOPPED = "+++ stopped and closed audio stream +++"
SAVED = "+++ saved audio prefrences in user/audio_prefs +++"
DESTROYED = "--- destroyed audio ---"

# A loop procedure that records the wall clock and timenow at every rendered buffer.
TRACE_LOOP = """
set ::audio_trace [open user/timenow.txt w]
fconfigure $::audio_trace -buffering line
proc loop {} {
  global timenow audio_trace
  puts $audio_trace "[clock microseconds] $timenow"
}
"""


def read_trace(session):
    """The (wall seconds, timenow) pairs the loop procedure recorded so far."""
    try:
        text = session.read_user("timenow.txt")
    except OSError:
        return []
    pairs = []
    for line in text.splitlines():
        parts = line.split()
        if len(parts) == 2:
            try:
                pairs.append((int(parts[0]) / 1e6, float(parts[1])))
            except ValueError:
                pass
    return pairs


def playing_for(trace):
    """Wall seconds the trace spans since timenow first moved (the server's start-up before)."""
    moved = [p[0] for p in trace if p[1] > 0]
    return trace[-1][0] - moved[0] if moved else 0.0


def slope(points):
    """Least-squares slope of y over x."""
    n = float(len(points))
    mx = sum(p[0] for p in points) / n
    my = sum(p[1] for p in points) / n
    sxx = sum((p[0] - mx) ** 2 for p in points)
    sxy = sum((p[0] - mx) * (p[1] - my) for p in points)
    return sxy / sxx


class AudioTest(harness.TirrelTestCase):

    def start_traced(self, audio, prefs=None):
        t = self.session(audio=audio)
        t.write_user("init.tcl", harness.factory_text("init.tcl") + TRACE_LOOP)
        # the microtonal keyboard's voice stays off: these tests hear the stream's own silence
        t.write_user("tir_info", harness.factory_text("tir_info").replace("voice 1", "voice 0"))
        if prefs is not None:
            t.write_user("audio_prefs", prefs)
        t.start()
        return t

    def assertWholeBuffers(self, trace, delta):
        """Every advance of timenow is a whole number of buffers, and nearly all are one."""
        steps = [b[1] - a[1] for a, b in zip(trace, trace[1:])]
        self.assertTrue(steps, "the loop procedure ran more than once")
        for s in steps:
            k = round(s / delta)
            self.assertGreaterEqual(k, 0, "timenow never goes back")
            self.assertAlmostEqual(s, k * delta, delta=1e-9, msg="step %r is not whole buffers" % s)
        # in the steady state each render follows the one buffer the device just played
        singles = sum(1 for s in steps if abs(s - delta) < 1e-9)
        self.assertGreater(singles, 0.5 * len(steps), "mostly one buffer played per render")

    def assertKeepsPace(self, trace):
        """After a settling second, timenow grows as fast as the wall clock, within 2%."""
        began = next(p[0] for p in trace if p[1] > 0)
        settled = [p for p in trace if p[0] - began >= 1.0]
        pace = slope(settled)
        self.assertLess(abs(pace - 1.0), 0.02,
                        "timenow keeps pace with wall time (slope %.4f)" % pace)

    def test_stream_on_a_sound_server(self):
        t = self.start_traced(audio=True)
        t.wait_log(OPENED)
        t.wait_log(STREAMING)
        # the stream carries the loop's silence: nothing renders sound yet
        rec = t.record()
        # seven seconds of trace after the device began to play: one to settle, six to measure
        harness.wait_until(lambda: playing_for(read_trace(t)) > 7.0,
                           timeout=60, what="7 s of timenow trace")
        rec.wait_seconds(1.0)
        self.assertEqual(t.close_and_wait(), 0)
        left, right = rec.samples()
        self.assertGreater(len(left), 0)
        self.assertEqual(max(abs(v) for v in left + right), 0.0, "silence is rendered")

        lines = t.log_lines()
        self.assertInOrder(lines, ["+++ found 2 audio devices +++", OPENED, STREAMING, STOPPED,
                                   SAVED, DESTROYED, harness.SHUTDOWN_LINE])
        self.assertNotIn("!!! couldnt open audio stream !!!", lines)

        trace = read_trace(t)
        self.assertWholeBuffers(trace, 1024 / 44100.0)
        self.assertKeepsPace(trace)

        # the defaults, the null sink being the default output device
        self.assertEqual(t.read_user("audio_prefs").splitlines(), [
            "type: audio_prefs",
            "current_device -1",
            "num_channels 2",
            "samples_per_channel 1024",
            "sample_rate 44100",
            "num_samples_buffers 2",
        ])

    def test_prefs_choose_frames_rate_and_ring(self):
        prefs = ("type: audio_prefs\ncurrent_device 1\nnum_channels 2\nsamples_per_channel 512\n"
                 "sample_rate 48000\nnum_samples_buffers 3\n")
        t = self.start_traced(audio=True, prefs=prefs)
        t.wait_log(STREAMING)
        # a smaller buffer at another rate: the server must not pull faster than the ring fills
        harness.wait_until(lambda: playing_for(read_trace(t)) > 5.0,
                           timeout=60, what="5 s of timenow trace")
        self.assertEqual(t.close_and_wait(), 0)
        trace = read_trace(t)
        self.assertWholeBuffers(trace, 512 / 48000.0)
        self.assertKeepsPace(trace)
        self.assertEqual(t.read_user("audio_prefs"), prefs.replace("current_device 1",
                                                                    "current_device -1"))

    def test_no_audio_server_starts_draws_and_quits(self):
        t = self.start_traced(audio=False)
        t.window()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.screenshot()
        # drawing and input go on while the ring, full and never played, stops the audio step
        t.key("a")
        t.screenshot("second")
        self.assertEqual(t.close_and_wait(), 0)
        lines = t.log_lines()
        self.assertInOrder(lines, ["!!! no audio devices found !!!",
                                   "!!! couldnt open audio stream !!!",
                                   "!!! couldnt start the audio stream !!!",
                                   SAVED, DESTROYED, harness.SHUTDOWN_LINE])
        for line in (OPENED, STREAMING, STOPPED):
            self.assertNotIn(line, lines)
        self.assertEqual(lines[-1], harness.SHUTDOWN_LINE)
        # two buffers rendered into the ring, none played: timenow stood at 0
        trace = read_trace(t)
        self.assertEqual([p[1] for p in trace], [0.0, 0.0])
        self.assertEqual(t.read_user("audio_prefs").splitlines()[3:5],
                         ["samples_per_channel 1024", "sample_rate 44100"])


if __name__ == "__main__":
    harness.main()
