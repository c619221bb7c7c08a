#!/usr/bin/env python3
"""End to end: the bpm modulators' curve files over one run of the real program under Xvfb.
Start-up must log "+++ loaded curve from: " for octave-shift.crv, dam.crv and dfm.crv in the
order the modulators are built; the exit must log "+++ saved curve into: " for them in reverse;
a hand-edited dfm.crv (loose spacing, misspelt keys, free tangents off their vertices) must be
read and written back in the normalised form; the shipped curves come back unchanged."""
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HAND_EDITED = ("name   hand-edited\r\n"
               "num_vertices 3\n"
               "vertex_0 0.0 0.00\n"
               "lefttangent_0 -4 4\n"
               "right_tangent_0 1e-1 0.5\n"
               "vertex_1  0.5  1.0\n"
               "left_tangent_1 0.4 1\n"
               "right_tangent_1 0.6 1\n"
               "vertex_2 1 0\n"
               "left_tangent_2 0.9 0.5\n"
               "right_tangent_2 7 7\n"
               "curve_roughness 0.0010\n"
               "colour 1.0 0.5 0.25\n"
               "shapeform 0\n")

NORMALISED = ("name hand-edited\n"
              "num_vertices 3\n"
              "vertex_0 0 0\n"
              "left_tangent_0 0 0\n"
              "right_tangent_0 0.1 0.5\n"
              "vertex_1 0.5 1\n"
              "left_tangent_1 0.4 1\n"
              "right_tangent_1 0.6 1\n"
              "vertex_2 1 0\n"
              "left_tangent_2 0.9 0.5\n"
              "right_tangent_2 1 0\n"
              "curve_roughness 0.001\n"
              "color 1 0.5 0.25\n"
              "shapeform 0\n")


def start_xvfb():
    """Xvfb on a display it picks itself, so tests side by side never race for a number."""
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(w,))
    os.close(w)
    number = b""
    deadline = time.time() + 60
    while time.time() < deadline and not number.endswith(b"\n"):
        ready, _, _ = select.select([r], [], [], 1)
        if ready:
            chunk = os.read(r, 16)
            if not chunk:
                break
            number += chunk
    os.close(r)
    if not number.strip():
        xvfb.kill()
        xvfb.wait()
        raise RuntimeError("Xvfb did not start")
    return xvfb, ":" + number.decode().strip()


def wait_for_display(env, timeout=60):
    """Waits until the X server answers a client, not just until it has picked its number."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        if subprocess.run(["xdotool", "getdisplaygeometry"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            return True
        time.sleep(0.2)
    return False


def prepare(work):
    """A fresh user folder holding only the hand-edited dfm.crv; the set-up script adds the rest."""
    shutil.rmtree(os.path.join(work, "user"), ignore_errors=True)
    os.makedirs(os.path.join(work, "user"))
    with open(os.path.join(work, "user", "dfm.crv"), "w", newline="") as f:
        f.write(HAND_EDITED)
    try:
        os.remove(os.path.join(work, "tir_log.txt"))
    except OSError:
        pass


def read(path):
    try:
        with open(path, newline="") as f:
            return f.read()
    except OSError:
        return ""


def wait_for(path, text, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if text in read(path):
            return True
        time.sleep(0.1)
    return False


def main():
    program = os.environ.get("TIRREL_BIN")
    source = os.environ.get("TIRREL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
    if not program or not os.path.exists(program):
        print("TIRREL_BIN is not set to the program")
        return 1
    work = tempfile.mkdtemp(prefix="tirrel_curves_")
    os.symlink(os.path.abspath(os.path.join(source, "factory")), os.path.join(work, "factory"))
    log = os.path.join(work, "tir_log.txt")
    failures = []
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    proc = None
    try:
        if not wait_for_display(env):
            raise RuntimeError("Xvfb does not answer")
        # On a loaded machine the first connection to a fresh server can still be refused: one
        # more try from a fresh user folder when the window library could not start at all.
        for attempt in range(2):
            prepare(work)
            proc = subprocess.Popen([program], cwd=work, env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
            deadline = time.time() + 120
            while proc.poll() is None and time.time() < deadline:
                text = read(log)
                if "+++ setup video mode" in text or "!!! couldnt initialise SDL video !!!" in text:
                    break
                time.sleep(0.1)
            if "!!! couldnt initialise SDL video !!!" not in read(log):
                break
            proc.wait(60)
            time.sleep(1)
        if not wait_for(log, "+++ setup video mode", 120):
            failures.append("the program never reached its main loop")
        proc.send_signal(signal.SIGTERM)  # the window library turns it into a quit event
        try:
            proc.wait(60)
        except subprocess.TimeoutExpired:
            failures.append("the program did not end after SIGTERM")
            proc.kill()
            proc.wait()
        if not wait_for(log, "!!! Tirrel has shut down !!!", 10):
            failures.append("the log does not end with the shut-down line")

        lines = read(log).splitlines()
        loaded = [l for l in lines if l.startswith("+++ loaded curve from: ")]
        saved = [l for l in lines if l.startswith("+++ saved curve into: ")]
        names = ["octave-shift.crv", "dam.crv", "dfm.crv"]
        want_loaded = ["+++ loaded curve from: %s +++" % n for n in names]
        want_saved = ["+++ saved curve into: %s +++" % n for n in reversed(names)]
        if [l for l in loaded if l in want_loaded] != want_loaded:
            failures.append("start-up curve lines %r, expected %r" % (loaded, want_loaded))
        if [l for l in saved if l in want_saved] != want_saved:
            failures.append("exit curve lines %r, expected %r" % (saved, want_saved))
        got = read(os.path.join(work, "user", "dfm.crv"))
        if got != NORMALISED:
            failures.append("dfm.crv written back as %r" % got)
        for name in ("octave-shift.crv", "dam.crv"):
            if read(os.path.join(work, "user", name)) != read(os.path.join(source, "factory", name)):
                failures.append("%s did not come back as shipped" % name)
        leftovers = [n for n in os.listdir(os.path.join(work, "user")) if n.endswith(".crv.tmp")]
        if leftovers:
            failures.append("temporary files left behind: %r" % leftovers)
    finally:
        if proc and proc.poll() is None:
            proc.kill()
            proc.wait()
        xvfb.terminate()
        xvfb.wait()
        if failures:
            print("log:\n" + read(log))
        shutil.rmtree(work, ignore_errors=True)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
