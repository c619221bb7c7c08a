#!/usr/bin/env python3
"""Writes the shipped tunings into factory/:

    python3 tools/make_tunings.py factory

Each is an intervals file NAME.tuning: "num_intervals 13", then the twelve notes of the octave
and the octave itself by the names every shipped scale uses (1 2b 2 3b 3 4 5b 5 6b 6 7b 7 8) with
their ratios above the tonic, seven significant digits. The ratios are computed here from the
tunings' definitions:

- just: five-limit just intonation (the fifth 3/2, the major third 5/4, the tritone 45/32);
- pythagorean: stacked pure fifths 3/2, from four fifths below the tonic to seven above;
- meantone: quarter-comma meantone, fifths narrowed so four of them make a pure major third 5/4
  (the same span of fifths as the pythagorean);
- western (equal temperament, twelve equal semitones) is written too, as it always shipped.

Running this again gives the same bytes."""

import os
import sys
from fractions import Fraction

NAMES = ["1", "2b", "2", "3b", "3", "4", "5b", "5", "6b", "6", "7b", "7", "8"]

JUST = [Fraction(1), Fraction(16, 15), Fraction(9, 8), Fraction(6, 5), Fraction(5, 4), Fraction(4, 3),
        Fraction(45, 32), Fraction(3, 2), Fraction(8, 5), Fraction(5, 3), Fraction(9, 5), Fraction(15, 8),
        Fraction(2)]


def chain_of_fifths(fifth):
    """The twelve notes from four fifths below the tonic to seven above, folded into one
    octave, in rising order, then the octave."""
    notes = []
    for k in range(-4, 8):
        r = fifth ** k
        while r >= 2:
            r /= 2
        while r < 1:
            r *= 2
        notes.append(r)
    return sorted(notes) + [2.0]


def num(v):
    """Seven significant digits, trailing zeros dropped (the float's precision)."""
    return "%.7g" % v


def tunings():
    return {
        "western.tuning": [2 ** (i / 12) for i in range(13)],
        "just.tuning": [float(r) for r in JUST],
        "pythagorean.tuning": chain_of_fifths(1.5),
        "meantone.tuning": chain_of_fifths(5 ** 0.25),
    }


def text(ratios):
    lines = ["num_intervals %d" % len(NAMES)]
    lines += ["%s %s" % (n, num(r)) for n, r in zip(NAMES, ratios)]
    return "\n".join(lines) + "\n"


def main(folder):
    for name, ratios in tunings().items():
        assert len(ratios) == len(NAMES) and all(a < b for a, b in zip(ratios, ratios[1:])), name
        with open(os.path.join(folder, name), "w") as f:
            f.write(text(ratios))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "factory")
