"""The curve-generating plug-ins end to end, on the factory files: the twelve set-ups are logged in
their order and every factory file loads (no line says it failed); the browser answers the script
keys; on the voice waveform editor the current plug-in's preview is drawn while the browser is
open and not while it is folded, and r applies it; typing Points 1 into the rose milker or the
spiraler leaves the program drawing and answering; the quit writes the plug-ins' parameter,
layout and choice files and the settings that bring the browser back."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness

FONT = harness.ScreenFont()
ORANGE = (255, 153, 76)  # the plug-ins' colour, 1 0.6 0.3
SETUPS = ["Fractaliser", "Rose_Milker", "Circler", "Spiraler", "Starrer", "Lissajous", "Superformula",
          "XY Warper", "Countries", "Sine_Mixer", "Morpher", "Number"]
PANEL_X = 520  # the factory layouts' left edge of every panel (tools/make_plugin_files.py)


def layout_position(word, name):
    """Where the factory layout file d_<word> puts the control (window pixels, y up)."""
    for line in harness.factory_text("d_" + word).splitlines():
        record, x, y = line.split()
        if record == name:
            return int(x), int(y)
    raise AssertionError("no %s in d_%s" % (name, word))


def orange(image, x, y, w, h):
    """Pixels of the plug-ins' colour in the rectangle (picture pixels from the top-left)."""
    n = 0
    for row in range(y, y + h):
        line = image.pixels[(row * image.width + x) * 3:(row * image.width + x + w) * 3]
        for i in range(0, len(line), 3):
            if abs(line[i] - ORANGE[0]) < 8 and abs(line[i + 1] - ORANGE[1]) < 8 and abs(line[i + 2] - ORANGE[2]) < 8:
                n += 1
    return n


class Plugins(harness.TirrelTestCase):
    def start(self, **kw):
        t = self.session(audio=True, **kw)
        t.enable_tcl()
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        return t

    def preview(self, t, name):
        """Orange pixels left of the plug-ins' panel: the preview alone."""
        x, y, w, h = t.geometry()
        return orange(t.screenshot(name), x, y, PANEL_X - 40, h)

    def type_points(self, t, word, old, typed):
        """Types into the plug-in's Points field, after its name and its two arrows."""
        x, y = layout_position(word, "_Points")
        t.enter_field(x + FONT.width("Points") + 5 + 15 + 14, y, old, typed)

    def test_factory_start_browser_preview_and_files(self):
        t = self.start()
        lines = t.log_lines()
        setups = [l for l in lines if l.startswith("*** setting up plugin: ")]
        self.assertEqual(setups, ["*** setting up plugin: %s +++" % s for s in SETUPS])
        # the sound and MIDI libraries' own words about this machine's devices are no file's
        ours = [l for l in lines if not l.startswith(("!!! MIDI library: ", "!!! audio library: "))]
        for word in ("failed", "cannot open", "cant read", "bad plug-in", "bad choice", "damaged"):
            self.assertEqual([l for l in ours if word in l], [], "every factory file loads")

        for script, answer in (("sv current_plugin -1; gv current_plugin", "11"),
                               ("sv current_plugin 100; gv current_plugin", "0"),
                               ("sv fold_plugins 1; gv fold_plugins", "1"),
                               ("sv current_plugin 10; gv sine_mixer fold_plugins", "1 0"),
                               ("sv current_plugin 0; gv sine_mixer", "0"),
                               ("sv nss 2; gv nss", "4")):
            self.assertEqual(t.tcl(script), answer, script)

        t.key("2", delay_ms=300)
        t.tcl("sv current_plugin 4")  # Lissajous 3:2 of 360 points, from the factory p_Lissajous
        open_preview = harness.wait_until(lambda: self.preview(t, "open") > 300 and self.preview(t, "open"),
                                          what="the preview drawn")
        t.tcl("sv fold_plugins 1")
        folded = harness.wait_until(lambda: self.preview(t, "folded") < open_preview / 10 and
                                    self.preview(t, "folded") + 1, what="no preview while folded")
        self.assertLess(folded, open_preview / 10)
        t.key("r", delay_ms=300)  # folded or not, r applies the current plug-in

        t.key("1", delay_ms=300)
        mark = t.log_mark()
        t.key("Escape", "Escape", delay_ms=100)
        t.wait_log("--- destroyed sine mixer ---", since=mark)
        self.assertEqual(t.wait_exit(), 0)
        self.assertTrue(t.read_user("waveform1.crv").startswith("name lissajous_3_2\n"))
        self.assertTrue(t.read_user("p_Sine_Mixer").startswith("num_points 4 make_shapeform "))
        self.assertEqual(t.read_user("p_Lissajous"), "x_speed 3\ny_speed 2\nnum_points 360\n")
        self.assertEqual(t.read_user("circler.scr"), "0 0 0")
        saved = t.read_user("settings.tcl")
        for line in ("set-var current_plugin 4", "set-var fold_plugins 1", "set-var num_sine_samples 4"):
            self.assertIn("\n%s\n" % line, saved)
        for name, records in (("d_plugin_browser", 4), ("d_circler", 6), ("d_rose_milker", 7), ("d_spiraler", 6),
                              ("d_lissajous", 5), ("d_superformula", 7), ("d_starrer", 3), ("d_sine_mixer", 7)):
            self.assertEqual(len(t.read_user(name).splitlines()), records, name)

    def test_points_one_keeps_the_program_drawing(self):
        t = self.start()
        t.key("2", delay_ms=300)
        for index, title, old in ((9, "rose_milker", "360"), (8, "spiraler", "200")):
            t.tcl("sv current_plugin %d" % index)
            self.type_points(t, title, old, "1")
            before = t.screenshot(title + "_typed")
            time.sleep(0.3)
            # the main loop still runs: the channel answers, and the folded panel is drawn away
            self.assertEqual(t.tcl("sv fold_plugins 1; gv current_plugin", timeout=10), str(index))
            harness.wait_until(lambda: t.window_lit(t.screenshot(title + "_folded")) < t.window_lit(before),
                               timeout=10, what="a frame drawn after Points 1 (%s)" % title)
        t.key("1", delay_ms=300)
        t.key("Escape", "Escape", delay_ms=100)
        self.assertEqual(t.wait_exit(), 0)
        self.assertIn("num_points 1\n", t.read_user("p_Rose_Milker"))
        self.assertIn("num_points 1\n", t.read_user("p_Spiraler"))


if __name__ == "__main__":
    harness.main()
