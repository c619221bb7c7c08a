#!/usr/bin/env python3
"""Writes the shipped curve libraries and the morse-code building blocks into factory/:

    python3 tools/make_factory_curves.py factory

Each preset is a short list of vertices; smooth ones get Catmull-Rom handles (a sixth of the chord
between the neighbours), the others sit on their vertices. The output is the .crv text the
program reads, with six significant digits, so running this again gives the same bytes."""

import math
import os
import sys


def num(v):
    """A float as the program's streams write it: six significant digits, shortest form."""
    if abs(v) < 1e-9:
        v = 0.0
    s = "%.6g" % v
    if s == "-0":
        s = "0"
    return s


class Curve:
    def __init__(self, name, points, smooth=False, colour=(1, 1, 1), roughness=0.001):
        self.name, self.colour, self.roughness = name, colour, roughness
        self.vertices = [tuple(p) for p in points]
        n = len(self.vertices)
        self.left, self.right = list(self.vertices), list(self.vertices)
        if smooth and n > 2:
            for i in range(1, n - 1):
                (x0, y0), (x1, y1), (x2, y2) = self.vertices[i - 1], self.vertices[i], self.vertices[i + 1]
                tx, ty = (x2 - x0) / 6.0, (y2 - y0) / 6.0
                self.left[i] = (x1 - tx, y1 - ty)
                self.right[i] = (x1 + tx, y1 + ty)
            # each end's handle halfway to its neighbour's near handle
            (x0, y0), (lx, ly) = self.vertices[0], self.left[1]
            self.right[0] = (x0 + (lx - x0) / 2.0, y0 + (ly - y0) / 2.0)
            (x1, y1), (rx, ry) = self.vertices[-1], self.right[-2]
            self.left[-1] = (x1 + (rx - x1) / 2.0, y1 + (ry - y1) / 2.0)

    def text(self):
        out = ["name " + self.name, "num_vertices %d" % len(self.vertices)]
        for i, (v, l, r) in enumerate(zip(self.vertices, self.left, self.right)):
            out.append("vertex_%d %s %s" % (i, num(v[0]), num(v[1])))
            out.append("left_tangent_%d %s %s" % (i, num(l[0]), num(l[1])))
            out.append("right_tangent_%d %s %s" % (i, num(r[0]), num(r[1])))
        out.append("curve_roughness " + num(self.roughness))
        out.append("color " + " ".join(num(c) for c in self.colour))
        out.append("shapeform 0")
        return "\n".join(out) + "\n"


def sampled(name, f, n, colour, lo=0.0, hi=1.0):
    """A smooth curve through n + 1 samples of f over lo..hi."""
    pts = [(lo + (hi - lo) * k / n, f(lo + (hi - lo) * k / n)) for k in range(n + 1)]
    return Curve(name, pts, smooth=True, colour=colour)


def library(curves, sustains=None):
    text = "num_curves %d\n" % len(curves)
    for i, c in enumerate(curves):
        text += c.text()
        if sustains is not None:
            text += "sustain %s\n" % num(sustains[i])
    return text


TWO_PI = 2 * math.pi
GREEN, YELLOW, ORANGE, BLUE = (0.55, 1, 0.55), (1, 1, 0.55), (0.992157, 0.388235, 0.223529), (0.55, 0.8, 1)


def waveforms():
    return [
        sampled("sine", lambda x: math.sin(TWO_PI * x), 8, GREEN),
        Curve("triangle", [(0, 0), (0.25, 1), (0.75, -1), (1, 0)], colour=GREEN),
        Curve("square", [(0, 0), (0.02, 1), (0.48, 1), (0.52, -1), (0.98, -1), (1, 0)], colour=GREEN),
        Curve("saw", [(0, 0), (0.48, 1), (0.52, -1), (1, 0)], colour=GREEN),
        Curve("pulse", [(0, 0), (0.02, 1), (0.23, 1), (0.27, -1), (0.98, -1), (1, 0)], colour=GREEN),
        sampled("organ", lambda x: (math.sin(TWO_PI * x) + 0.5 * math.sin(2 * TWO_PI * x)
                                    + 0.25 * math.sin(3 * TWO_PI * x)) / 1.3, 24, GREEN),
        sampled("hollow", lambda x: (math.sin(TWO_PI * x) + 0.6 * math.sin(3 * TWO_PI * x)) / 1.2, 24, GREEN),
    ]


def periodic(name, f):
    return [
        sampled(name, f, 8, YELLOW),
        Curve("triangle-" + name, [(k / 4.0, f(k / 4.0)) for k in range(5)], colour=YELLOW),
        sampled("squared-" + name, lambda x: math.copysign(f(x) ** 2, f(x)), 16, YELLOW),
    ]


def attacks():
    curves = [
        Curve("linear", [(0, 0), (1, 1)], colour=BLUE),
        sampled("soft", lambda x: math.sin(math.pi / 2 * x), 4, BLUE),
        Curve("pluck", [(0, 0), (0.05, 1), (0.4, 0.6), (1, 0.6)], colour=BLUE),
        Curve("swell", [(0, 0), (0.6, 0.3), (1, 1)], smooth=True, colour=BLUE),
    ]
    return curves, [1, 1, 0.4, 1]


def decays():
    return [
        Curve("linear", [(0, 1), (1, 0)], colour=BLUE),
        sampled("exponential", lambda x: (math.exp(-5 * x) - math.exp(-5)) / (1 - math.exp(-5)), 8, BLUE),
        sampled("slow", lambda x: math.cos(math.pi / 2 * x), 4, BLUE),
    ]


def octave_shifts():
    return [
        sampled("octave-up", lambda x: 2 ** x, 2, ORANGE),
        Curve("octave-up-straight", [(0, 1), (1, 2)], colour=ORANGE),
        sampled("octave-down", lambda x: 2 ** -x, 2, ORANGE),
        Curve("octave-up-late", [(0, 1), (0.7, 1.1), (1, 2)], smooth=True, colour=ORANGE),
    ]


def gate(name, spans):
    """A gater pattern open over each (start, end) of spans, with short ramps, shut elsewhere."""
    pts = [(0, 0)]
    ramp = 0.02
    for a, b in spans:
        pts += [(a, 0), (a + ramp, 1), (b - ramp, 1), (b, 0)]
    pts.append((1, 0))
    clean = []
    for p in pts:
        if not clean or p != clean[-1]:
            clean.append(p)
    return Curve(name, clean, colour=YELLOW)


def gater_patterns():
    return [
        gate("half", [(0, 0.5)]),
        gate("quarters", [(0, 0.2), (0.25, 0.45), (0.5, 0.7), (0.75, 0.95)]),
        gate("triplets", [(0, 0.25), (1 / 3.0, 0.58), (2 / 3.0, 0.92)]),
        gate("swing", [(0, 0.55), (0.67, 0.9)]),
        gate("offbeat", [(0.5, 0.95)]),
    ]


def velocities():
    """MIDI velocity (x, 0 to 127) to a volume factor (y)."""
    return [
        Curve("linear", [(0, 0), (127, 1)], colour=BLUE),
        sampled("soft", lambda x: (x / 127.0) ** 2, 4, BLUE, 0, 127),
        sampled("hard", lambda x: math.sqrt(x / 127.0), 8, BLUE, 0, 127),
    ]


def seeds():
    h = math.sqrt(3) / 6
    return [
        Curve("koch", [(0, 0), (1 / 3.0, 0), (0.5, h), (2 / 3.0, 0), (1, 0)], colour=GREEN),
        Curve("square-bump", [(0, 0), (1 / 3.0, 0), (1 / 3.0, 1 / 3.0), (2 / 3.0, 1 / 3.0), (2 / 3.0, 0), (1, 0)],
              colour=GREEN),
        Curve("zigzag", [(0, 0), (0.25, 0.25), (0.75, -0.25), (1, 0)], colour=GREEN),
    ]


def morse_blocks():
    """Pieces of a gate: each starts where the previous ended, at y 0, and is as long as Morse
    timing says (a dot one unit, a dash three; spaces one, three and seven)."""
    ramp = 0.05
    return {
        "dot.crv": Curve("dot", [(0, 0), (ramp, 1), (1 - ramp, 1), (1, 0)], colour=YELLOW),
        "dash.crv": Curve("dash", [(0, 0), (ramp, 1), (3 - ramp, 1), (3, 0)], colour=YELLOW),
        "inner.crv": Curve("inner_space", [(0, 0), (1, 0)], colour=GREEN),
        "letter.crv": Curve("letter_space", [(0, 0), (3, 0)], colour=GREEN),
        "word.crv": Curve("word_space", [(0, 0), (7, 0)], colour=GREEN),
    }


MORSE = [
    ("A", ".-"), ("B", "-..."), ("C", "-.-."), ("D", "-.."), ("E", "."), ("F", "..-."), ("G", "--."),
    ("H", "...."), ("I", ".."), ("J", ".---"), ("K", "-.-"), ("L", ".-.."), ("M", "--"), ("N", "-."),
    ("O", "---"), ("P", ".--."), ("Q", "--.-"), ("R", ".-."), ("S", "..."), ("T", "-"), ("U", "..-"),
    ("V", "...-"), ("W", ".--"), ("X", "-..-"), ("Y", "-.--"), ("Z", "--.."),
    ("0", "-----"), ("1", ".----"), ("2", "..---"), ("3", "...--"), ("4", "....-"), ("5", "....."),
    ("6", "-...."), ("7", "--..."), ("8", "---.."), ("9", "----."),
    (".", ".-.-.-"), (",", "--..--"), ("?", "..--.."), ("'", ".----."), ("!", "-.-.--"), ("/", "-..-."),
    ("(", "-.--."), (")", "-.--.-"), ("&", ".-..."), (":", "---..."), (";", "-.-.-."), ("=", "-...-"),
    ("+", ".-.-."), ("-", "-....-"), ("_", "..--.-"), ('"', ".-..-."), ("$", "...-..-"), ("@", ".--.-."),
]


def main(folder):
    files = {
        "waveforms.lib": library(waveforms()),
        "sin.lib": library(periodic("sin", lambda x: math.sin(TWO_PI * x))),
        "cos.lib": library(periodic("cos", lambda x: math.cos(TWO_PI * x))),
        "decay.lib": library(decays()),
        "octave-shift-patterns.lib": library(octave_shifts()),
        "gater-patterns.lib": library(gater_patterns()),
        "velocity.lib": library(velocities()),
        "seed.lib": library(seeds()),
    }
    a, s = attacks()
    files["attack.lib"] = library(a, s)
    for name, c in morse_blocks().items():
        files[name] = c.text()
    files["i8n_morse_code"] = "num_codes %d\n" % len(MORSE) + "".join("%s %s\n" % e for e in MORSE)
    for name, text in files.items():
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "factory")
