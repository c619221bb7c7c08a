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
- sine_levels: the sine mixer's harmonic bars (32, the first up), placed with its panel;
- the curves and editors of the plug-ins that keep curves of their own: the fractaliser's seed
  (seed.crv, the first of seed.lib, and seed.ed), the morpher's source and target (a sine and a
  triangle period) and the XY warper's transfer curves (warpx.crv and warpy.crv, both y = x from
  (-1, -1) to (1, 1), which changes nothing, and warp.ed over -1..1).

Countries starts on Italy: its id is Italy's place among the sorted names of factory/country/index.

Output is deterministic text, so running this again gives the same bytes."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_factory_curves import GREEN, Curve, num, sampled, seeds  # noqa: E402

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
    # the country and area lists, the step and the typed name, a row each
    d["d_countries"] = layout(base_records() + [("_Country_=", X, FIRST - 32), ("_Area_=", X, FIRST - 60),
                                                ("_Step", X, FIRST - 88), ("_Country?", X, FIRST - 116)])
    # the type, the value and the three spinners, then the cells, the colour's sliders and the
    # row of buttons that change the cells
    cells_y = FIRST - 32 - 6 * 28 - 72
    d["d_number"] = layout(base_records() + spinners(["Bits of char", "Value", "1 =", "0 =", "Scale", "Make shapeform"],
                                                     FIRST - 32)
                           + [("bit_display", X, cells_y), ("red", X, cells_y - 20), ("green", X, cells_y - 36),
                              ("blue", X, cells_y - 52), ("_Flip", X, cells_y - 84), ("_<<", X + 50, cells_y - 84),
                              ("_>>", X + 90, cells_y - 84), ("_Rotate", X + 130, cells_y - 84)])
    # Threshold; the seed beside its arrows, name, Edit and Flip; Scale under it
    seed_y = FIRST - 32 - 14 - 96
    d["d_fractaliser"] = layout(base_records() + [("_Threshold", X, FIRST - 32), ("seed_display", X, seed_y),
                                                  ("left", X + 110, seed_y + 60), ("right", X + 126, seed_y + 60),
                                                  ("_Seed", X + 146, seed_y + 56), ("_Edit", X + 110, seed_y + 24),
                                                  ("_Flip", X + 170, seed_y + 24), ("_Scale", X, seed_y - 32)])
    # From: and To: over their curves and Get buttons, the amount, Points and the two starts
    shown_y = FIRST - 32 - 8 - 64
    d["d_morpher"] = layout(base_records() + [("_From:", X, FIRST - 32), ("_To:", X + 100, FIRST - 32),
                                              ("source_display", X, shown_y), ("target_display", X + 100, shown_y),
                                              ("_Get", X, shown_y - 28), ("_Get", X + 100, shown_y - 28),
                                              ("amount", X, shown_y - 48), ("_Points", X, shown_y - 80),
                                              ("source_start", X, shown_y - 104), ("target_start", X, shown_y - 120)])
    d["d_warper"] = layout(base_records() + [("_Edit", X, FIRST - 32)])
    return d, bars_y


def country_id(name):
    """The place of the country among the index's names as the program sorts them."""
    index = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "factory", "country", "index")
    with open(index, encoding="ascii") as f:
        names = f.read().split()[1:]
    return sorted(names, key=lambda n: n.encode()).index(name)


def params():
    return {
        "p_Countries": "id %d\narea_id 0\nstep 1\n" % country_id("Italy"),
        "p_Number": "type 0\ncolor 128 128 255\ndouble 2.71828\nfloat 3.14159\nint 1729\nshort 666\nchar A\n"
                    "0_equals 0.1\n1_equals 1\nscale 1\nmake_shapeform 1\nwrap 0\n",
        "p_Fractaliser": "threshold 0.1\n",
        "p_Morpher": "num_points 100\n",
        "p_Lissajous": "x_speed 3\ny_speed 2\nnum_points 360\n",
        "p_Superformula": "m 5\nn1 1\nn2 1\nn3 1\nnum_points 360\n",
        "p_Starrer": "steps 3\n",
        "p_Circler": "radius 1\nphase 0\nnum_points 36\n",
        "p_Rose_Milker": "N 5\nD 3\nnum_points 360\nend_angle 1080\n",
        "p_Spiraler": "radius 1\nturns 3\nnum_points 200\n",
        "p_Sine_Mixer": "num_points 100 make_shapeform 0 type 0\n",
    }


def editor_settings(name, ylo, yhi, xlo=-20, xhi=220):
    """A curve editor over one period, x 0 to 1 (window units 200 a unit across, 80 up)."""
    labels = ["0 0 0 0.5 0.5 0.5 0", "1 0 1 0.5 0.5 0.5 0", "0 0 0 0.5 0.5 0.5 1", "1 1 0 0.5 0.5 0.5 1"]
    if ylo < 0:
        labels.append("-1 0 -1 0.5 0.5 0.5 0")
    lines = ["editor " + name, "window %d %d %d %d" % (xlo, ylo, xhi, yhi), "win_chunk 10 10", "obj_chunk 0.05 0.125",
             "snap 0", "win_resolution 5", "carry_tangents 1", "mirror_tangents 1", "sine_enabled 0",
             "label_vertex 0", "num_labels %d" % len(labels)] + labels + [
             "fft_enabled 0", "samples_enabled 0", "hz 440", "nperiods 3", "is_waveform_editor 0",
             "draw_curve_only 0", "sustain_editing 0"]
    return "\n".join(lines) + "\n"


def drawn_functions():
    """The choosers' curves and editors: a sine and a cosine period for each, a five-petalled
    radius for the circler and a rising one for the spiraler."""
    files = {}
    for owner, radius in (("circler", "flower"), ("spiraler", "ramp"), ("rose_milker", None), ("sine_mixer", None)):
        files[owner + "_sin.crv"] = sampled(owner + "_sin", lambda x: math.sin(TWO_PI * x), 16, ORANGE).text()
        files[owner + "_sin.ed"] = editor_settings(owner.replace("_", "-") + "-sin", -90, 90)
        if owner == "sine_mixer":
            continue
        files[owner + "_cos.crv"] = sampled(owner + "_cos", lambda x: math.cos(TWO_PI * x), 16, ORANGE).text()
        files[owner + "_cos.ed"] = editor_settings(owner.replace("_", "-") + "-cos", -90, 90)
        files[owner + ".scr"] = "0 0 0"
        if radius == "flower":
            curve = sampled(owner + "_radius", lambda x: 0.75 + 0.25 * math.cos(5 * TWO_PI * x), 40, ORANGE)
        elif radius == "ramp":
            curve = Curve(owner + "_radius", [(0, 0), (1, 1)], colour=ORANGE)
        else:
            continue
        files[owner + "_radius.crv"] = curve.text()
        files[owner + "_radius.ed"] = editor_settings(owner.replace("_", "-") + "-radius", -20, 100)
    return files


def own_curves():
    """The seed, the morpher's two curves and the warper's transfer curves, with their editors."""
    seed = seeds()[0]
    identity = [(-1, -1), (1, 1)]
    return {
        "seed.crv": seed.text(),
        "seed.ed": editor_settings("seed", -40, 60),
        "morph_source.crv": sampled("morph_source", lambda x: math.sin(TWO_PI * x), 8, GREEN).text(),
        "morph_target.crv": Curve("morph_target", [(0, 0), (0.25, 1), (0.75, -1), (1, 0)], colour=GREEN).text(),
        "warpx.crv": Curve("warpx", identity, colour=ORANGE).text(),
        "warpy.crv": Curve("warpy", identity, colour=(0.3, 0.6, 1)).text(),
        "warp.ed": editor_settings("warp", -90, 90, -220, 220),
    }


def sine_levels(x, y):
    values = " ".join(["1"] + ["0"] * 31)
    return ("num_levels 32\nlower_corner %d %d\nelement_width 8\nheight 100\ncolor 1 0.6 0.3 0.9\neditable 1\n"
            "saveable 1\nsavings 32 %s \n" % (x, y, values))


def main(folder):
    d, bars_y = layouts()
    files = dict(d)
    files.update(params())
    files.update(drawn_functions())
    files.update(own_curves())
    files["sine_levels"] = sine_levels(X, bars_y)
    for name, text in sorted(files.items()):
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "factory")
