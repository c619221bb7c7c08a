"""The microtonal keyboard's board as the end-to-end tests lay it out: a 1200 by 600 window, the
factory's tir_info and globals (the board's bottom at 120, half the window high, ranges 128
pixels wide), the shipped 8-note scale on a key of 440 Hz, so the second octave's first range
starts at 7 x 128 pixels. keyboard_session() starts the program so, with the Tcl channel and a
private sound server; heard() captures what it plays next; drones_file() writes a patch of many
drones in view for the program to load at its start; sway() keeps the pointer moving over it."""

import random
import subprocess
import time

import harness

WIDTH, HEIGHT = 1200, 600
BOARD_BOTTOM, BOARD_HEIGHT = 120, 299   # the factory tir_info at a window 600 pixels high
RANGE_WIDTH = 128                        # the factory globals
SECOND_OCTAVE = 7 * RANGE_WIDTH          # the shipped scale has 8 notes: 7 ranges an octave
WINDOW_FILE = harness.window_file(WIDTH, HEIGHT)
DRONES_FILE = "microtonal_keyboard.scale.drone"  # the drones of the shipped scale


def tir_info(**changes):
    """The factory tir_info with the lines of the named keys given the new values, as in
    tir_info(voice=0, fade_time=0.2)."""
    lines = []
    for line in harness.factory_text("tir_info").splitlines():
        key = line.split()[0]
        lines.append("%s %s" % (key, changes[key]) if key in changes else line)
    return "\n".join(lines) + "\n"


def window_y(board_y):
    """Window pixel row (top-down) of a height above the board's bottom."""
    return HEIGHT - 1 - (BOARD_BOTTOM + board_y)


def keyboard_session(test, audio_prefs=None, tir_info=None, console_copy=False):
    """A started program showing the board, its key at 440 Hz. audio_prefs and tir_info, when
    given, are the user's files of those names; with console_copy the program copies its console
    lines into console.txt in its folder (TIRREL_CONSOLE_COPY)."""
    t = test.session(audio=True, screen="1280x800x24")
    t.write_user("window", WINDOW_FILE)
    if audio_prefs:
        t.write_user("audio_prefs", audio_prefs)
    if tir_info:
        t.write_user("tir_info", tir_info)
    t.enable_tcl(harness.factory_text("init.tcl") + "\nkey mkb 440\n")
    t.start(extra_env={"TIRREL_CONSOLE_COPY": t.path("console.txt")} if console_copy else None)
    t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
    test.assertEqual(t.tcl("key mkb value"), "440.000")
    test.assertEqual(t.tcl("get-var instrument"), "microtonal_keyboard")
    t.focus()  # the first focus moves the pointer to the window's middle: done before any gesture
    return t


def heard(t, seconds, name):
    """The left channel of the next `seconds` of the session's sound, kept as name + ".raw"."""
    rec = t.record(name + ".raw")
    rec.wait_seconds(seconds)
    left = rec.samples()[0]
    rec.stop()
    return left


def box_select(t, x0, y0, x1, y1, selected, tries=20):
    """Selects with a rubber band from (x0, y0) to (x1, y1) (window x, board height) until
    get-drone s answers `selected`. A box takes only drones that have faded in, and on a loaded
    machine a fade can last longer than its time says, so the box is drawn again until it takes
    them; HarnessError after `tries` boxes."""
    for attempt in range(tries):
        time.sleep(0.3)
        t.click(1, x0, window_y(y0))
        t.mousemove(x1, window_y(y1))
        t.click(1, x1, window_y(y1))
        try:
            return harness.wait_until(lambda: t.tcl("get-drone s") == selected, timeout=1,
                                      what="the drones %sselected" % selected)
        except harness.HarnessError:
            if attempt == tries - 1:
                raise


def drones_file(count, trail=1, wobble=True, seed=1):
    """The text of a drones file of `count` drones spread over the board in the window, each with
    a trail of `trail` points, an oscillator phase of its own and, with wobble, AM and FM of 8
    pixels at a bpm between 30 and 90 of its own (so each moves every buffer); the master volume
    keeps their sum near 0.1."""
    rng = random.Random(seed)
    lines = ["uid %d" % count, "num_drones %d" % count, "master_volume %g" % (0.1 / count ** 0.5)]
    for i in range(1, count + 1):
        x = rng.randint(20, WIDTH - 20)
        y = rng.randint(BOARD_BOTTOM + 20, BOARD_BOTTOM + BOARD_HEIGHT - 20)
        depth = 8 if wobble else 0
        lines += ["id %d" % i, "positon %d %d" % (x, y),
                  "wave_pos %g %g" % (rng.random(), (y - BOARD_BOTTOM) / float(BOARD_HEIGHT)),
                  "color %g %g %g" % (rng.random(), rng.random(), rng.random()),
                  "modulation %d %g 0 %d %g %g 0 %d %g %d 4" % (
                      1 if wobble else 0, rng.random(), depth, rng.uniform(30, 90), rng.random(), depth,
                      rng.uniform(30, 90), trail),
                  "vel+accel 0 0 0 1 1 0 0", "attractor 0", "launcher 0", "launcher_targets 0",
                  "tracking 0", "gravity 0", "satellite_target 0", "birth -1", "life_time 10",
                  "insert_time 3"]
    lines += ["num_meshes 0", "drone_tracked_by_gravity 0"]
    return "\n".join(lines) + "\n"


def sway(t, seconds, left=500, width=80):
    """One xdotool run that moves the pointer back and forth over `width` pixels from `left`, 150
    pixels up the board, for the given time, a step every 20 ms: every step is an input event,
    so every frame is drawn."""
    win = t.window()
    y = window_y(150)
    args, steps = [], int(seconds / 0.02)
    for i in range(steps):
        x = left + (i % width if (i // width) % 2 == 0 else width - i % width)
        args += ["mousemove", "--window", str(win), str(x), str(y), "sleep", "0.02"]
    return subprocess.Popen(["xdotool"] + args, env=t.env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
