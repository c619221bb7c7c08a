#!/usr/bin/env python3
"""Writes Mondrian's shipped files into factory/:

    python3 tools/make_mondrian_factory.py factory

its waveform, attack and decay curves with their editors' settings, the view onto its world
("mondrian.ed") and its help text ("mondrian.hlp"). The curves are written as
tools/make_factory_curves.py writes the libraries, so running this again gives the same bytes.
No "mondrian.data" is shipped: a start without one makes a fresh root box."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_factory_curves import Curve, editor_settings, sampled  # noqa: E402

GREEN, BLUE = (0.55, 1, 0.55), (0.55, 0.8, 1)


def curves():
    # A sine through 9 samples; an attack that rises softly to its sustain point at x 1, where the
    # sustain handler holds it; a decay that falls fast at first and reaches 0 at x 1.
    return {
        "mondrian_waveform.crv": sampled("mondrian_waveform", lambda x: math.sin(2 * math.pi * x), 8, GREEN),
        "mondrian_attack.crv": sampled("mondrian_attack", lambda x: math.sin(math.pi / 2 * x), 4, BLUE),
        "mondrian_decay.crv": sampled("mondrian_decay",
                                      lambda x: (math.exp(-4 * x) - math.exp(-4)) / (1 - math.exp(-4)), 8, BLUE),
    }


def editor(name, window, obj_chunk, labels, waveform, sustain):
    """An editor settings file: the view, the grid, no snapping, the guide labels."""
    return editor_settings(name, window, (10, 10), obj_chunk, labels, waveform, sustain)


HORIZONTAL, VERTICAL = 0, 1


def editors():
    wave_labels = [("0", 0, 0, HORIZONTAL), ("1", 0, 1, HORIZONTAL), ("-1", 0, -1, HORIZONTAL),
                   ("0", 0, 0, VERTICAL), ("1", 1, 0, VERTICAL)]
    envelope_labels = [("0", 0, 0, HORIZONTAL), ("1", 0, 1, HORIZONTAL),
                       ("start", 0, 0, VERTICAL), ("end", 1, 0, VERTICAL)]
    return {
        "mondrian_waveform.ed": editor("mondrian-waveform", (-20, -90, 220, 90), (0.05, 0.125), wave_labels, 1, 0),
        "mondrian_attack.ed": editor("mondrian-attack", (-20, -40, 220, 140), (0.05, 0.1), envelope_labels, 0, 1),
        "mondrian_decay.ed": editor("mondrian-decay", (-20, -40, 220, 140), (0.05, 0.1), envelope_labels, 0, 0),
    }


# The view: the root box (800 by 494.427 object units) with room around it for the note labels,
# in the shape of a 4:3 window, one window unit an object unit.
VIEW = "window -80 -120 880 600\nwin_chunk 1 1\nobj_chunk 1 1\nwin_resolution 1\n"

HELP = """Mondrian: the keys of this screen (PageDown, PageUp: the next, the previous page of this help)
Balls bounce inside a tree of boxes, and every bounce sounds a note.
The note is where the wall stands in the outer box: its left and bottom walls
sound the key, its right and top walls the octave above, the walls between them
the ratios between. The ticks and names around the outer box mark the tuning.
Bouncers (grey) only bounce; wreckers (red) open a slit where they bounce on a
wall two boxes share; healers (cyan) close the slits they pass through.
A ball that reaches a slit passes into the next box.
The balls move at every input tick, whichever screen is shown.
A note sounds for its ball's attack time, then decays over its decay time;
its polygon shrinks with it.
The world is kept in mondrian.data, the view in mondrian.ed.
Balls act on the selected balls, else on those of the box under the cursor, else on all.
Boxes:
r: split the box under the cursor at the cursor, up and down; f: across
Shift + r, Shift + f: split it at the notes of the scale; Ctrl + r, Ctrl + f: into N equal boxes
t: make a grid at the notes; Shift + t or Ctrl + t: an N by N grid (only of a box not split)
v: delete the box under the cursor; Shift + v: delete all boxes but the outer one
h: give the box under the cursor a new colour
click on an edge and move the mouse: move the edge (a click or ESC ends it)
Slits:
/: click on the edge of a box to add or remove a slit (ESC ends it)
click near the end of a slit and move the mouse: move that end (a click or ESC ends it)
keypad + / keypad -: the size of new slits up / down
F9: remove the slits of the edge under the cursor; F10: of the box; F11: all slits
Balls:
b: click, drag and release to launch bouncers; Shift + b: wreckers; Ctrl + b: healers (ESC ends it)
click, move, click: select the balls in the box; Shift + click: add them; Ctrl + click: toggle them
i: invert the selection; k: select the balls in the box under the cursor; l: select all; n: select none
F7: select the wreckers; F8: the healers
F3: selected balls become wreckers (wreckers become bouncers); F4: healers; F5: bouncers
F6: healers become wreckers and wreckers healers
m: move the selected balls with the mouse (a click or ESC ends it); c: delete the selected balls
Space: freeze / thaw the balls; Shift + Space: freeze; Ctrl + Space: thaw
[ / ]: slower / faster
o / p: turn anticlockwise / clockwise; Shift + o / Shift + p: smaller / larger turn step
Ctrl + o / Ctrl + p: turn by itself anticlockwise / clockwise, or stop
j: reverse the balls
; / ': shorter / longer attack; , / .: shorter / longer decay
Shift + ; / Shift + ': the attack step down / up; Shift + , / Shift + .: the decay step
- / =: shorter / longer trails
z / x: selected balls an octave down / up (nothing selected: the key an octave down / up)
y / u: fewer / more voices shared by the notes' volume
9 / 0: smaller / larger note polygons; Shift + 9 / Shift + 0: fewer / more of their points
The view:
a, d: pan left, right; w, s: up, down; q, e: zoom out, in
Every screen:
Tab: the console's command line (Tcl; Up / Down: the lines typed before; Esc: give up the line)
Home, End, PageUp, PageDown, Up, Down: scroll the console; `: fold it; Backspace: clear it
1: the next instrument (on an editor: back to the instrument)
2 to 8: the editors of this instrument's curves: 2 waveform, 3 attack, 4 decay
Pause: show / hide the oscilloscope; Ctrl + Enter: start / stop recording
F2: hide / show the buttons and panels
ESC: end what a key or click started; ESC twice: quit (saving); Alt + F4: leave at once
F1: this help
"""


def main(folder):
    files = {}
    for name, c in curves().items():
        files[name] = c.text()
    files.update(editors())
    files["mondrian.ed"] = VIEW
    files["mondrian.hlp"] = HELP
    for name, text in files.items():
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "factory")
