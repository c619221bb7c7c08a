#!/usr/bin/env python3
"""Heavy scenes against the render: plays each case through a private PulseAudio null sink and
through a private JACK server (dummy driver), both servers at real-time priority as a desktop's
are, on the machine as it is and with a busy loop on every core but one, at 1024 frames x 2 buffers and at 256 frames x 4, and reports per run
the underruns the program counted (in all, by kind: silences the render left, late callbacks,
underflows the device told of, and while the capture ran: "counted"), the silent
runs found in the captured sound ("gaps"), the world lock's
figures the program logs at exit (the main thread's holds and the render's waits: median, 99th
percentile, longest), and the frames drawn and the page faults per second while it plays. The
pointer sways over the window all the while, so every frame is drawn.

Cases:
    drones8000            8,000 wobbling drones in view, no trails
    drones4000-trail64    4,000 wobbling drones with 64-point trails
    drones1000-trail512   1,000 wobbling drones with 512-point trails
    curve50000            the voice's waveform as a 50,000-vertex curve in its editor
    delay60000            set-delay all 60000 (then 1000 and 60000 again, every 4 s)
    console200k           a 200,000-character console line
The cases without drones of their own sound 16 still drones, so every gap is heard.

Two more measurements: --latency presses q 20 times to plant a drone (and c to take it away
again) and reports the time from each press to the first sound in the capture (through the null
sink: the file's growth times the captured samples); --recording reports the
program's processor share while it sounds, then while it also records.

    python3 tools/realtime_cases.py                            # every case, the whole matrix
    python3 tools/realtime_cases.py --cases drones8000 --servers pulse --loads idle --seconds 20
    python3 tools/realtime_cases.py --loads loaded --plain-server   # gaps counted against heard
    python3 tools/realtime_cases.py --latency
    python3 tools/realtime_cases.py --recording

Needs the program built (build/tirrel, or $TIRREL_BIN) and the test packages of
scripts/install-deps.sh (Xvfb, PulseAudio, JACK 2, xdotool, stress).
"""

import argparse
import math
import os
import re
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import board  # noqa: E402
import harness  # noqa: E402

RATE = 44100
CONFIGS = {"1024x2": (1024, 2), "256x4": (256, 4)}
CASES = ["drones8000", "drones4000-trail64", "drones1000-trail512", "curve50000", "delay60000",
         "console200k"]


def wavy_curve(vertices):
    """A .crv waveform of that many vertices on one period of a sine, joined by straight lines."""
    out = ["name many_vertices", "num_vertices %d" % vertices]
    for i in range(vertices):
        x = i / float(vertices - 1)
        y = 0.8 * math.sin(2 * math.pi * x)
        for key in ("vertex_%d", "left_tangent_%d", "right_tangent_%d"):
            out.append((key % i) + " %.6g %.6g" % (x, y))
    out += ["curve_roughness 0.1", "color 1 1 1", "shapeform 0"]
    return "\n".join(out) + "\n"


def busy_loops():
    """stress on every core but one."""
    n = max(1, (os.cpu_count() or 2) - 1)
    return subprocess.Popen(["stress", "--cpu", str(n)], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, preexec_fn=harness._die_with_parent)


def page_faults(pid):
    """Minor plus major page faults of the process so far."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[7]) + int(fields[9])  # minflt, majflt


def log_figures(log):
    """What the program logged at exit: underruns, silent buffers, late callbacks, the lock's
    figures (ms) and the frames it drew."""
    r = {}
    m = re.search(r"\*\*\* (\d+) audio underruns", log)
    r["underruns"] = int(m.group(1)) if m else -1
    # of which: silences the render left, late callbacks, underflows the device told of
    m = re.search(r"underruns: (\d+) gaps of silence \([\d.]+ ms\), (\d+) late callbacks, (\d+) underflows", log)
    r["kinds"] = "/".join(m.groups()) if m else "?"
    m = re.search(r"held the world lock \d+ times: median ([\d.]+) ms, 99th percentile ([\d.]+) ms, "
                  r"longest ([\d.]+) ms", log)
    r["hold"] = tuple(float(v) for v in m.groups()) if m else (-1, -1, -1)
    m = re.search(r"waited for it \d+ times: median ([\d.]+) ms, 99th percentile ([\d.]+) ms, "
                  r"longest ([\d.]+) ms", log)
    r["wait"] = tuple(float(v) for v in m.groups()) if m else (-1, -1, -1)
    m = re.search(r"drew (\d+) frames in ([\d.e+-]+) s", log)
    r["fps"] = int(m.group(1)) / float(m.group(2)) if m and float(m.group(2)) > 0 else -1
    return r


def captured_and_closed(t, rec, mover, stress, seconds):
    """The end of a run: the first `seconds` of the capture's left channel, once the capture,
    the pointer's sway and the busy loops (None for none) have stopped and the program has
    closed."""
    left = rec.samples()[0][:int(seconds * RATE)]
    rec.stop()
    mover.wait()
    if stress:
        stress.terminate()
        stress.wait()
    t.close_and_wait(timeout=120)
    return left


def prepare(t, case, frames, buffers):
    """The user files of the case."""
    t.write_user("window", board.WINDOW_FILE)
    t.write_user("audio_prefs", "type: audio_prefs\ncurrent_device -1\nnum_channels 2\n"
                 "samples_per_channel %d\nsample_rate %d\nnum_samples_buffers %d\n"
                 % (frames, RATE, buffers))
    t.write_user("tir_info", board.tir_info(voice=0, fade_time=0.05))
    m = re.match(r"drones(\d+)(?:-trail(\d+))?$", case)
    if m:
        t.write_user(board.DRONES_FILE, board.drones_file(int(m.group(1)), int(m.group(2) or 1)))
    else:
        t.write_user(board.DRONES_FILE, board.drones_file(16, wobble=False))
    if case == "curve50000":
        t.write_user("waveform1.crv", wavy_curve(50000))
    init = harness.factory_text("init.tcl")
    if case == "console200k":
        # printed as the program starts: the run measures the line drawn at every frame, not the
        # test channel's file work around one command
        init += "\necho [string repeat x 200000]\n"
    t.enable_tcl(init)


def start_case(t, case):
    """What the case does once the program plays: the curve's editor shown."""
    if case == "curve50000":
        t.key("2")


def delays(t, seconds):
    """set-delay all 60000, 1000 and 60000 again, every 4 s, for the given time."""
    end = time.monotonic() + seconds
    lengths = [60000, 1000]
    i = 0
    while time.monotonic() < end:
        t.tcl("set-delay all %d" % lengths[i % 2])
        i += 1
        time.sleep(4)


def one_run(case, server, loaded, frames, buffers, seconds, server_realtime=True):
    jack = dict(rate=RATE, period=frames, realtime=True) if server == "jack" else None
    t = harness.Session(audio=server == "pulse", jack=jack, screen="1280x800x24", name="rt-" + case)
    stress = None
    try:
        if t.pulse and server_realtime:
            t.pulse.realtime()  # the busy loops measure the program, not a starved sound server
        prepare(t, case, frames, buffers)
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++", timeout=120)
        t.window()
        t.wait_log(r"is now streaming audio", regex=True)
        t.mousemove(500, board.window_y(150))
        start_case(t, case)
        if loaded:
            stress = busy_loops()
        time.sleep(2)  # the drones' fade-in, the load settling
        mover = board.sway(t, seconds + 2)
        f0 = page_faults(t.pid)
        c0 = time.monotonic()
        frames0 = int(t.tcl("get-var frames"))
        under0 = int(t.tcl("get-var underruns"))
        if server == "jack":
            ports = harness.wait_until(lambda: t.jack.output_ports("RtApiJack"), what="the program's JACK ports")
            rec = t.jack.record(t.path("capture.wav"), ports[:1], seconds)
            if case == "delay60000":
                delays(t, seconds)
            rec.wait(seconds * 4 + 30)
        else:
            rec = t.record("capture.raw")
            if case == "delay60000":
                delays(t, seconds)
            rec.wait_seconds(seconds, timeout=seconds * 4 + 30)
        elapsed = time.monotonic() - c0
        faults = (page_faults(t.pid) - f0) / elapsed
        fps = (int(t.tcl("get-var frames")) - frames0) / elapsed
        # the gaps counted while the capture ran, which the capture's gaps are compared with
        counted = int(t.tcl("get-var underruns")) - under0
        left = captured_and_closed(t, rec, mover, stress, seconds)
        stress = None
        r = log_figures(t.log_text())
        gaps = harness.silent_runs(left)
        r.update(counted=counted, gaps=len(gaps), silent_ms=1000.0 * sum(n for _, n in gaps) / RATE,
                 faults=faults, fps=fps, captured=len(left) / float(RATE))
        return r
    finally:
        if stress:
            stress.kill()
        t.cleanup()


def matrix(a):
    print("%-20s %-5s %-6s %-7s %5s %-9s %7s %5s %9s  %-24s %-24s %6s %8s" % (
        "case", "via", "load", "buffers", "under", "sil/lt/uf", "counted", "gaps", "silent ms", "lock hold ms med/p99/max",
        "render wait ms p99/max", "fps", "faults/s"), flush=True)
    for server in a.servers.split(","):
        for load in a.loads.split(","):
            for config in a.configs.split(","):
                frames, buffers = CONFIGS[config]
                for case in a.cases.split(","):
                    r = one_run(case, server, load == "loaded", frames, buffers, a.seconds,
                                not a.plain_server)
                    print("%-20s %-5s %-6s %-7s %5d %-9s %7d %5d %9.1f  %-24s %-24s %6.1f %8.0f" % (
                        case, server, load, config, r["underruns"], r["kinds"], r["counted"], r["gaps"], r["silent_ms"],
                        "%.3f / %.3f / %.3f" % r["hold"], "%.3f / %.3f" % r["wait"][1:], r["fps"],
                        r["faults"]), flush=True)


def onsets(samples, presses, threshold=1e-3):
    """For each capture index where the sound should start, the first louder sample from there."""
    found = []
    for start in presses:
        i = max(0, start)
        while i < len(samples) and abs(samples[i]) <= threshold:
            i += 1
        found.append(i if i < len(samples) else None)
    return found


def latency(frames, buffers, presses=20):
    """The times from each press of q (a drone planted) to its first sound, in ms."""
    t = harness.Session(audio=True, screen="1280x800x24", name="rt-latency")
    try:
        t.pulse.realtime()
        t.write_user("window", board.WINDOW_FILE)
        t.write_user("audio_prefs", "type: audio_prefs\ncurrent_device -1\nnum_channels 2\n"
                     "samples_per_channel %d\nsample_rate %d\nnum_samples_buffers %d\n"
                     % (frames, RATE, buffers))
        t.write_user("tir_info", board.tir_info(voice=0, fade_time=0.01))
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++", timeout=120)
        t.window()
        t.wait_log(r"is now streaming audio", regex=True)
        t.mousemove(board.SECOND_OCTAVE + 10, board.window_y(150))
        time.sleep(1)
        path = t.path("latency.raw")
        rec = t.pulse.record(path, latency_ms=2)  # the capture's own delay is not the program's
        rec.wait_seconds(0.5)
        # the capture's growth on the wall clock: (seconds, frames captured by then)
        marks, times = [], []
        for _ in range(presses):
            # q plants a drone at the cursor, whose fade-in starts with the next buffer rendered;
            # c takes it away again (it fades out)
            for key in ("q", "c"):
                t.xdotool("keydown", key)
                pressed = time.monotonic()
                t.xdotool("keyup", key)
                if key == "q":
                    times.append(pressed)
                end = time.monotonic() + 0.6
                while time.monotonic() < end:
                    marks.append((time.monotonic(), os.path.getsize(path) // 8))
                    time.sleep(0.001)
        rec.stop()
        left = rec.samples()[0]

        def captured_by(when):
            """The frames the capture held when the wall clock read `when`."""
            before = [n for (s, n) in marks if s <= when]
            return before[-1] if before else 0

        def arrived(index):
            """When the capture first held the sample at index."""
            for s, n in marks:
                if n > index:
                    return s
            return None

        delays = []
        for pressed, at in zip(times, onsets(left, [captured_by(p) - RATE // 20 for p in times])):
            if at is None:
                continue
            when = arrived(at)
            if when is not None:
                delays.append(1000 * (when - pressed))
        t.close_and_wait(timeout=60)
        return delays
    finally:
        t.cleanup()


def recording_cpu(seconds=10):
    """The program's share of a core sounding 16 drones, then recording them too."""
    t = harness.Session(audio=True, screen="1280x800x24", name="rt-recording")
    try:
        t.pulse.realtime()
        prepare(t, "sounding", 1024, 2)
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++", timeout=120)
        t.window()
        t.wait_log(r"is now streaming audio", regex=True)
        harness.wait_until(lambda: os.path.isdir(t.channel_dir), what="the Tcl channel")
        t.xdotool("mousemove", 0, 0)  # the pointer rests outside the window
        time.sleep(3)
        sounding = t.cpu_load(seconds)
        t.tcl("set-var recorder.start")
        time.sleep(1)
        recording = t.cpu_load(seconds)
        t.tcl("set-var recorder.stop")
        t.close_and_wait(timeout=60)
        return sounding, recording
    finally:
        t.cleanup()


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--cases", default=",".join(CASES))
    p.add_argument("--servers", default="pulse,jack")
    p.add_argument("--loads", default="idle,loaded")
    p.add_argument("--configs", default=",".join(CONFIGS))
    p.add_argument("--seconds", type=float, default=60)
    p.add_argument("--plain-server", action="store_true",
                   help="the PulseAudio server at normal priority: a busy machine starves it, and "
                        "the gaps counted can be held against the gaps heard")
    p.add_argument("--latency", action="store_true", help="the key-to-sound latency instead")
    p.add_argument("--recording", action="store_true", help="the processor while recording instead")
    a = p.parse_args()
    if a.latency:
        for config in a.configs.split(","):
            frames, buffers = CONFIGS[config]
            d = latency(frames, buffers)
            print("latency %-7s median %.1f ms, range %.1f .. %.1f ms over %d presses" % (
                config, statistics.median(d), min(d), max(d), len(d)), flush=True)
    elif a.recording:
        sounding, recording = recording_cpu()
        print("processor: %.1f%% of a core sounding, %.1f%% recording too" % (100 * sounding, 100 * recording))
    else:
        matrix(a)


if __name__ == "__main__":
    main()
