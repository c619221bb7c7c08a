"""What the editor tests share: a 1024 by 768 window, a session that plays the key at 440 Hz,
the place on the microtonal keyboard's board that sounds it loud enough (with the factory scale,
ranges and tir_info), and the ratio of a harmonic to the fundamental in what was heard."""

import freq
import harness

WIDTH, HEIGHT = 1024, 768
WINDOW_FILE = harness.window_file(WIDTH, HEIGHT)
BOARD_BOTTOM = 120                      # the factory tir_info
SECOND_OCTAVE = 7 * 128                 # the factory scale and range width
PLAY_440 = (SECOND_OCTAVE, HEIGHT - 1 - (BOARD_BOTTOM + 150))  # window pixel from the top-left


def session_at_440(case, **kw):
    """A session of the test case with audio, the 1024 by 768 window and the key at 440 Hz, the
    Tcl channel open; not started yet."""
    t = case.session(audio=True, screen="1280x800x24", **kw)
    t.write_user("window", WINDOW_FILE)
    t.enable_tcl(harness.factory_text("init.tcl") + "\nkey mkb 440\n")
    return t


def heard(t, name, seconds, lead=0.2):
    """The left channel of the last `seconds` of a fresh recording (see Session.heard)."""
    return t.heard(name, seconds, lead)


def harmonic(samples, k, fundamental=440.0):
    """The k-th harmonic's magnitude over the fundamental's, in the middle of the samples."""
    n = min(len(samples), 16384)
    start = (len(samples) - n) // 2
    w = freq._windowed(samples[start:start + n])
    return freq.magnitude(w, k * fundamental) / max(freq.magnitude(w, fundamental), 1e-12)
