"""The curve commands in the running program, on the voice waveform editor: write-svg writes a
drawing that a standard XML parser reads, whose polyline runs along the waveform's Bezier curve;
write-hpgl writes pen moves over the plotter square with a pen change every so much path; the
commands answer their refusals; morse-code spells SOS onto the clipboard and Ctrl+v pastes it into
the waveform, which the quit saves."""

import math
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
from screen_1024 import WINDOW_FILE

SVG = "{http://www.w3.org/2000/svg}"


def bezier_points(crv_text, per_segment=400):
    """Points along the cubic segments of a .crv text (object units)."""
    values = {}
    for line in crv_text.splitlines():
        key, *rest = line.split()
        values[key] = [float(v) for v in rest] if key != "name" else rest
    n = int(values["num_vertices"][0])
    v = [values["vertex_%d" % i] for i in range(n)]
    lt = [values["left_tangent_%d" % i] for i in range(n)]
    rt = [values["right_tangent_%d" % i] for i in range(n)]
    pts = []
    for i in range(n - 1):
        p0, p1, p2, p3 = v[i], rt[i], lt[i + 1], v[i + 1]
        for k in range(per_segment + 1):
            s = k / per_segment
            a, b, c, d = (1 - s) ** 3, 3 * s * (1 - s) ** 2, 3 * s * s * (1 - s), s ** 3
            pts.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                        a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return pts


class CurveExport(harness.TirrelTestCase):
    def test_svg_hpgl_answers_and_a_pasted_morse_code(self):
        t = self.session(audio=True, screen="1280x800x24")
        t.write_user("window", WINDOW_FILE)
        t.enable_tcl()
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        self.assertEqual(t.tcl("curve-library next"), "not a curve editor")
        t.key("3", delay_ms=300)  # the AM and FM patterns: no library
        self.assertEqual(t.tcl("curve-library next"), "no curve library")
        t.key("2", delay_ms=300)
        harness.wait_until(lambda: t.window_lit() > 2000, what="the waveform editor drawn")

        # the SVG: the factory waveform1.ed shows window units -20 .. 220 by -90 .. 90 (200 and 80
        # window units per object unit), fitted to 1024 by 768
        self.assertEqual(t.tcl("write-svg"), "")
        svg = ET.parse(t.wait_file("user/waveform1.svg")).getroot()
        self.assertEqual(svg.tag, SVG + "svg")
        self.assertEqual((svg.get("width"), svg.get("height"), svg.get("viewBox")), ("240", "180", "-20 0 240 180"))
        line = svg.find(SVG + "polyline")
        points = [tuple(float(c) for c in p.split(",")) for p in line.get("points").split()]
        self.assertGreater(len(points), 20, "the sampled profile, not the vertices alone")
        on_curve = bezier_points(harness.factory_text("waveform1.crv"))
        for wx, wy in points:
            x, y = wx / 200.0, (90 - wy) / 80.0
            nearest = min(math.hypot(x - px, y - py) for px, py in on_curve)
            self.assertLess(nearest, 2e-3, "(%g, %g) lies on the waveform" % (x, y))
        self.assertEqual(points[0], (0, 90))
        self.assertEqual(points[-1], (200, 90))

        # the HPGL: moves over 0..100 with a pen every 10 units of path
        self.assertEqual(t.tcl("write-hpgl 100 10"), "")
        lines = open(t.wait_file("user/waveform1.hpgl")).read().splitlines()
        self.assertEqual(lines[:2], ["IN;", "PD;"])
        self.assertEqual(lines[-1], "PU;")
        moves = [tuple(float(v) for v in l[2:-1].split(",")) for l in lines if l.startswith("PR")]
        pens = [int(l[2:-1]) for l in lines if l.startswith("SP")]
        self.assertAlmostEqual(sum(m[0] for m in moves), 50, places=2)
        self.assertAlmostEqual(sum(m[1] for m in moves), 0, places=2)
        length = sum(math.hypot(*m) for m in moves)
        self.assertLessEqual(abs(len(pens) - int(length // 10)), 1, "a pen every 10 units of path")
        self.assertTrue(all(1 <= p <= 8 for p in pens))
        self.assertGreater(len(set(pens)), 1, "pens drawn at random")

        # refusals: answers, the usage line also in the console (and no file)
        os.remove(t.path("user/waveform1.hpgl"))
        for script in ("write-hpgl 0 10", "hpgl 100", "hpgl nan 10"):
            self.assertEqual(t.tcl(script), "write-hpgl <scale> <pen-switch-mag>")
        self.assertFalse(os.path.exists(t.path("user/waveform1.hpgl")))
        cases = [
            ("curve-value nosuch v 0 0 0", "curve nosuch not found"),
            ("curve-value waveform1 w 0 0 0", "bad target: must be v lt OR rt"),
            ("cv waveform1 v 9 0 0", "bad index: 9 (waveform1 has vertices 0 to 4)"),
            ("cv waveform1 v 1 nan 0", "bad x: nan (a number, or . to keep it)"),
            ("curve-library bogus", "bad sub-command. see help curve-library"),
            ("scale-curve inf 1", "bad scale: inf 1"),
            ("morse-code SOS inf", "bad length: inf"),
        ]
        for script, answer in cases:
            self.assertEqual(t.tcl(script), answer, script)

        # morse code onto the clipboard, pasted into the waveform
        self.assertEqual(t.tcl("morse-code SOS 4"), "morse code on copy curve. go paste!")
        t.key("ctrl+v", delay_ms=300)
        t.key("1", delay_ms=300)
        t.key("Escape", "Escape", delay_ms=100)
        self.assertEqual(t.wait_exit(), 0)
        wave = t.read_user("waveform1.crv").splitlines()
        self.assertEqual(wave[0], "name waveform1", "the paste keeps the waveform's name")
        # six dots and three dashes of 4 vertices, joined by eight spaces of 2, each join sharing one
        self.assertEqual(wave[1], "num_vertices 36")
        self.assertEqual(wave[2 + 35 * 3], "vertex_35 4 0")
        self.assertEqual(t.read_user("waveform1.ed").splitlines()[0], "editor voice-waveform")
        for block in ("dot.crv", "dash.crv", "inner.crv", "letter.crv", "word.crv"):
            self.assertEqual(t.read_user(block), harness.factory_text(block), block)


if __name__ == "__main__":
    harness.main()
