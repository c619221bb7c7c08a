#!/usr/bin/env python3
"""Dropout measurement: plays the microtonal keyboard's voice through a private PulseAudio null
sink, captures it, and counts the silent runs (gaps of 16 samples or more) in the captured voice,
for each buffer size and ring length asked, on the machine as it is and with a busy loop on every
core (stress). The pointer sways over the board all the while, so the window redraws at its
frame rate as the voice plays. Prints one row per run: the gaps, the share of the voice they
silenced, the underruns the program counted, and how long its main thread held the world lock.

    python3 tools/dropouts.py                      # 1024, 512, 256 frames x 2, 3 buffers, idle and loaded
    python3 tools/dropouts.py --frames 256 --buffers 4 --load idle --seconds 60

Needs the program built (build/tirrel, or $TIRREL_BIN) and the test packages of
scripts/install-deps.sh (Xvfb, PulseAudio, xdotool, stress).
"""

import argparse
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import board  # noqa: E402
import harness  # noqa: E402
import realtime_cases  # noqa: E402
from board import SECOND_OCTAVE, WINDOW_FILE, window_y  # noqa: E402

RATE = 44100


def one_run(frames, buffers, loaded, seconds):
    t = harness.Session(audio=True, screen="1280x800x24", name="dropouts")
    stress = None
    try:
        t.write_user("window", WINDOW_FILE)
        t.write_user("audio_prefs", "type: audio_prefs\ncurrent_device -1\nnum_channels 2\n"
                     "samples_per_channel %d\nsample_rate %d\nnum_samples_buffers %d\n"
                     % (frames, RATE, buffers))
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        t.wait_log(r"is now streaming audio", regex=True)
        t.mousemove(SECOND_OCTAVE + 10, window_y(150))
        if loaded:
            stress = subprocess.Popen(["stress", "--cpu", str(os.cpu_count() or 1)],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                      preexec_fn=harness._die_with_parent)
        time.sleep(1.5)  # the voice's fade-in
        mover = board.sway(t, seconds + 1, left=SECOND_OCTAVE + 10, width=40)
        rec = t.record("voice.raw")
        rec.wait_seconds(seconds, timeout=seconds * 4 + 30)
        left = realtime_cases.captured_and_closed(t, rec, mover, stress, seconds)
        stress = None
        log = t.log_text()
        gaps = harness.silent_runs(left)
        silent = sum(n for _, n in gaps)
        figures = realtime_cases.log_figures(log)
        underruns, hold = figures["underruns"], figures["hold"]
        asked = re.search(r"a ring of \d+ buffers .* will use (\d+) buffers", log)
        ring = int(asked.group(1)) if asked else buffers
        return dict(gaps=len(gaps), share=100.0 * silent / max(1, len(left)), underruns=underruns,
                    hold=hold, ring=ring)
    finally:
        if stress:
            stress.kill()
        t.cleanup()


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--frames", default="1024,512,256")
    p.add_argument("--buffers", default="2,3")
    p.add_argument("--load", default="idle,loaded")
    p.add_argument("--seconds", type=float, default=20)
    a = p.parse_args()
    print("%-7s %-7s %-7s %6s %9s %9s   %s" % ("frames", "buffers", "machine", "gaps", "silent %",
                                              "underruns", "lock hold ms (median/p99/max)"))
    for load in a.load.split(","):
        for frames in [int(f) for f in a.frames.split(",")]:
            for buffers in [int(b) for b in a.buffers.split(",")]:
                r = one_run(frames, buffers, load == "loaded", a.seconds)
                ring = str(buffers) if r["ring"] == buffers else "%d->%d" % (buffers, r["ring"])
                print("%-7d %-7s %-7s %6d %9.2f %9d   %.2f / %.2f / %.2f" % (
                    frames, ring, load, r["gaps"], r["share"], r["underruns"], *r["hold"]), flush=True)


if __name__ == "__main__":
    main()
