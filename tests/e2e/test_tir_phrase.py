"""The microtonal keyboard's phrase end to end, heard on a private PulseAudio null sink: f starts
recording while the pointer glides across two ranges, f again ends it, and with the mouse at rest
the voice plays the gesture in a loop: the captured pitch track repeats with the recording's own
period and shape, to within an input tick. v pauses it (the pitch stays at the pointer) and
resumes it; g clears it."""

import statistics

import freq
import harness
from board import RANGE_WIDTH, SECOND_OCTAVE, heard, keyboard_session, window_y

TICK = 0.01  # the factory settings' input rate is 100 ticks a second
# The ring of buffers between the input and the device is not always equally full, so the sound
# of a tick comes up to two buffers early or late, the more so on a loaded machine.
BUFFER = 256 / 44100.0
SLACK = TICK + 2 * BUFFER
# Short buffers: the voice's pitch follows the cursor once per buffer, so they set how finely
# the captured sound can time a phrase.
PREFS = ("type: audio_prefs\ncurrent_device -1\nnum_channels 2\nsamples_per_channel 256\n"
         "sample_rate 44100\nnum_samples_buffers 4\n")
START_X, END_X = SECOND_OCTAVE + 10, SECOND_OCTAVE + RANGE_WIDTH + 120
LOUD = 150  # board pixels above the bottom


def note_hz(x):
    """The voice's pitch at board x within the second octave's first two ranges (A, B, C#)."""
    notes = [440.0, 440.0 * 1.122462, 440.0 * 1.259921]
    i, e = divmod(x - SECOND_OCTAVE, RANGE_WIDTH)
    return notes[i] + (notes[i + 1] - notes[i]) * e / RANGE_WIDTH


def track_at(track, t):
    """The pitch track's value at time t (the nearest cycle)."""
    return min(track, key=lambda p: abs(p[0] - t))[1]


def falling_crossings(track, level):
    return freq.rising_crossings([(t, -f) for t, f in track], -level)


def count_pixels(image, box, want):
    """Pixels of the image inside box (left, top, right, bottom) whose (r, g, b) satisfies want."""
    left, top, right, bottom = box
    return sum(1 for y in range(max(0, top), min(image.height, bottom))
               for x in range(max(0, left), min(image.width, right)) if want(image.pixel(x, y)))


def pure_red(p):
    return p[0] > 200 and p[1] < 40 and p[2] < 40


def pure_green(p):  # the tonic's edges are drawn in a green with some red: (0.3, 1, 0.3)
    return p[1] > 200 and p[0] < 40 and p[2] < 40


class Phrase(harness.TirrelTestCase):

    def test_a_phrase_loops_with_the_mouse_at_rest_pauses_and_clears(self):
        t = keyboard_session(self, PREFS)
        y = window_y(LOUD)
        t.mousemove(START_X, y)
        rec = t.record("phrase.raw")
        rec.wait_seconds(0.3)
        t.key("f")
        # while recording, a red cross marks the phrase's first point
        wx, wy = t.geometry()[:2]
        start = (wx + START_X - 25, wy + y - 25, wx + START_X + 26, wy + y + 26)
        harness.wait_until(lambda: count_pixels(t.screenshot("recording"), start, pure_red) > 40,
                           timeout=10, what="the red cross at the phrase's start")
        # the gesture: a glide of 5 pixels every 10 ms, one xdotool run so its own sleeps pace it
        glide = []
        for x in range(START_X, END_X + 1, 5):
            glide += ["mousemove", "--window", t.window(), x, y, "sleep", "0.01"]
        t.xdotool(*glide)
        t.xdotool("sleep", "0.1")
        t.key("f")  # ends the recording and starts the playback
        rec.wait_seconds(rec.seconds() + 2.4)
        left = rec.samples()[0]
        rec.stop()

        # Where the pitch track crosses levels along the glide, upwards in the glide and
        # downwards in the jump back at its end: the recording and its replays must come round
        # with one period, and each glide last as long as the recorded one, to within a tick and
        # what the sound's way to the device adds: at most levels, and at any level within twice
        # that, for a loaded machine may hold one tick back by a few milliseconds more.
        track = freq.pitch_track(left)
        low, high = note_hz(START_X), note_hz(END_X)
        periods, period_errors, length_errors = [], [], []
        for level in [low + i / 10.0 * (high - low) for i in range(2, 9)]:
            ups = freq.rising_crossings(track, level)
            downs = falling_crossings(track, level)
            self.assertGreaterEqual(len(ups), 3, "the glide is heard three times at %.0f Hz" % level)
            ends = [min(d for d in downs if d > u) for u in ups[:2]]
            periods.append(ups[2] - ups[1])
            period_errors.append((ups[1] - ups[0]) - (ups[2] - ups[1]))
            length_errors.append((ends[0] - ups[0]) - (ends[1] - ups[1]))
        for errors in (period_errors, length_errors):
            self.assertLess(statistics.median(abs(e) for e in errors), SLACK, errors)
            self.assertLess(max(abs(e) for e in errors), 2 * SLACK, errors)
        period = statistics.median(periods)
        # and the pitch track of a replay is the recording's: compared along one period
        first = freq.rising_crossings(track, (low + high) / 2)[0]
        for dt in [i * 0.02 for i in range(-10, 11)]:
            recorded, replayed = track_at(track, first + dt), track_at(track, first + period + dt)
            self.assertLess(abs(recorded - replayed), 0.02 * high, "at %.2f s: %.1f Hz against %.1f Hz"
                            % (dt, recorded, replayed))

        # while it plays, a green cross marks the point played
        band = (wx + START_X - 25, wy + y - 25, wx + END_X + 26, wy + y + 26)
        self.assertGreater(count_pixels(t.screenshot("playing"), band, pure_green), 40)

        # v pauses: the voice stays at the resting pointer
        t.key("v")
        t.xdotool("sleep", "0.2")
        paused = freq.pitch_track(heard(t, period, "paused"))
        pitches = [f for _, f in paused[len(paused) // 10:]]
        self.assertLess(max(pitches) - min(pitches), 0.01 * high, "paused, the pitch stays")
        self.assertAlmostEqual(statistics.median(pitches), high, delta=0.01 * high)

        # v again: the loop goes on, still with its period
        t.key("v")
        again = freq.pitch_track(heard(t, 2 * period + 0.3, "resumed"))
        ups = freq.rising_crossings(again, (low + high) / 2)
        self.assertGreaterEqual(len(ups), 2, "the phrase plays again")
        self.assertAlmostEqual(ups[1] - ups[0], period, delta=SLACK)

        # g clears it: the pointer has the voice again
        t.key("g")
        t.xdotool("sleep", "0.2")
        cleared = freq.pitch_track(heard(t, period, "cleared"))
        pitches = [f for _, f in cleared[len(cleared) // 10:]]
        self.assertLess(max(pitches) - min(pitches), 0.01 * high, "cleared, the pitch stays")
        self.assertTrue(t.running())


if __name__ == "__main__":
    harness.main()
