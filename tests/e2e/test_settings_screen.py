"""The settings screen as a user meets it, heard through a private PulseAudio null sink: the
bottom row's Settings button opens it with a drone of the microtonal keyboard sounding; a click on the buffer size's
right arrow reopens the stream at the next size and the drone flows on at its pitch with no gap
longer than a buffer; the sample rate's right arrow reopens it at the device's next rate and the
drone keeps its pitch, and so does "Refresh Audio Devices"; 0.25 typed into the L delay field sets the left delay to 250 ms, 90 keeps
it; the rows below the window's edge scroll up with the down arrow, and a curve mixing time of 0
is refused in red; the scale's notes switch with a click; "Go back"
returns to the instrument, and the quit keeps the new rate and buffer size."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import freq
import harness
import menu_items
from board import RANGE_WIDTH, SECOND_OCTAVE, keyboard_session, tir_info, window_y
from mondrian_screen import Console

FONT = harness.ScreenFont()
ROW = int((FONT.line_height + 4) * 1.25)   # a row of the settings screen
SHORT_ROWS = (0, 3, 8, 11, 16, 20, 22, 24)  # the rows just above a separator, 10 pixels high
DRONE_X = SECOND_OCTAVE + 1
TONE = 440 + (440 * 1.122462 - 440) * (DRONE_X - SECOND_OCTAVE) / RANGE_WIDTH
# a ring of eight buffers, so a loaded machine's scheduling delays at 1024 frames leave no gap
PREFS = ("type: audio_prefs\ncurrent_device -1\nnum_channels 2\nsamples_per_channel 1024\n"
         "sample_rate 44100\nnum_samples_buffers 8\n")
REOPENED = ["+++ stopped and closed audio stream +++", "+++ opened audio stream +++"]


class SettingsLayout(menu_items.MenuLayout):
    """The rows' places in the window (y up from the bottom), as the screen lays them out: a
    column at a quarter of the width, from 2.3 rows under the top, one row under the other."""

    def __init__(self, width, height, notes_lines=1, lifted=0):
        self.rows = []
        y = int(height - ROW * 2.3) + lifted
        # the scroll arrows' middles: at a tenth of the width, the up one at half the height
        self.scroll_up = (int(width * 0.1) + 5, height // 2 + 5)
        self.scroll_down = (int(width * 0.1) + 5, height // 2 - 10 - 7 + 5)
        for i in range(29):
            self.rows.append((width // 4, y))
            y -= 10 if i in SHORT_ROWS else ROW * (notes_lines if i == 5 else 1)

    def at(self, row):
        return self.rows[row]


GO_BACK, KEY, SCALE, NOTATION, L_DELAY, SAMPLE_RATE, BUFFER_SIZE, REFRESH_AUDIO, MIXING_TIME = 0, 2, 5, 7, 10, 14, 15, 16, 28


class SettingsScreen(harness.TirrelTestCase):

    def pitch(self, left):
        """The drone's frequency in the last second of the left channel."""
        return freq.dominant_frequency(left[-44100:], lo=TONE - 15, hi=TONE + 15)

    def tone(self, t, name, seconds=1.5):
        """The drone's frequency in the next seconds."""
        rec = t.record(name + ".raw")
        rec.wait_seconds(seconds)
        left = rec.samples()[0]
        rec.stop()
        return self.pitch(left)

    def reopen_by(self, t, console, click, frames_after, name):
        """Clicks an arrow that reopens the stream while recording; the left channel after it."""
        mark, cmark = t.log_mark(), console.mark()
        rec = t.record(name + ".raw")
        rec.wait_seconds(0.5)
        t.click(x=click[0], y=click[1], from_bottom=True)
        for line in REOPENED:
            t.wait_log(line, since=mark)
        rec.wait_seconds(rec.seconds() + 2.5)
        left = rec.samples()[0]
        rec.stop()
        gaps = harness.silent_runs(left)
        # the reopening is one gap; after it the sound flows
        self.assertLessEqual(max([n for _, n in gaps[1:]] or [0]), frames_after,
                             "gaps (start, length) after the reopening: %r" % gaps[1:])
        return left, cmark

    def test_controls_reach_the_sound_the_delays_and_the_scale(self):
        t = keyboard_session(self, audio_prefs=PREFS, tir_info=tir_info(voice=0, fade_time=0.3),
                             console_copy=True)
        console = Console(t.path("console.txt"))
        self.assertLogHas(t, "*** loading fullscreen modes ***")
        harness.wait_until(lambda: float(t.tcl("set timenow")) > 1, what="the sound flowing")
        t.mousemove(DRONE_X, window_y(150))
        t.key("q")
        harness.wait_until(lambda: t.tcl("get-drone n") == "1", what="the drone planted")
        before = self.tone(t, "before")
        self.assertAlmostEqual(before, TONE, delta=0.5)

        # the Settings button: the fifth caption of the bottom row
        gx, gy, w, h = t.geometry()
        shot = t.screenshot("row")
        words = shot.columns(gx, gy + h - 30, w, 30, lambda p: max(p) > 60)
        self.assertEqual(len(words), 7, words)
        a, b, top, bottom = words[4]
        mark = console.mark()
        t.click(x=(a + b) // 2 - gx, y=(top + bottom) // 2 - gy)
        console.wait("line", "yellow", "@ settings", since=mark)
        at = SettingsLayout(w, h)
        t.screenshot("settings")

        # the buffer size: 1024 -> 2048, the stream reopened, the tone flowing at its pitch
        left, cmark = self.reopen_by(t, console, at.options_arrow(BUFFER_SIZE, right=True), 2048, "buffer")
        self.assertAlmostEqual(self.pitch(left), before, delta=0.5)
        # the sample rate: the device's next rate; the drone keeps its pitch
        left, cmark = self.reopen_by(t, console, at.options_arrow(SAMPLE_RATE, right=True), 2048, "rate")
        self.assertAlmostEqual(self.pitch(left), before, delta=0.5)
        self.assertEqual([l for l in console.lines(cmark) if l[0] == "red"], [], "no refusal")
        # Refresh Audio Devices: the devices counted again, the stream reopened as it was
        mark = t.log_mark()
        left, _ = self.reopen_by(t, console, at.caption(REFRESH_AUDIO), 2048, "refresh")
        self.assertIn("+++ found ", "\n".join(t.log_lines()[mark:]))
        self.assertAlmostEqual(self.pitch(left), before, delta=0.5)

        # the L delay field, in seconds: 0.25 is 250 ms; 90 is refused and the delay kept
        self.assertEqual(t.tcl("get-delay left"), "1000.00")
        x, y = at.at(L_DELAY)
        field_x = x + FONT.width("L delay duration (seconds) ") + 10
        t.enter_field(field_x, y, "1.000", "0.25")
        harness.wait_until(lambda: t.tcl("get-delay left") == "250.00", what="the left delay at 250 ms")
        t.enter_field(field_x, y, "0.25", "90")
        self.assertEqual(t.tcl("get-delay left"), "250.00")

        # the scale's notes: the shipped scale on A leaves Bb out; a click adds its interval, 2b
        # (and the board is laid out for nine notes, so the drone moves to another pitch)
        self.assertEqual(t.tcl("get-var microtonal_keyboard.scale").strip(), "microtonal_keyboard.scale")
        x, y = at.at(SCALE)
        x += FONT.width("Scale = ") + 10 + FONT.width("A") + 10
        t.click(x=x + 4, y=y + 8, from_bottom=True)
        harness.wait_until(lambda: "2b" in t.tcl("get-var microtonal_keyboard.scale"), what="Bb in the scale")

        # the last rows lie below the window's bottom: the down arrow lifts every row 7 pixels
        x, y = at.at(MIXING_TIME)
        lift = 0
        while y + lift < 40:
            t.click(x=at.scroll_down[0], y=at.scroll_down[1], from_bottom=True)
            lift += 7
        at = SettingsLayout(w, h, lifted=lift)
        # a curve mixing time of 0 is refused in red
        mark = console.mark()
        x, y = at.at(MIXING_TIME)
        t.enter_field(x + FONT.width("Curve mixing time") + 5 + 10 + 5 - 1 + 10 + 5, y, "5.000", "0")
        console.wait("line", "red", "Bad mix time ie <= 0", since=mark)

        # the up arrow takes them down again, to Go back: the instrument again
        for _ in range(lift // 7):
            t.click(x=at.scroll_up[0], y=at.scroll_up[1], from_bottom=True)
        at = SettingsLayout(w, h)
        mark = console.mark()
        x, y = at.caption(GO_BACK)
        t.click(x=x, y=y, from_bottom=True)
        console.wait("line", "yellow", "@ microtonal-keyboard", since=mark)

        self.assertEqual(t.close_and_wait(), 0)
        prefs = dict(l.split(None, 1) for l in t.read_user("audio_prefs").splitlines() if " " in l)
        self.assertEqual(prefs["samples_per_channel"].strip(), "2048")
        self.assertNotEqual(prefs["sample_rate"].strip(), "44100")


    def test_a_tuning_of_31_notes_gets_31_switches(self):
        # a 31-note equal tuning, and a scale of four of its notes on the microtonal keyboard
        n = 31
        names = [str(i + 1) for i in range(n)]
        tuning = "num_intervals %d\n" % n + "".join("%s %.6f\n" % (name, 2 ** (i / (n - 1.0)))
                                                 for i, name in enumerate(names))
        t = self.session(audio=True, screen="1280x800x24")
        t.write_user("window", harness.window_file(1200, 600))
        t.write_user("globals", harness.factory_text("globals").replace("western.tuning", "equal31.tuning"))
        t.write_user("equal31.tuning", tuning)
        t.write_user("microtonal_keyboard.scale", "num_notes 4\nnotes 1 11 19 31\n")
        t.enable_tcl()
        t.start(extra_env={"TIRREL_CONSOLE_COPY": t.path("console.txt")})
        console = Console(t.path("console.txt"))
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        self.assertEqual(t.tcl("get-var microtonal_keyboard.scale").strip(), "microtonal_keyboard.scale")
        t.tcl("notation numeric")
        t.focus()
        gx, gy, w, h = t.geometry()
        words = t.screenshot("row").columns(gx, gy + h - 30, w, 30, lambda p: max(p) > 60)
        a, b, top, bottom = words[4]
        mark = console.mark()
        t.click(x=(a + b) // 2 - gx, y=(top + bottom) // 2 - gy)
        console.wait("line", "yellow", "@ settings", since=mark)
        t.screenshot("settings")

        # the switches as the row lays them out: after the label, 10 pixels apart, a new line
        # where the next would pass 10 pixels short of the window's right edge
        x0, y0 = SettingsLayout(w, h).at(SCALE)
        first = x0 + FONT.width("Scale = ") + 10
        places, x, y = [], first, y0
        for name in names:
            width = FONT.width(name)
            if x > first and x + width > w - 10:
                x, y = first, y - ROW
            places.append((x, y))
            x += width + 10
        self.assertLess(places[-1][1], y0, "31 switches take a second line in a 1200-pixel window")
        for i in (19, 29):  # "20" and, on the second line, "30"
            t.click(x=places[i][0] + 4, y=places[i][1] + 8, from_bottom=True)
        harness.wait_until(lambda: t.tcl("get-var microtonal_keyboard.scale").strip() == "11119203031.scale",
                           what="20 and 30 in the scale")
        # the rows under the notes moved down by the second line: the notation's arrow is there
        at = SettingsLayout(w, h, notes_lines=2)
        x, y = at.options_arrow(NOTATION, right=True)
        t.click(x=x, y=y, from_bottom=True)
        harness.wait_until(lambda: t.tcl("notation") == "western", what="the notation switched")
        mark = console.mark()
        t.click(x=at.caption(GO_BACK)[0], y=at.caption(GO_BACK)[1], from_bottom=True)
        console.wait("line", "yellow", "@ microtonal-keyboard", since=mark)
        self.assertEqual(t.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
