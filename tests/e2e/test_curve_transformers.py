"""The plug-ins with curves of their own, end to end on the factory files: the fractaliser's
"Edit" opens the seed editor, where the circler's Apply makes the seed a square of four
quarter-turns, and "Go back" returns to the voice's waveform; the morpher's "Get" takes that
circle as its source; the XY warper's "Edit" opens its transfer curves' editor, where r applies
Lissajous to the x transfer curve (also after the instrument was entered in between, which turns
"Go back" into "Edit"), and its Apply on the waveform keeps the waveform's name. The
seed, the morpher's curves and the transfer curves come back at the next start, and its quit
writes them again as they were."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
from test_plugins import layout_position

FONT = harness.ScreenFont()
CIRCLE_4 = [(1.5, 0), (0.499998, 1), (-0.5, 0), (0.5, -1), (1.5, 0)]


def vertices(text):
    """The vertices of a .crv text."""
    out = []
    for line in text.splitlines():
        if line.startswith("vertex_"):
            _, x, y = line.split()
            out.append((float(x), float(y)))
    return out


class CurveTransformers(harness.TirrelTestCase):
    def start(self, t=None):
        t = t or self.session(audio=True)
        t.enable_tcl()
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        return t

    def click_at(self, t, word, name, nth=0):
        """Clicks the control of the factory layout d_<word> (the nth of that name)."""
        lines = [l.split() for l in harness.factory_text("d_" + word).splitlines()]
        x, y = [(int(l[1]), int(l[2])) for l in lines if l[0] == name][nth]
        t.click(x=x + 5, y=y + 5, from_bottom=True)
        time.sleep(0.4)

    def plugin(self, t, index):
        t.tcl("sv current_plugin %d" % index)
        time.sleep(0.2)

    def quit(self, t):
        t.key("1", delay_ms=300)
        mark = t.log_mark()
        t.key("Escape", "Escape", delay_ms=100)
        self.assertEqual(t.wait_exit(), 0)
        return t.log_lines()[mark:]

    def assertCircle(self, text, what):
        lines = text.splitlines()
        self.assertEqual(lines[:2], ["name circle_4", "num_vertices 5"], what)
        self.assertEqual(lines[-1], "shapeform 1", what)
        got = vertices(text)
        self.assertEqual(len(got), 5, what)
        for (x, y), (wx, wy) in zip(got, CIRCLE_4):
            self.assertAlmostEqual(x, wx, delta=1e-5, msg=what)
            self.assertAlmostEqual(y, wy, delta=1e-5, msg=what)

    def test_seed_editor_circler_and_morpher_source_survive_a_restart(self):
        t = self.start()
        t.key("2", delay_ms=300)
        self.plugin(t, 6)  # Fractaliser
        self.click_at(t, "fractaliser", "_Edit")
        self.plugin(t, 11)  # Circler: Points 4, Apply on the seed editor's curve
        x, y = layout_position("circler", "_Points")
        t.enter_field(x + FONT.width("Points") + 5 + 15 + 14, y, "36", "4")
        self.click_at(t, "circler", "_Apply")
        self.plugin(t, 6)
        self.click_at(t, "fractaliser", "_Edit")  # now "Go back"
        self.plugin(t, 11)
        self.click_at(t, "circler", "_Apply")  # the voice's waveform this time
        self.plugin(t, 7)  # Morpher
        self.click_at(t, "morpher", "_Get")
        lines = self.quit(t)

        self.assertCircle(t.read_user("seed.crv"), "the seed")
        self.assertIn("+++ saved curve into: seed.crv +++", lines)
        self.assertCircle(t.read_user("waveform1.crv"), "Go back returned to the waveform")
        self.assertCircle(t.read_user("morph_source.crv"), "the morpher's source")
        points = int(t.read_user("p_Morpher").split()[1])
        self.assertGreaterEqual(points, 100, "at least what Points asked")
        self.assertEqual(t.read_user("morph_target.crv").splitlines()[0], "name morph_target")
        for name, records in (("d_fractaliser", 10), ("d_morpher", 12)):
            self.assertEqual(len(t.read_user(name).splitlines()), records, name)

        saved = {f: t.read_user(f) for f in ("seed.crv", "morph_source.crv", "morph_target.crv")}
        self.start(t)
        for f in saved:
            self.assertLogHas(t, "+++ loaded curve from: %s +++" % f)
        self.quit(t)
        for f, text in saved.items():
            self.assertEqual(t.read_user(f), text, "%s as it was read" % f)

    def test_warper_edits_its_transfer_curves_and_keeps_the_name(self):
        t = self.start()
        t.key("2", delay_ms=300)
        name = t.read_user("waveform1.crv").splitlines()[0]
        self.plugin(t, 2)  # XY Warper
        self.click_at(t, "warper", "_Edit")
        t.key("1", delay_ms=300)  # the instrument: "Go back" is "Edit" again
        t.key("2", delay_ms=300)
        self.click_at(t, "warper", "_Edit")
        self.plugin(t, 4)  # Lissajous, applied with r to the picked transfer curve, x
        t.key("r", delay_ms=300)
        self.plugin(t, 2)
        self.click_at(t, "warper", "_Edit")  # "Go back"
        self.click_at(t, "warper", "_Apply")
        self.quit(t)

        self.assertEqual(t.read_user("warpx.crv").splitlines()[0], "name lissajous_3_2")
        self.assertEqual(t.read_user("warpy.crv").splitlines()[:2], ["name warpy", "num_vertices 2"])
        self.assertEqual(t.read_user("waveform1.crv").splitlines()[0], name, "the warped curve keeps its name")
        self.assertEqual(t.read_user("waveform1.crv").splitlines()[-1], "shapeform 1")
        self.assertEqual(len(t.read_user("d_warper").splitlines()), 3)
        self.assertFalse(os.path.exists(t.path("user", "p_XY Warper")))

        saved = {f: t.read_user(f) for f in ("warpx.crv", "warpy.crv")}
        self.start(t)
        self.quit(t)
        for f, text in saved.items():
            self.assertEqual(t.read_user(f), text, f)


if __name__ == "__main__":
    harness.main()
