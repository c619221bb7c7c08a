"""The first minutes of a newcomer, in an 800 by 600 window with no sound server: the terminal
stays clear of the audio and MIDI libraries' warnings (they are in the log); the first screen
names F1 and Tab in a line under the console's, which goes at the first key; F1 shows the
microtonal keyboard's help from its first line, every line inside the window, and PageDown turns
to its next page; the settings screen says how to go back, and ESC does; the oscilloscope's
factory place keeps its texts clear of the board's note names."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
from test_curve_editor import newest_console_line

W, H = 800, 600
FONT = harness.ScreenFont()
ROW = FONT.line_height + 4  # the console's line height: the font's, and its line spacing


def row_pixels(t, shot, row, x0=20, width=400):
    """The lit pixels of text row `row` of the console (0 its first line), per column, right of
    the fold arrow."""
    gx, gy, _, _ = t.geometry()
    return tuple(shot.count_lit(gx + x, gy + row * ROW + 2, 1, ROW - 2, threshold=100) for x in range(x0, x0 + width))


def white(p):
    return min(p) > 200


def scope_colour(p):  # the traces' and texts' green and orange, not the names' white
    return max(p) > 200 and min(p) < 170


class FirstMinutes(harness.TirrelTestCase):
    def test_the_first_screen_the_help_and_the_way_back_from_the_settings(self):
        t = self.session()
        t.write_user("window", harness.window_file(W, H))
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        time.sleep(1.0)
        self.assertEqual(t.stderr(), "", "nothing on the terminal")
        log = t.log_text()
        self.assertIn("!!! MIDI library: ", log)
        self.assertIn("!!! audio library: ", log)

        # the hint under the console's line, until a key
        hint = harness.wait_until(lambda: sum(row_pixels(t, t.screenshot("hint"), 1)), what="the hint drawn")
        self.assertGreater(hint, 100)
        t.key("F1", delay_ms=400)

        # the help, from its first line, wrapped inside the window
        shot = t.screenshot("help")
        first = row_pixels(t, shot, 0)
        gx, gy, _, _ = t.geometry()
        self.assertGreater(sum(first), 50)
        self.assertEqual(shot.count_lit(gx + W - 12, gy, 12, 140, threshold=100), 0,  # above the board
                         "no help line runs past the right edge")
        t.key("Next", delay_ms=400)  # PageDown: the next page
        self.assertNotEqual(row_pixels(t, t.screenshot("next"), 0), first)
        t.key("grave", delay_ms=300)  # folded: the newest line alone, no hint under it any more
        shot = t.screenshot("folded")
        self.assertEqual(sum(row_pixels(t, shot, 1)), 0, "the hint went at the first key")
        # the help's first line is what was drawn at the top: the same text draws the same pixels
        first_line = harness.factory_text("tir.hlp").splitlines()[0]
        self.assertEqual(first_line[:40], "Microtonal keyboard: the keys of this sc")
        # only the first 400 pixels are compared: the same start of the text will do
        t.key("Tab", delay_ms=200)
        t.type("echo {%s}\n" % first_line[:60], delay_ms=30)
        t.key("Escape", delay_ms=300)
        harness.wait_until(lambda: row_pixels(t, t.screenshot("echo"), 0) == first,
                           what="the help's first line at the top of its page")

        # the settings screen: its fifth caption in the bottom row (Voice, Gater, Delay, Compressor,
        # Settings, Menu, Record)
        shot = t.screenshot("row")
        words = shot.columns(gx, gy + H - 30, W, 30, lambda p: max(p) > 60)
        self.assertEqual(len(words), 7)
        a, b, top, bottom = words[4]
        t.click(x=(a + b) // 2 - gx, y=(top + bottom) // 2 - gy)
        said = harness.wait_until(lambda: sum(row_pixels(t, t.screenshot("settings"), 4, 20, 500)),
                                  what="the settings screen's lines")
        self.assertGreater(said, 100, "it says how to go back")
        t.key("Escape", delay_ms=400)
        harness.wait_until(lambda: sum(row_pixels(t, t.screenshot("back"), 4, 20, 500)) == 0,
                           what="ESC back to the instrument")

        # Pause: the oscilloscope's texts stand clear above the board's upper note names
        names = self.rows(t, t.screenshot("names"), white)
        self.assertTrue(names, "the note names above the board")
        t.key("Pause", delay_ms=300)
        scope = harness.wait_until(lambda: self.rows(t, t.screenshot("scope"), scope_colour), what="the scope")
        self.assertLess(max(scope), min(names), "scope rows %r, note name rows %r" % (scope, names))
        self.assertGreater(min(scope), 2 * ROW, "below the console's lines")
        self.assertEqual(t.close_and_wait(), 0)

    def rows(self, t, shot, wanted):
        """The window rows (from the top) between the console and the board's top line where the
        scope's columns (40 to 552) hold a pixel of the wanted colour."""
        gx, gy, _, _ = t.geometry()
        return [r for r in range(2 * ROW, 200)
                if any(wanted(shot.pixel(gx + c, gy + r)) for c in range(40, 552, 2))]


if __name__ == "__main__":
    harness.main()
