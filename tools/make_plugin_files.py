#!/usr/bin/env python3
"""Writes the curve generators' shipped files into factory/:

    python3 tools/make_plugin_files.py factory

- p_<title>: each plug-in's parameters, one "key value" line each (the sine mixer's on one line);
- d_<word> and d_plugin_browser: the positions of the controls ("name x y" in window pixels, y
  up), laid out for the default window of 800 by 600: the browser's title at the top right and
  every plug-in's panel under it, since all of them hang from the title and move with it;
- the sin/cos/radius choosers' drawn curves (<owner>_sin.crv, _cos.crv, _radius.crv), their
  editors' settings (.ed) and their choice files (.scr, every row standard), and the sine mixer's
  custom sine with its editor;
- sine_levels: the sine mixer's harmonic bars (32, the first up), placed with its panel.

Output is deterministic text, so running this again gives the same bytes."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_factory_curves import Curve, num, sampled  # noqa: E402

TWO_PI = 2 * math.pi
LINE = 24  # a text line: the font's line height and line spacing

# The browser: the title at (X, TOP); the plug-ins' first line one text line under it.
X, TOP = 520, 560
FIRST = TOP - 30
ORANGE = (1, 0.6, 0.3)


def layout(records):
    return "".join("%s %d %d\n" % r for r in records)


def base_records(y=FIRST):
    """Auto apply and Apply, the first two controls of every plug-in."""
    return [("_Auto_apply", X, y), ("_Apply", X + 130, y)]


def spinners(names, y):
    return [("_" + n.replace(" ", "_"), X, y - i * 28) for i, n in enumerate(names)]


def layouts():
    d = {}
    d["d_plugin_browser"] = layout([("title", X, TOP), ("bottom", X - 16, TOP + 5), ("plugin_list_button", X - 30, TOP + 6),
                                    ("plugin_list", X, TOP - 12 * LINE - 12)])
    d["d_lissajous"] = layout(base_records() + spinners(["X Speed", "Y Speed", "Points"], FIRST - 32))
    d["d_superformula"] = layout(base_records() + spinners(["m", "n1", "n2", "n3", "Points"], FIRST - 32))
    d["d_starrer"] = layout(base_records() + spinners(["Steps"], FIRST - 32))
    # the chooser's rows stand one, two and three lines under Auto apply; the spinners below them
    d["d_circler"] = layout(base_records() + spinners(["Radius", "Phase", "Points"], FIRST - 4 * LINE - 8)
                            + [("sin_cos_radius", X, FIRST)])
    d["d_spiraler"] = layout(base_records() + spinners(["Radius", "Turns", "Points"], FIRST - 4 * LINE - 8)
                             + [("sin_cos_radius", X, FIRST)])
    d["d_rose_milker"] = layout(base_records() + spinners(["N", "D", "Points", "End angle"], FIRST - 3 * LINE - 8)
                                + [("sin_cos_radius", X, FIRST)])
    # the sine mixer: the bars, then Points and Make Shapeform beside the chooser under them
    bars_y = FIRST - 32 - 100
    d["d_sine_mixer"] = layout(base_records() + [("sine_levels", X, bars_y), ("_Points", X, bars_y - 3 * LINE - 8),
                                                 ("_Make_Shapeform", X, bars_y - 4 * LINE - 16),
                                                 ("_Standard_sin", X, bars_y - 2 * LINE), ("_Edit", X + 150, bars_y - 2 * LINE)])
    return d, bars_y


def params():
    return {
        "p_Lissajous": "x_speed 3\ny_speed 2\nnum_points 360\n",
        "p_Superformula": "m 5\nn1 1\nn2 1\nn3 1\nnum_points 360\n",
        "p_Starrer": "steps 3\n",
        "p_Circler": "radius 1\nphase 0\nnum_points 36\n",
        "p_Rose_Milker": "N 5\nD 3\nnum_points 360\nend_angle 1080\n",
        "p_Spiraler": "radius 1\nturns 3\nnum_points 200\n",
        "p_Sine_Mixer": "num_points 100 make_shapeform 0 type 0\n",
    }


def editor_settings(name, ylo, yhi):
    """A curve editor over one period, x 0 to 1 (window units 200 a unit across, 80 up)."""
    labels = ["0 0 0 0.5 0.5 0.5 0", "1 0 1 0.5 0.5 0.5 0", "0 0 0 0.5 0.5 0.5 1", "1 1 0 0.5 0.5 0.5 1"]
    if ylo < 0:
        labels.append("-1 0 -1 0.5 0.5 0.5 0")
    lines = ["editor " + name, "window -20 %d 220 %d" % (ylo, yhi), "win_chunk 10 10", "obj_chunk 0.05 0.125",
             "snap 0", "win_resolution 5", "carry_tangents 1", "mirror_tangents 1", "sine_enabled 0",
             "label_vertex 0", "num_labels %d" % len(labels)] + labels + [
             "fft_enabled 0", "samples_enabled 0", "hz 440", "nperiods 3", "is_waveform_editor 0",
             "draw_curve_only 0", "sustain_editing 0"]
    return "\n".join(lines) + "\n"


def drawn_functions():
    """The choosers' curves and editors: a sine and a cosine period for each, a five-petalled
    radius for the circler and a rising one for the spiraler."""
    files = {}
    yellow = (1, 0.6, 0.3)
    for owner, radius in (("circler", "flower"), ("spiraler", "ramp"), ("rose_milker", None), ("sine_mixer", None)):
        files[owner + "_sin.crv"] = sampled(owner + "_sin", lambda x: math.sin(TWO_PI * x), 16, yellow).text()
        files[owner + "_sin.ed"] = editor_settings(owner.replace("_", "-") + "-sin", -90, 90)
        if owner == "sine_mixer":
            continue
        files[owner + "_cos.crv"] = sampled(owner + "_cos", lambda x: math.cos(TWO_PI * x), 16, yellow).text()
        files[owner + "_cos.ed"] = editor_settings(owner.replace("_", "-") + "-cos", -90, 90)
        files[owner + ".scr"] = "0 0 0"
        if radius == "flower":
            curve = sampled(owner + "_radius", lambda x: 0.75 + 0.25 * math.cos(5 * TWO_PI * x), 40, yellow)
        elif radius == "ramp":
            curve = Curve(owner + "_radius", [(0, 0), (1, 1)], colour=yellow)
        else:
            continue
        files[owner + "_radius.crv"] = curve.text()
        files[owner + "_radius.ed"] = editor_settings(owner.replace("_", "-") + "-radius", -20, 100)
    return files


def sine_levels(x, y):
    values = " ".join(["1"] + ["0"] * 31)
    return ("num_levels 32\nlower_corner %d %d\nelement_width 8\nheight 100\ncolor 1 0.6 0.3 0.9\neditable 1\n"
            "saveable 1\nsavings 32 %s \n" % (x, y, values))


def main(folder):
    d, bars_y = layouts()
    files = dict(d)
    files.update(params())
    files.update(drawn_functions())
    files["sine_levels"] = sine_levels(X, bars_y)
    for name, text in sorted(files.items()):
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "factory")
