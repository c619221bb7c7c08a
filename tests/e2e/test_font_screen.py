#!/usr/bin/env python3
"""End to end: the font test screen under Xvfb draws text in the shipped vector font and a
button. The screenshot must show lit pixels inside every text box, in separate character
columns, and nothing outside the drawn boxes; a click on the button must reach its listener.
The screenshot is kept as e2e_output/font_screen.png in the working folder for review."""
import os
import queue
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time

W, H = 640, 480


def start_xvfb():
    """Starts Xvfb on a display it picks itself (-displayfd), so tests running side by side
    never race for a number. Returns the process and the display name."""
    r, w = os.pipe()
    # -noreset: otherwise the server resets when SDL's probe connection closes, and SDL's real
    # connection right after it can be refused on a loaded machine
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % (W, H), "-nolisten", "tcp", "-noreset"],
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


def start_reader(proc):
    """A thread that queues the program's output lines; None marks the end of the output."""
    lines = queue.Queue()

    def pump():
        for line in proc.stdout:
            lines.put(line.strip())
        lines.put(None)

    threading.Thread(target=pump, daemon=True).start()
    return lines


def read_line(lines, timeout):
    """The program's next output line, or None at its end or after the time-out."""
    try:
        return lines.get(timeout=timeout)
    except queue.Empty:
        return None


def grey_pixels(png):
    raw = subprocess.run(["convert", png, "-colorspace", "Gray", "-depth", "8", "gray:-"],
                         check=True, stdout=subprocess.PIPE).stdout
    assert len(raw) == W * H, len(raw)
    return raw


def lit(raw, x, y_up):
    return raw[(H - 1 - y_up) * W + x] > 64


def main():
    program = os.environ.get("TIRREL_FONT_SCREEN")
    source = os.environ.get("TIRREL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
    if not program or not os.path.exists(program):
        print("TIRREL_FONT_SCREEN is not set to the font_screen program")
        return 1
    work = tempfile.mkdtemp(prefix="tirrel_font_")
    os.makedirs(os.path.join(work, "user"))
    shutil.copy(os.path.join(source, "factory", "qor.fnt"), os.path.join(work, "user", "qor.fnt"))
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, SDL_VIDEO_WINDOW_POS="0,0")
    proc = subprocess.Popen([program], cwd=work, env=env, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                            text=True)
    failures = []
    lines = start_reader(proc)
    try:
        boxes = {}
        while True:
            line = read_line(lines, 60)
            if line is None:
                raise RuntimeError("the test screen never became ready")
            if line == "ready":
                break
            word, name, *edges = line.split()
            boxes[name] = [int(v) for v in edges]

        # a few frames, so the screenshot shows a finished one
        time.sleep(1.0)
        os.makedirs("e2e_output", exist_ok=True)
        shot = os.path.abspath(os.path.join("e2e_output", "font_screen.png"))
        subprocess.run(["import", "-display", display, "-window", "root", shot], check=True)
        raw = grey_pixels(shot)
        print("screenshot:", shot)

        for name, (l, b, r, t) in boxes.items():
            count = sum(lit(raw, x, y) for x in range(l, r + 1) for y in range(b, t + 1))
            columns = [any(lit(raw, x, y) for y in range(b, t + 1)) for x in range(l, r + 1)]
            runs = sum(1 for i, c in enumerate(columns) if c and (i == 0 or not columns[i - 1]))
            print("%s: %d lit pixels in %d column runs" % (name, count, runs))
            if count < 20:
                failures.append("%s: only %d lit pixels" % (name, count))
            if name.startswith("line") and runs < 25:
                failures.append("%s: %d separate character columns, expected at least 25" % (name, runs))

        stray = 0
        for y in range(H):
            for x in range(W):
                if lit(raw, x, y) and not any(l - 2 <= x <= r + 2 and b - 2 <= y <= t + 2
                                              for l, b, r, t in boxes.values()):
                    stray += 1
        print("lit pixels outside the drawn boxes:", stray)
        if stray:
            failures.append("%d lit pixels outside the drawn boxes" % stray)

        l, b, r, t = boxes["button"]
        cx, cy = (l + r) // 2, (b + t) // 2
        subprocess.run(["xdotool", "mousemove", str(cx), str(H - 1 - cy)], env=env, check=True)
        time.sleep(0.3)
        # input is sampled once per tick, so the button is held over a few ticks
        subprocess.run(["xdotool", "mousedown", "1"], env=env, check=True)
        time.sleep(0.3)
        subprocess.run(["xdotool", "mouseup", "1"], env=env, check=True)
        line = read_line(lines, 20)
        if line != "clicked":
            failures.append("a click on the button gave %r, expected 'clicked'" % line)
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
