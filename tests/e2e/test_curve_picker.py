"""The curve picker opens inside the window wherever the press was: in the gater's editor of an
800 by 600 window, a gater whose four vertices sit just inside the window's corners with their
handles folded onto them (so each press there asks), a press on each corner pixel opens the
dialog with its red "Cancel" and green "Pick" whole on screen; Cancel and ESC close it, and
Pick, clicked where it was found, takes the candidate shown, which the next press drags."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
from test_curve_editor import newest_console_line

W, H = 800, 600
# The factory gater.ed shows window units -20 .. 220 in x (200 to an object unit) and, fitted to
# 800 by 600 about y 50, -40 .. 140 (100 to an object unit): each corner vertex lies 6 window
# units (20 pixels) in from both edges of its corner, within the handle distance of the corner.
CORNERS = {  # vertex index: (object point, the corner's window pixel from the top-left)
    0: ((-0.07, -0.34), (0, H - 1)),
    1: ((-0.07, 1.34), (0, 0)),
    2: ((1.07, 1.34), (W - 1, 0)),
    3: ((1.07, -0.34), (W - 1, H - 1)),
}


def folded_gater():
    lines = ["name gater", "num_vertices 4"]
    for i in range(4):
        x, y = CORNERS[i][0]
        for key in ("vertex", "left_tangent", "right_tangent"):
            lines.append("%s_%d %g %g" % (key, i, x, y))
    lines += ["curve_roughness 0.001", "color 1 1 0.55", "shapeform 0"]
    return "\n".join(lines) + "\n"


def red(p):
    return p[0] > 200 and p[1] < 60 and p[2] < 60


def green(p):
    return p[1] > 200 and p[0] < 60 and p[2] < 60


class CurvePicker(harness.TirrelTestCase):
    def buttons(self, t):
        """The window pixels (x, y from the top-left) of the middles of "Cancel" (red text) and of
        "Pick" (green text in the same rows, left of it), once both are drawn; None until then.
        Either one cut by the window's edge counts as not drawn."""
        shot = t.screenshot("picker")
        x0, y0, _, _ = t.geometry()
        cancel = shot.columns(x0, y0, W, H, red)
        if len(cancel) != 1:
            return None
        first, last, top, bottom = cancel[0]
        if first <= x0 + 1 or last >= x0 + W - 2 or top <= y0 + 1 or bottom >= y0 + H - 2:
            return None
        pick = [r for r in shot.columns(max(x0, first - 70), top, first - max(x0, first - 70) - 4,
                                        bottom - top + 1, green)
                if r[1] - r[0] >= 15 and r[0] > x0 + 1]
        if not pick:
            return None
        p = pick[-1]
        return ((first + last) // 2 - x0, (top + bottom) // 2 - y0), ((p[0] + p[1]) // 2 - x0, (top + bottom) // 2 - y0)

    def test_the_dialog_opens_whole_on_screen_at_every_corner(self):
        t = self.session(audio=True, screen="1024x768x24")
        t.write_user("window", harness.window_file(W, H))
        t.write_user("gater.crv", folded_gater())
        t.enable_tcl()
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        t.key("4", delay_ms=300)
        harness.wait_until(lambda: t.window_lit() > 1000, what="the gater's editor drawn")
        self.assertEqual(t.tcl("set-bpm gr 0"), "")  # the gater's read position held still
        for vertex, close in ((1, "Cancel"), (3, "Escape"), (0, "Cancel"), (2, "Pick")):
            corner = CORNERS[vertex][1]
            t.click(x=corner[0], y=corner[1])
            found = harness.wait_until(lambda: self.buttons(t), what="Pick and Cancel on screen at %s" % (corner,))
            cancel, pick = found
            self.assertLess(pick[0], cancel[0])
            if close == "Escape":
                t.key("Escape", delay_ms=300)
            else:
                shown = newest_console_line(t)
                t.click(x=(cancel if close == "Cancel" else pick)[0], y=cancel[1])
                if close == "Pick":
                    harness.wait_until(lambda: newest_console_line(t) != shown, what="the choice printed")
            harness.wait_until(lambda: not self.buttons(t), what="%s closing the picker" % close)
        # the choice is the candidate shown first, vertex 2 itself: the next press drags it
        t.mouse_down()
        time.sleep(0.2)
        for x, y in ((600, 200), (500, 250), (W // 2, H // 2)):
            t.mousemove(x, y)
            time.sleep(0.1)
        t.mouse_up()
        time.sleep(0.3)
        t.close_window()
        self.assertEqual(t.wait_exit(), 0)
        vertices = [[float(v) for v in l.split()[1:]] for l in t.read_user("gater.crv").splitlines()
                    if l.startswith("vertex_")]
        self.assertAlmostEqual(vertices[2][0], 0.5, delta=0.02)
        self.assertAlmostEqual(vertices[2][1], 0.5, delta=0.02)
        for i in (0, 1, 3):
            self.assertEqual(tuple(vertices[i]), CORNERS[i][0], "vertex %d stays in its corner" % i)


if __name__ == "__main__":
    harness.main()
