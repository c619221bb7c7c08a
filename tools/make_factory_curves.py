#!/usr/bin/env python3
"""Writes the shipped curve libraries, the curves of the editors laid side by side (the voice's
and the drones' AM and FM, the delays' and the compressors' curves, the morse-code building
blocks), the settings files of the editors that show them and the oscilloscope's views into
factory/:

    python3 tools/make_factory_curves.py factory

Each preset is a short list of vertices; smooth ones get Catmull-Rom handles (a sixth of the chord
between the neighbours), the others are straight segments whose handles lie a third of the way
along them. No handle sits on its vertex and no two curves of one editor share a vertex but where
they must (the modulators' patterns all start and end at 0, so that switching one on never jumps):
a press on a vertex then takes that vertex, never the picker. The output is the .crv text the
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
        if not smooth:
            # straight segments: the handles a third of the way along each one
            for i in range(n - 1):
                (x0, y0), (x1, y1) = self.vertices[i], self.vertices[i + 1]
                self.right[i] = (x0 + (x1 - x0) / 3.0, y0 + (y1 - y0) / 3.0)
                self.left[i + 1] = (x1 - (x1 - x0) / 3.0, y1 - (y1 - y0) / 3.0)
        elif n > 2:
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

    @staticmethod
    def explicit(name, rows, colour, roughness=0.001):
        """A curve from rows of vertex, left handle and right handle, as they are."""
        c = Curve(name, [r[0] for r in rows], smooth=True, colour=colour, roughness=roughness)
        c.left, c.right = [tuple(r[1]) for r in rows], [tuple(r[2]) for r in rows]
        return c

    def moved(self, dx, dy):
        """The same curve dx, dy away."""
        c = Curve(self.name, [], colour=self.colour, roughness=self.roughness)
        c.vertices, c.left, c.right = ([(x + dx, y + dy) for x, y in ps] for ps in (self.vertices, self.left, self.right))
        return c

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
    """Pieces of a gate, as long as Morse timing says (a dot one unit, a dash three; spaces one,
    three and seven), each shut at both ends. The generator joins each piece by its first vertex,
    wherever it lies, so the pieces are laid out apart in their editor: the dot and the dash side
    by side above the inner and the letter space, the word space along the bottom."""
    ramp = 0.05
    return {
        "dot.crv": Curve("dot", [(0, 0), (ramp, 1), (1 - ramp, 1), (1, 0)], colour=YELLOW).moved(0, 2),
        "dash.crv": Curve("dash", [(0, 0), (ramp, 1), (3 - ramp, 1), (3, 0)], colour=ORANGE).moved(2, 2),
        "inner.crv": Curve("inner_space", [(0, 0), (1, 0)], colour=GREEN).moved(0, 1),
        "letter.crv": Curve("letter_space", [(0, 0), (3, 0)], colour=BLUE).moved(2, 1),
        "word.crv": Curve("word_space", [(0, 0), (7, 0)], colour=(1, 0.55, 0.55)),
    }


# The factory sine of the modulators: five vertices, handles fitted to sin(2 pi x).
SINE = [((0, 0), (0, 0), (0.083, 0.521504)), ((0.25, 1), (0.16, 1), (0.34, 1)),
        ((0.5, 0), (0.417, 0.521504), (0.583, -0.521504)), ((0.75, -1), (0.66, -1), (0.84, -1)),
        ((1, 0), (0.917, -0.521504), (1, 0))]
# The FM's sine comes later in the beat (peaks at 0.3 and 0.8), so that its vertices lie apart
# from the AM's in the editor both share; only the two ends, at 0, coincide.
LATE_SINE = [((0, 0), (0, 0), (0.06, 0.48)), ((0.3, 1), (0.2, 1), (0.4, 1)),
             ((0.55, 0), (0.49, 0.72), (0.61, -0.72)), ((0.8, -1), (0.72, -1), (0.88, -1)),
             ((1, 0), (0.94, -0.48), (1, 0))]


def level(name, y, colour):
    """A delay curve: the same value all along the line."""
    return Curve.explicit(name, [((0, y), (0, y), (1 / 3.0, y)), ((1, y), (2 / 3.0, y), (1, y))], colour)


# The compressors' transfer curves. The left one passes up to 0.6 as it is and holds anything
# louder under 0.95 (flat from 2 on); the right one maps every sample to within 0.006 of it, but
# with its vertices elsewhere (the identity up to 0.5, the end at 2.2), so that each can be seen
# and taken in the editor they share. Its handle lengths (0.21 along the identity, 1.32 back from
# the end) were searched on a grid for the least largest difference; check_compressors holds it.
COML = [((-2, -0.95), (-2, -0.95), (-1.4, -0.95)), ((-0.6, -0.6), (-0.8, -0.8), (-0.2, -0.2)),
        ((0.6, 0.6), (0.2, 0.2), (0.8, 0.8)), ((2, 0.95), (1.4, 0.95), (2, 0.95))]
_K, _E, _A, _B = 0.5, 2.2, 0.21 / math.sqrt(2), 1.32
COMR = [((-_E, -0.95), (-_E, -0.95), (-_E + _B, -0.95)), ((-_K, -_K), (-_K - _A, -_K - _A), (-_K / 3, -_K / 3)),
        ((_K, _K), (_K / 3, _K / 3), (_K + _A, _K + _A)), ((_E, 0.95), (_E - _B, 0.95), (_E, 0.95))]


def bezier_points(rows, steps=400):
    """The points of a curve's segments, in order."""
    pts = []
    for (v0, _, r0), (v1, l1, _) in zip(rows, rows[1:]):
        for i in range(steps + 1):
            t = i / float(steps)
            u = 1 - t
            pts.append(tuple(u ** 3 * v0[k] + 3 * u * u * t * r0[k] + 3 * u * t * t * l1[k] + t ** 3 * v1[k]
                             for k in (0, 1)))
    return pts


def transfer(pts, x):
    """y at x along the points, held beyond their ends, as the compressor maps a sample."""
    if x <= pts[0][0]:
        return pts[0][1]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0) if x1 > x0 else y1
    return pts[-1][1]


def check_compressors():
    left, right = bezier_points(COML), bezier_points(COMR)
    worst = max(abs(transfer(left, x) - transfer(right, x)) for x in (k / 100.0 - 2.6 for k in range(521)))
    assert worst < 0.006, "the compressors' curves differ by %g" % worst


def editor_curves():
    check_compressors()
    return {
        "am.crv": Curve.explicit("am", SINE, (1, 0.55, 0.55)),
        "fm.crv": Curve.explicit("fm", LATE_SINE, (0.55, 1, 1)),
        "dam.crv": Curve.explicit("drone-am", SINE, (0.55, 1, 0.55)),
        "dfm.crv": Curve.explicit("drone-fm", LATE_SINE, (0.55, 0.8, 1)),
        # the right echo starts softer and rings longer than the left: four lines apart
        "feedback-l.crv": level("feedback-l", 0.5, (0.4, 0.8, 1)),
        "volume-l.crv": level("volume-l", 0.3, (1, 0.6, 0.3)),
        "feedback-r.crv": level("feedback-r", 0.6, (0.55, 0.55, 1)),
        "volume-r.crv": level("volume-r", 0.2, (1, 0.4, 0.6)),
        "coml.crv": Curve.explicit("coml", COML, (0.9, 0.9, 0.3)),
        "comr.crv": Curve.explicit("comr", COMR, (0.3, 0.9, 0.9)),
    }


# The editors' settings files: name, view window (window units), window chunk, object chunk,
# labels (text, x, y, type: 0 a horizontal guide, 1 a vertical one), whether the editor edits a
# waveform. The view is fitted to the window's aspect about its vertical middle on entry.
GREY = (0.5, 0.5, 0.5)
AMPLITUDE = [("0", 0, 0, 0), ("1", 0, 1, 0), ("-1", 0, -1, 0)]
BEATS = [("beat", 0, 0, 1), ("beat", 1, 0, 1)]
PHASES = [("0", 0, 0, 1), ("1", 1, 0, 1)]
EDITORS = [
    ("waveform1.ed", "voice-waveform", (-20, -90, 220, 90), (10, 10), (0.05, 0.125), AMPLITUDE + PHASES, 1),
    ("modulation.ed", "voice-am-fm", (-20, -90, 220, 90), (10, 10), (0.05, 0.125), AMPLITUDE + BEATS, 0),
    ("gater.ed", "gater", (-20, -40, 220, 140), (10, 10), (0.05, 0.1),
     [("open", 0, 1, 0), ("shut", 0, 0, 0)] + BEATS, 0),
    ("octave-shift.ed", "octave-shift", (-20, 60, 220, 240), (10, 10), (0.05, 0.1),
     [("key", 0, 1, 0), ("octave", 0, 2, 0), ("start", 0, 0, 1), ("end", 1, 0, 1)], 0),
    ("drone.ed", "drone-waveform", (-20, -90, 220, 90), (10, 10), (0.05, 0.125), AMPLITUDE + PHASES, 1),
    ("drone-modulation.ed", "drone-am-fm", (-20, -90, 220, 90), (10, 10), (0.05, 0.125), AMPLITUDE + BEATS, 0),
    # 150 window units to one in y: the four delay curves a tenth apart lie 50 pixels apart
    ("delay.ed", "delays", (-20, -15, 220, 165), (10, 15), (0.05, 0.1),
     [("0", 0, 0, 0), ("1", 0, 1, 0), ("start", 0, 0, 1), ("end", 1, 0, 1)], 0),
    # wide enough for the right compressor's ends at 2.2
    ("compressor.ed", "compressor", (-240, -120, 240, 120), (10, 10), (0.1, 0.1), [], 0),
    # over the five building blocks as morse_blocks lays them out
    ("morse-code.ed", "morse-code", (-50, -150, 750, 450), (10, 10), (0.1, 0.1),
     [("dot-and-dash", 0, 2, 0), ("inner-and-letter", 0, 1, 0), ("word", 0, 0, 0)], 0),
    ("font.ed", "font-editor", (-20, -30, 140, 130), (10, 10), (1, 1), [], 0),
]


def scope_views():
    """The oscilloscope's view of each of the four instruments (scope.osc): in the factory window
    (800 by 600), between the console's lines at the top and the microtonal keyboard's note
    names, its min and max texts clear of the names, shown with Pause."""
    view = "left 40\nbase 490\nheight 40\nnum_samples 256\nvisible 0\nfolded 0\n"
    return view * 4


def editor_settings(name, window, win_chunk, obj_chunk, labels, waveform, sustain=0):
    """An editor's settings file (the instruments' generators write theirs with it too): its screen
    name, its view (window units, a grid chunk of win_chunk window units to obj_chunk object
    units), its labels (text, x, y in object units, kind 0 a row, 1 a column) and its options."""
    snap = 3 if name == "font-editor" else 0
    carry = 0 if name == "font-editor" else 1
    out = ["editor " + name, "window " + " ".join(num(v) for v in window),
           "win_chunk %d %d" % win_chunk, "obj_chunk " + " ".join(num(v) for v in obj_chunk),
           "snap %d" % snap, "win_resolution 5", "carry_tangents %d" % carry, "mirror_tangents %d" % carry,
           "sine_enabled 0", "label_vertex 0", "num_labels %d" % len(labels)]
    for text, x, y, kind in labels:
        out.append("%s %s %s %s %d" % (text, num(x), num(y), " ".join(num(c) for c in GREY), kind))
    out += ["fft_enabled 0", "samples_enabled 0", "hz 440", "nperiods 3", "is_waveform_editor %d" % waveform,
            "draw_curve_only 0", "sustain_editing %d" % sustain]
    return "\n".join(out) + "\n"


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
    for name, c in list(morse_blocks().items()) + list(editor_curves().items()):
        files[name] = c.text()
    for f, *view in EDITORS:
        files[f] = editor_settings(*view)
    files["scope.osc"] = scope_views()
    files["i8n_morse_code"] = "num_codes %d\n" % len(MORSE) + "".join("%s %s\n" % e for e in MORSE)
    for name, text in files.items():
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "factory")
