"""The font editor end to end: bound to key 8 with set-curve-editor, it shows the first glyph,
"!" (] and [ step away and back, printing it); a stroke added with f, f and g (which applies it)
changes the "!" of the console's newest line, "char = ! nlines = 2", on screen, and the quit
writes it into qor.fnt. Runs that only open and leave the editor, or do not open it at all,
leave qor.fnt byte for byte as shipped."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
from screen_1024 import HEIGHT, WIDTH, WINDOW_FILE



def unit_pixel(x, y):
    """Window pixel (from the top-left) of a point in font units: the factory font.ed shows window
    units -20 .. 140 (10 per unit) across 1024 pixels, fitted to 768 about its middle, y 50."""
    wx, wy = 10 * x, 10 * y
    px = int((WIDTH - 1) * (wx + 20) / 160.0 + 0.5)
    py = int((HEIGHT - 1) * (wy + 10) / 120.0 + 0.5)
    return px, HEIGHT - 1 - py


class FontEditor(harness.TirrelTestCase):
    def session(self, **kw):
        t = super().session(audio=True, screen="1280x800x24", **kw)
        t.write_user("window", WINDOW_FILE)
        t.enable_tcl()
        return t

    def console_lit(self, t, name):
        """Lit pixels of the console's folded line, across the window's top."""
        shot = t.screenshot(name)
        x, y, w, h = t.geometry()
        return shot.count_lit(x, y, 400, 30)

    def quit(self, t):
        t.key("Escape", "Escape", delay_ms=150)
        self.assertEqual(t.wait_exit(), 0)

    def test_a_stroke_reaches_the_screen_and_the_font_file(self):
        t = self.session()
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        self.assertEqual(t.tcl("set-curve-editor font-editor 8"), "")
        t.key("8", delay_ms=400)
        harness.wait_until(lambda: t.window_lit() > 500, what="the font editor drawn")
        t.key("bracketright", "bracketleft", delay_ms=200)  # "char = ! nlines = 2" is the newest line
        time.sleep(0.3)
        before = self.console_lit(t, "before")
        self.assertGreater(before, 30, "the console shows the first glyph's line")
        for x, y in ((0, 0), (8, 10)):
            t.mousemove(*unit_pixel(x, y))
            time.sleep(0.2)
            t.key("f", delay_ms=150)
        t.key("g", delay_ms=300)
        harness.wait_until(lambda: self.console_lit(t, "after") > before + 8, timeout=10,
                           what="the console's ! drawn with the stroke")
        t.key("Escape", delay_ms=300)  # back to the instrument
        self.quit(t)
        self.assertLogHas(t, "saving font in: qor.fnt")
        glyph = [l for l in t.read_user("qor.fnt").splitlines() if l.startswith("! ")][0]
        shipped = [l for l in harness.factory_text("qor.fnt").splitlines() if l.startswith("! ")][0]
        self.assertEqual(glyph, shipped.replace("! 2 ", "! 3 ", 1) + "2 0 0 8 10 ")

    def test_runs_without_edits_leave_the_font_file_as_shipped(self):
        shipped = harness.factory_text("qor.fnt")
        t = self.session()
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        self.assertEqual(t.tcl("set-curve-editor font-editor 8"), "")
        t.key("8", delay_ms=400)
        t.key("bracketright", "bracketright", "Return", delay_ms=150)  # stepping and applying are no edit
        t.key("1", delay_ms=300)  # leaving commits
        self.quit(t)
        self.assertEqual(t.read_user("qor.fnt"), shipped)
        saved = t.read_user("qor.fnt")

        t2 = self.session(name="again")
        t2.write_user("qor.fnt", saved)
        t2.start()
        t2.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        self.quit(t2)
        self.assertEqual(t2.read_user("qor.fnt"), shipped)
        self.assertLogLacks(t, "saving font in: qor.fnt")
        self.assertLogLacks(t2, "saving font in: qor.fnt")


if __name__ == "__main__":
    harness.main()
