"""Countries and Number end to end, on the factory files: the first start copies the country
folder into user/; Countries starts on Italy and draws it, a typed "United Kingdom" is found as
United_Kingdom and applied under that name, "Atlantis" gives a red console line; Number's char
A applied as spikes is number_A of 17 vertices, Flip and the cells change the value, a control
character as the value gives a curve that reads back at the next start, and the type arrow
reaches the colour."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
from test_plugins import PANEL_X, layout_position, orange

FONT = harness.ScreenFont()


def console_red(p):
    """The console's red, (255, 140, 140): not the plug-ins' orange nor the curves' colours."""
    return p[0] > 200 and 100 < p[1] < 180 and abs(p[1] - p[2]) < 16


def curve_header(text):
    """The name and vertex count of a .crv text."""
    lines = text.splitlines()
    return lines[0], lines[1]


class CountriesAndNumber(harness.TirrelTestCase):
    def start(self, t=None):
        t = t or self.session(audio=True)
        t.enable_tcl()
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        return t

    def click_at(self, t, word, name, dx=5, dy=5):
        x, y = layout_position(word, name)
        t.click(x=x + dx, y=y + dy, from_bottom=True)
        time.sleep(0.3)

    def quit(self, t):
        t.key("1", delay_ms=300)
        t.key("Escape", "Escape", delay_ms=100)
        self.assertEqual(t.wait_exit(), 0)

    def preview(self, t, name):
        x, y, w, h = t.geometry()
        return orange(t.screenshot(name), 0, 0, PANEL_X - 40, h)

    def console_red(self, t, name):
        """Pixels of the console's red along the top of the window, where its lines are."""
        x, y, w, h = t.geometry()
        image = t.screenshot(name)
        return sum(1 for row in range(y, y + 60) for col in range(x, x + PANEL_X - 40)
                   if console_red(image.pixel(col, row)))

    def test_countries_from_the_copied_folder(self):
        t = self.start()
        factory = os.path.join(harness.source_dir(), "factory", "country")
        for name in ("index", "Italy", "United_Kingdom"):
            with open(os.path.join(factory, name)) as f:
                self.assertEqual(t.read_user(os.path.join("country", name)), f.read(), "the first start's copy")
        self.assertEqual(len(os.listdir(t.path("user", "country"))), len(os.listdir(factory)))

        t.key("2", delay_ms=300)
        t.tcl("sv current_plugin 3")
        italy = harness.wait_until(lambda: self.preview(t, "italy") > 200 and self.preview(t, "italy"),
                                   what="Italy's outline drawn")
        x, y = layout_position("countries", "_Country?")
        field_x = x + FONT.width("Country?") + 10

        before = self.console_red(t, "before")
        t.enter_field(field_x, y, "Italy", "Atlantis")
        harness.wait_until(lambda: self.console_red(t, "atlantis") > before + 50, what="the red line")

        t.enter_field(field_x, y, "Atlantis", "United Kingdom")
        time.sleep(0.5)
        self.assertNotEqual(self.preview(t, "uk"), italy, "another outline")
        self.click_at(t, "countries", "_Apply")

        t.key("3", delay_ms=300)  # the voice's AM and FM: Italy into the picked (first) curve
        t.enter_field(field_x, y, "United Kingdom", "Italy")
        time.sleep(0.3)
        self.click_at(t, "countries", "_Apply")
        self.quit(t)

        self.assertEqual(t.read_user("waveform1.crv").splitlines()[0], "name United_Kingdom")
        with open(os.path.join(factory, "index")) as f:
            names = sorted(f.read().split()[1:], key=lambda n: n.encode())
        params = t.read_user("p_Countries").splitlines()
        self.assertEqual(params[0], "id %d" % names.index("Italy"))
        self.assertEqual(params[1:], ["area_id 0", "step 1"])
        self.assertIn("name Italy", [t.read_user(c).splitlines()[0] for c in ("am.crv", "fm.crv")])
        self.assertEqual(len(t.read_user("d_countries").splitlines()), 6)

    def test_number_spikes_cells_and_a_control_character(self):
        t = self.start()
        t.key("2", delay_ms=300)
        t.tcl("sv current_plugin 5")
        self.click_at(t, "number", "_Make_shapeform")  # off: spikes
        self.click_at(t, "number", "_Apply")
        self.click_at(t, "number", "_Flip")  # A, 01000001, becomes 10111110

        # the cells of 10111110 clicked to 00001010, a line feed, on the AM and FM editor
        t.key("3", delay_ms=300)
        cx, cy = layout_position("number", "bit_display")
        for cell in (0, 2, 3, 5):
            t.click(x=cx + 32 * cell + 16, y=cy + 32, from_bottom=True)
            time.sleep(0.2)
        self.click_at(t, "number", "_Apply")
        self.click_at(t, "number", "_Bits_of_char", dx=3, dy=8)  # the left arrow: the colour
        self.quit(t)

        self.assertEqual(curve_header(t.read_user("waveform1.crv")), ("name number_A", "num_vertices 17"))
        self.assertIn("name number__", [t.read_user(c).splitlines()[0] for c in ("am.crv", "fm.crv")])
        with open(t.path("user", "p_Number"), "rb") as f:
            params = f.read()
        self.assertTrue(params.startswith(b"type 5\ncolor 128 128 255\n"), params)
        self.assertIn(b"\nchar \n\n0_equals 0.1\n", params, "the line feed written as itself")
        self.assertIn(b"\nmake_shapeform 0\nwrap 0\n", params)
        self.assertEqual(len(t.read_user("d_number").splitlines()), 16)

        # the next start reads the curve named after the control character
        self.start(t)
        self.assertEqual([l for l in t.log_lines() if "bad curve" in l or "failed to load curve" in l], [])
        self.assertFalse([n for n in os.listdir(t.user_dir) if n.endswith(".bad")])
        self.quit(t)
        self.assertIn("name number__", [t.read_user(c).splitlines()[0] for c in ("am.crv", "fm.crv")])


if __name__ == "__main__":
    harness.main()
