"""The voice waveform editor end to end, heard on captured audio: while the microtonal keyboard
plays 440 Hz, key 2 opens the editor, a vertex dragged with the mouse puts a second harmonic
into the sound at once, z undoes it (the sound crossfades back to the pure tone) and Shift+z
brings the edit back. Quitting with ESC ESC keeps the edited waveform and the editor's moved view,
and the next start reads both back and plays the edited sound. The script command
set-curve-editor answers its refusals and binds another key. When a click lands on a vertex and
its handle, the curve picker opens at the mouse; ESC closes it, and the candidate chosen with its
arrow and "Pick" is the one the next drag moves."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
import freq
from screen_1024 import HEIGHT, PLAY_440, WIDTH, WINDOW_FILE, harmonic, session_at_440

# The factory waveform1.ed shows object x -0.1 .. 1.1 over the window's width at 200 window units
# per object unit in x and 80 in y, fitted to 1024 by 768 pixels about y 0: window units
# -20 .. 220 by -90 .. 90.
def editor_pixel(x, y):
    """Window pixel (from the top-left) of an object point in the voice waveform editor."""
    wx, wy = x * 200, y * 80
    px = int((WIDTH - 1) * (wx + 20) / 240.0 + 0.5)
    py = int((HEIGHT - 1) * (wy + 90) / 180.0 + 0.5)
    return px, HEIGHT - 1 - py


def newest_console_line(t):
    """The lit pixels of the console's newest line (the folded console's only one, at the
    window's top left, left of where the editor draws vertex 1's handles)."""
    shot = t.screenshot("console")
    x0, y0, _, _ = t.geometry()
    return tuple(shot.count_lit(x0 + x, y0, 1, 30, threshold=100) for x in range(0, 240))


def second_harmonic(samples):
    """The 880 Hz magnitude over the 440 Hz one in the middle of the samples."""
    return harmonic(samples, 2)


class CurveEditor(harness.TirrelTestCase):
    def heard(self, t, name):
        return t.heard(name, 0.8, lead=0.3)

    def play(self, t):
        t.mousemove(*PLAY_440)

    def test_drag_undo_redo_and_the_files_the_next_start_reads(self):
        t = session_at_440(self)
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        self.play(t)
        pure = self.heard(t, "pure")
        self.assertAlmostEqual(freq.dominant_frequency(pure), 440.0, delta=4.4)
        self.assertLess(second_harmonic(pure), 0.02, "the factory waveform is a sine")

        t.key("2", delay_ms=300)
        harness.wait_until(lambda: t.window_lit() > 2000, what="the waveform editor drawn")
        self.assert_newest_console_line(t, "@ voice-waveform")
        x, y = editor_pixel(0.25, 1)
        t.mousemove(x, y)
        time.sleep(0.2)
        t.mouse_down()
        time.sleep(0.2)
        for fy in (0.5, 0, -0.5):  # a few steps, each seen by an input tick
            t.mousemove(*editor_pixel(0.25, fy))
            time.sleep(0.1)
        t.mouse_up()
        dragged = self.heard(t, "dragged")
        self.assertGreater(second_harmonic(dragged), 0.1, "the dragged vertex is heard at once")

        t.key("z", delay_ms=200)
        time.sleep(5.3)  # the crossfade back takes the curve-mixing time, 5 s
        undone = self.heard(t, "undone")
        self.assertLess(second_harmonic(undone), 0.02, "z brings the sine back")

        self.assertEqual(t.tcl("set-curve-editor x 9"), "bad screen number (valid: 2 to 8)")
        self.assertEqual(t.tcl("sced x 1"), "bad screen number (valid: 2 to 8)")
        self.assertEqual(t.tcl("sced x 0"), "bad screen number (valid: 2 to 8)")
        self.assertEqual(t.tcl("set-curve-editor no-such-editor 3"), "bad editor name")
        self.assertEqual(t.tcl("set-curve-editor microtonal-keyboard 7"), "bad editor name")
        self.assertEqual(t.tcl("set-curve-editor gater 7"), "")
        # the gater's editor draws a square where the gater reads its curve, and the square
        # crosses the console's line as the beat goes on: held still, it draws the same pixels
        self.assertEqual(t.tcl("set-bpm gr 0"), "")
        before = newest_console_line(t)
        t.key("7", delay_ms=300)
        harness.wait_until(lambda: newest_console_line(t) != before, what="the switch to key 7's editor")
        self.assert_newest_console_line(t, "@ gater")

        # back in the waveform editor: redo the drag (heard after the next start), pan left
        t.key("2", delay_ms=300)
        t.key("shift+z", "a", delay_ms=200)

        t.key("1", delay_ms=300)  # back to the instrument, then quit
        mark = t.log_mark()
        t.key("Escape", "Escape", delay_ms=100)
        for line in ("+++ saved curve into: waveform1.crv +++",
                     "-- destroyed curve editor: voice-waveform ---"):
            t.wait_log(line, since=mark)
        self.assertEqual(t.wait_exit(), 0)
        vertex = [l for l in t.read_user("waveform1.crv").splitlines() if l.startswith("vertex_1 ")]
        vx, vy = (float(v) for v in vertex[0].split()[1:])
        self.assertAlmostEqual(vx, 0.25, delta=0.01)
        self.assertAlmostEqual(vy, -0.5, delta=0.05)
        ed = t.read_user("waveform1.ed")
        left, bottom, right, top = (float(v) for v in ed.splitlines()[1].split()[1:])
        steps = (-20 - left) / 24.0  # pan steps of a tenth of the width while a was held
        self.assertGreaterEqual(steps, 1)
        self.assertAlmostEqual(steps, round(steps), places=3)
        self.assertEqual((right - left, bottom, top), (240, -90, 90))
        saved = {name: t.read_user(name) for name in ("waveform1.crv", "waveform1.ed")}

        # the next start reads the edited waveform and the moved view
        t2 = session_at_440(self, name="restart")
        for name, text in saved.items():
            t2.write_user(name, text)
        t2.start()
        t2.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        log = t2.log_text()
        self.assertIn("+++ loaded curve from: waveform1.crv +++", log)
        self.assertIn("<<< loading curve editor settings from: user/waveform1.ed, done >>>", log)
        self.play(t2)
        self.assertGreater(second_harmonic(self.heard(t2, "restarted")), 0.1)
        t2.key("Escape", "Escape", delay_ms=100)
        self.assertEqual(t2.wait_exit(), 0)
        self.assertEqual(t2.read_user("waveform1.ed"), saved["waveform1.ed"])

    def test_the_picker_chooses_which_of_two_handles_a_drag_moves(self):
        t = self.session(screen="1280x800x24")
        t.write_user("window", WINDOW_FILE)
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        t.key("2", delay_ms=300)
        harness.wait_until(lambda: t.window_lit() > 2000, what="the waveform editor drawn")
        # the left handle of vertex 1 onto the vertex (the right one, mirrored, goes a little way off)
        self.drag(t, (0.16, 1), (0.25, 1))
        vx, vy = editor_pixel(0.25, 1)

        def dialog_pixels():  # the dialog's cyan title and candidate, right of and above the mouse
            shot = t.screenshot()
            x0, y0, _, _ = t.geometry()
            cyan = 0
            for y in range(max(0, y0 + vy - 40), y0 + vy + 40):
                for x in range(x0 + vx, x0 + vx + 260):
                    r, g, b = shot.pixel(x, y)
                    cyan += r < 80 and g > 200 and b > 200
            return cyan

        t.click(x=vx, y=vy)
        harness.wait_until(lambda: dialog_pixels() > 40, what="the picker open at the mouse")
        t.key("Escape", delay_ms=300)
        harness.wait_until(lambda: dialog_pixels() < 5, what="ESC closing the picker")

        t.click(x=vx, y=vy)
        harness.wait_until(lambda: dialog_pixels() > 40, what="the picker open again")
        # the candidates are the vertex and its left handle, within a pixel of each other (the
        # right handle, mirrored a little way off, is nearer to no press there): the right arrow
        # once shows the left handle, then "Pick" (the layout of factory/d_curve_picker)
        t.click(x=vx + 19, y=vy + 19)
        time.sleep(0.2)
        t.click(x=vx + 10, y=vy + 50)
        harness.wait_until(lambda: dialog_pixels() < 5, what="Pick closing the picker")
        self.drag(t, (0.25, 1), (0.4, 0.5))

        t.key("1", delay_ms=300)
        t.key("Escape", "Escape", delay_ms=100)
        self.assertEqual(t.wait_exit(), 0)
        crv = dict((l.split()[0], [float(v) for v in l.split()[1:]])
                   for l in t.read_user("waveform1.crv").splitlines() if l.startswith(("vertex_1", "left_", "right_")))
        for key, want in (("vertex_1", (0.25, 1)), ("left_tangent_1", (0.4, 0.5))):
            self.assertAlmostEqual(crv[key][0], want[0], delta=0.01, msg=key)
            self.assertAlmostEqual(crv[key][1], want[1], delta=0.02, msg=key)

    def assert_newest_console_line(self, t, text):
        """The console's newest line reads text: echoed, the same text draws the same pixels
        (and another text other ones)."""
        shown = newest_console_line(t)
        t.tcl("echo {%s}" % text[::-1])
        harness.wait_until(lambda: newest_console_line(t) != shown, what="another console line")
        t.tcl("echo {%s}" % text)
        harness.wait_until(lambda: newest_console_line(t) == shown, what="%r drawn" % text)

    def drag(self, t, start, end):
        t.mousemove(*editor_pixel(*start))
        time.sleep(0.2)
        t.mouse_down()
        time.sleep(0.2)
        t.mousemove(*editor_pixel(*end))
        time.sleep(0.2)
        t.mouse_up()
        time.sleep(0.2)


if __name__ == "__main__":
    harness.main()
