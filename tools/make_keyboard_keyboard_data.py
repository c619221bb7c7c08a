#!/usr/bin/env python3
"""Writes the keyboard-keyboard's shipped data into factory/:

    python3 tools/make_keyboard_keyboard_data.py factory

its envelope and velocity curves (attack.crv, decay.crv, velocity.crv), the settings files of its
four curve editors (waveform2.ed, attack.ed, decay.ed, velocity.ed), its help text
(keyboard-keyboard.hlp) and its scale (keyboard_keyboard.scale: the twelve equal-tempered notes
of the western tuning and the octave). The curves are straight: a note rises linearly to its
volume over the attack time, holds at the attack's end (the sustain point, 1), and falls
linearly over the decay time; a MIDI velocity scales the volume in proportion. Running this
again gives the same bytes."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_factory_curves import BLUE, Curve, editor_settings  # noqa: E402  (the shared .crv writer)

WAVEFORM_COLOUR = (1, 0.64, 0.59)


def curves():
    return {
        "attack.crv": Curve("attack", [(0, 0), (1, 1)], colour=BLUE),
        "decay.crv": Curve("decay", [(0, 1), (1, 0)], colour=BLUE),
        "velocity.crv": Curve("velocity", [(0, 0), (127, 1)], colour=BLUE),
    }


def editor(name, window, obj_chunk, labels, waveform=False, sustain=False):
    """An editor's settings file, its grid 10 window units to a chunk."""
    return editor_settings(name, window, (10, 10), obj_chunk, labels, 1 if waveform else 0, 1 if sustain else 0)


def editors():
    unit = [("0", 0, 0, 0), ("1", 0, 1, 0), ("0", 0, 0, 1), ("1", 1, 0, 1)]
    return {
        "waveform2.ed": editor("kkb-waveform", (-20, -90, 220, 90), (0.05, 0.125),
                               [("0", 0, 0, 0), ("1", 0, 1, 0), ("-1", 0, -1, 0), ("0", 0, 0, 1),
                                ("1", 1, 0, 1)], waveform=True),
        "attack.ed": editor("kkb-attack", (-20, -20, 220, 220), (0.05, 0.05), unit, sustain=True),
        "decay.ed": editor("kkb-decay", (-20, -20, 220, 220), (0.05, 0.05), unit),
        "velocity.ed": editor("kkb-velocity", (-16, -20, 176, 220), (8, 0.05),
                              [("0", 0, 0, 0), ("1", 0, 1, 0), ("0", 0, 0, 1), ("64", 64, 0, 1),
                               ("127", 127, 0, 1)]),
    }


HELP = """Keyboard-keyboard
The key row plays the notes of the scale: d is the key (the tonic) for scales of 8 to 12 notes,
and the row spans three octaves from half the key for scales of up to 7 notes. The green labels
are the key's note in each octave. A note rises over the attack time, holds while its key is down
and falls over the decay time; MIDI notes play through the velocity curve.
Move the mouse left or right while notes sound to bend them (Hz per pixel: the Pitch Bend field).
Space: the notes sounding now no longer follow the mouse
z, x: shift the key an octave down / up
F11, F12: the octave shift's tempo a step down / up (the BPM spinner's step)
9, 0: the previous / next waveform of the library
2 to 8: the editors (waveform, attack, decay, velocity, octave shift, delays, compressor)
F1: this help
"""


SCALE = "num_notes 13\nnotes 1 2b 2 3b 3 4 5b 5 6b 6 7b 7 8 \n"


def main(folder):
    files = {name: c.text() for name, c in curves().items()}
    files.update(editors())
    files["keyboard-keyboard.hlp"] = HELP
    files["keyboard_keyboard.scale"] = SCALE
    for name, text in files.items():
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "factory")
