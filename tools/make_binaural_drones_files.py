#!/usr/bin/env python3
"""Writes the binaural drones' shipped files into factory/:

    python3 tools/make_binaural_drones_files.py factory

- swav.crv, the drones' waveform: one period of a sine over x 0..1, a cubic through eight
  vertices whose handles follow the sine's slope (within 1e-4 of it everywhere), so a pair of
  drones beats as two pure tones;
- fader.crv, the fade every change of volume follows: from (0, 0) to (1, 1), slow at both ends
  (3x^2 - 2x^3), so a drone neither starts nor stops with a jump in its slope;
- swav.ed, the settings of the waveform's editor (screen name "binaural-waveform");
- binaural-drones.hlp, the screen's F1 help.

The output is the text the program reads, numbers with six significant digits, so running this
again gives the same bytes."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_factory_curves import GREEN, Curve  # noqa: E402


def hermite(name, f, slope, xs, colour):
    """A curve through (x, f(x)) for each x, each handle a third of the way to the neighbour
    along the slope there: the cubic Hermite interpolant of f."""
    c = Curve(name, [(x, f(x)) for x in xs], colour=colour)
    for i, x in enumerate(xs):
        y, m = f(x), slope(x)
        if i > 0:
            h = (x - xs[i - 1]) / 3.0
            c.left[i] = (x - h, y - m * h)
        if i + 1 < len(xs):
            h = (xs[i + 1] - x) / 3.0
            c.right[i] = (x + h, y + m * h)
    return c


def waveform():
    two_pi = 2 * math.pi
    xs = [k / 8.0 for k in range(9)]
    return hermite("swav", lambda x: math.sin(two_pi * x), lambda x: two_pi * math.cos(two_pi * x), xs, GREEN)


def fader():
    # 3x^2 - 2x^3 through three vertices: a single cubic would do, but the sampling of a curve
    # tests each segment at its middle, where this one meets its chord, and would take it straight
    return hermite("fader", lambda x: x * x * (3 - 2 * x), lambda x: 6 * x * (1 - x), [0, 0.5, 1],
                   (1, 1, 0.55))


EDITOR = """editor binaural-waveform
window -20 -90 220 90
win_chunk 10 10
obj_chunk 0.05 0.125
snap 0
win_resolution 5
carry_tangents 1
mirror_tangents 1
sine_enabled 0
label_vertex 0
num_labels 5
0 0 0 0.5 0.5 0.5 0
1 0 1 0.5 0.5 0.5 0
-1 0 -1 0.5 0.5 0.5 0
0 0 0 0.5 0.5 0.5 1
1 1 0 0.5 0.5 0.5 1
fft_enabled 0
samples_enabled 0
hz 440
nperiods 3
is_waveform_editor 1
draw_curve_only 0
sustain_editing 0
"""

HELP = """Binaural drones
A binaural drone is a tone in one ear (or both); two drones a few Hz
apart, one in each ear, beat at the difference. Every change of volume
follows one fade (set-var sounding_board.fadet, in seconds), so drones
made or changed together fade in, out and across together.
The screen lists each drone: its number, name, nearest note, left and
right volume, the beat with the drone above it when the two sound in
different ears, and a bar for what each ear hears of it now.
In the console:
sounder c HZ LEFT RIGHT SIDE: a new drone fading in
  (volumes 0 to 1; side 1 left, 2 right)
sounder e ID l V (or r V): drone ID becomes a left (right) drone of
  volume V, with a fade; sounder e ID hz F: it retunes to F Hz at once
sounder d ID: delete drone ID at once; sounder s: all restart in phase
sounder n: how many; sounder l: list them; sounder g ID: one drone
sounder m TOTAL: every volume becomes TOTAL / the number of drones
create-binaurals-from-pitch HZ SEPARATION PAIRS SPACING
create-binaurals-on-notes KEY SEPARATION {NOTES} RESIZE
sync-all-binaurals, delete-all-binaurals, set-binaurals-volume V
The menu (right button) opens on the drones' Tools: its buttons call
  these with the tab's values (pitches, separation, pairs, key note)
The drones are kept when you quit and fade in again at the next start.
1: next instrument; ESC twice: quit (the drones fade out first)
F1: this help
"""


def main(folder):
    files = {
        "swav.crv": waveform().text(),
        "fader.crv": fader().text(),
        "swav.ed": EDITOR,
        "binaural-drones.hlp": HELP,
    }
    for name, text in files.items():
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "factory")
