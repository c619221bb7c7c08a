"""End-to-end test harness: runs the real tirrel program headless and watches what it does.

Each session gets a scratch working directory (factory/ linked in, user/ optionally pre-seeded),
its own Xvfb server on a display number the server picks itself, a private XDG_RUNTIME_DIR and
HOME, and optionally a private PulseAudio server with a null sink whose monitor can be recorded.
The scratch directory is named after the test, for people; the servers' sockets live in a short
runtime directory of their own under /tmp, since a Unix socket path holds only 107 bytes.
Tests synchronise only by polling for log lines, files and exits with generous time-outs, so they
hold up on a loaded machine and can run in parallel. Every process started here dies with the
session (and with this python process, through the parent-death signal); a failed test keeps its
scratch directory and prints its path, the log and the program's output.

Python 3 standard library only. Typical use:

    import harness
    class T(harness.TirrelTestCase):
        def test_close(self):
            t = self.session()
            t.start()
            t.wait_log("+++ initialised SDL video +++")
            t.close_window()
            self.assertEqual(t.wait_exit(), 0)

Pieces: session(display=False) runs without DISPLAY; session(audio=True) adds a PulseAudio server
(t.record() captures what is played: wait_seconds(), samples(), rms(), zero_crossing_frequency(),
silent_runs()); session(jack={...}) a JACK server instead (t.jack.record(path, ports, seconds));
t.write_user(name, text) pre-seeds user/ before t.start(); t.wait_log(line or regex=True,
since=t.log_mark()), t.wait_file(name), t.wait_exit(); t.key(), t.type(), t.mousemove(x, y) and
t.click() in window pixels from the top-left; t.close_window() as a window manager's close button;
t.screenshot() and Image.count_lit(region); t.cpu_load(seconds); with t.enable_tcl() before the
start and audio=True, t.tcl(script) runs Tcl in the program and returns its result.
Set TIRREL_E2E_KEEP=1 to keep every scratch directory.
"""

import array
import ctypes
import ctypes.util
import math
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

DEFAULT_TIMEOUT = 30.0
POLL = 0.05
LOG_NAME = "tir_log.txt"
SHUTDOWN_LINE = "!!! Tirrel has shut down !!!"
MAX_NAME = 100  # characters of a test's name in its scratch directory's name


class HarnessError(AssertionError):
    """A wait ran out of time or a helper process failed; fails the test with a clear message."""


def kill_shim_env(save, nth=1, save_list=None):
    """The environment that preloads the kill tests' shim (tests/save_kill_shim.c): the program
    is killed at the rename that ends its nth save of the file named save ("*": any file); with
    save_list, every save's file name is appended to that file. save=None only lists."""
    shim = os.environ.get("TIRREL_KILL_SHIM")
    if not shim or not os.path.exists(shim):
        raise HarnessError("no kill shim at %r (TIRREL_KILL_SHIM; build it first)" % shim)
    env = {"LD_PRELOAD": shim}
    if save is not None:
        env["TIRREL_KILL_AT_SAVE"] = "%s:%d" % (save, nth)
    if save_list:
        env["TIRREL_SAVE_LIST"] = save_list
    return env


def save_temporaries(folder):
    """The paths, relative to folder, of the program's save temporaries (NAME.tirrel-save-PID) in
    folder and its subfolders (user/country/ is saved into too)."""
    found = []
    for dirpath, _, names in os.walk(folder):
        for n in names:
            if re.search(r".\.tirrel-save-\d+$", n):
                found.append(os.path.relpath(os.path.join(dirpath, n), folder))
    return sorted(found)


def tirrel_bin():
    """The program under test, from $TIRREL_BIN (set by CTest), else build/tirrel of this tree."""
    path = os.environ.get("TIRREL_BIN")
    if not path:
        path = os.path.join(source_dir(), "build", "tirrel")
    return path


def source_dir():
    """The project's source tree, from $TIRREL_SOURCE_DIR, else two levels above this file."""
    return os.environ.get("TIRREL_SOURCE_DIR") or os.path.dirname(
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def window_file(width, height):
    """A user window file: a window of width x height pixels at the screen's corner."""
    return "view_width %d\nview_height %d\nfull_screen 0\nmode 0\nwin_left 0\nwin_bottom 0\n" % (width, height)


def factory_text(name):
    """The shipped default factory/<name>, e.g. to extend it in a pre-seeded user file."""
    with open(os.path.join(source_dir(), "factory", name)) as f:
        return f.read()


class ScreenFont:
    """Text sizes in the shipped font at its shipped scale (cell 2 by 2, 4 pixels after each
    character, 8 for a blank), as the program lays out its captions."""

    def __init__(self, path=None):
        path = path or os.path.join(source_dir(), "factory", "qor.fnt")
        words = open(path).read().split()
        self.widths, self.heights = {}, {}
        i = 4  # after "name", the name, "num_chars" and the count
        for _ in range(int(words[3])):
            c, lines = words[i], int(words[i + 1])
            i += 2
            xs, ys = [], []
            for _ in range(lines):
                n = int(words[i])
                coords = [int(v) for v in words[i + 1:i + 1 + 2 * n]]
                xs += coords[0::2]
                ys += coords[1::2]
                i += 1 + 2 * n
            self.widths[c] = 2 * (max(xs) - min(xs)) if xs else 3
            self.heights[c] = 2 * max(ys) if ys else 8
        self.line_height = max(self.heights.values())
        self.avg_char_width = int(sum(self.widths.values()) / float(len(self.widths)) + 0.5)

    def width(self, text):
        return sum(8 if c == " " else self.widths.get(c, 3) + 4 for c in text)

    def field_end(self, field_x, text):
        """The x just inside the right end of a text field at field_x holding text (a margin of
        one average character each side): a click there puts the cursor after the text."""
        return field_x + self.avg_char_width + self.width(text) + self.avg_char_width - 2


def wait_until(predicate, timeout=DEFAULT_TIMEOUT, what="condition", interval=POLL):
    """Polls predicate() until it returns a true value, which is returned; HarnessError after
    timeout seconds, naming `what`."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise HarnessError("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(interval)


# Children get SIGKILL when this python process dies (a CTest time-out, a crash), so no Xvfb,
# pulseaudio or tirrel outlives its test even when the clean-up code never runs.
_libc = ctypes.CDLL(ctypes.util.find_library("c") or "libc.so.6", use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def _spawn(argv, env, cwd=None, stdout=None, stderr=None, pass_fds=(), preexec=_die_with_parent):
    return subprocess.Popen(argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                            stdout=stdout, stderr=stderr, pass_fds=pass_fds,
                            preexec_fn=preexec)


def _die_with_parent_and_dump_core():
    """For the program under test: a crash leaves a core in its working directory, so a failure
    seen once on a loaded machine can still be read afterwards."""
    _die_with_parent()
    try:
        import resource
        resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
    except (ImportError, ValueError, OSError):
        pass


def _core_backtrace(workdir, binary):
    """gdb's backtrace of every thread from a core file in workdir, or "" when there is none."""
    cores = [f for f in os.listdir(workdir) if f == "core" or f.startswith("core.")]
    if not cores or not shutil.which("gdb"):
        return ""
    try:
        out = subprocess.run(["gdb", "-batch", "-nx", "-ex", "thread apply all bt 30", binary,
                              os.path.join(workdir, cores[0])],
                             capture_output=True, text=True, timeout=60).stdout
    except (subprocess.TimeoutExpired, OSError):
        return ""
    return out[-12000:]


def _stop_process(proc, grace=5.0):
    """Terminates proc (SIGTERM, then SIGKILL after `grace` seconds) and reaps it."""
    if proc is None or proc.poll() is not None:
        return
    try:
        proc.terminate()
        proc.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait(timeout=grace)
    except ProcessLookupError:
        pass


def _base_env(home, runtime_dir, tag):
    """A small, predictable environment: no inherited display, audio server or session bus."""
    env = {
        "PATH": os.environ.get("PATH", "/usr/local/bin:/usr/bin:/bin"),
        "HOME": home,
        "XDG_RUNTIME_DIR": runtime_dir,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "LANG": "C.UTF-8",
        "LC_ALL": "C.UTF-8",
        # No JACK server is started by accident, nor a shared one of another test joined.
        "JACK_NO_START_SERVER": "1",
        "JACK_DEFAULT_SERVER": "tirrel-e2e-%d-%s" % (os.getpid(), tag),
        "PULSE_CLIENTCONFIG": os.path.join(home, "pulse-client.conf"),
    }
    for key in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        if key in os.environ:
            env[key] = os.environ[key]
    return env


# ---------------------------------------------------------------------------------------------
# X server

class Xvfb:
    """A private Xvfb server. The server picks a free display itself (-displayfd) and writes
    its number only once it accepts connections, so parallel tests never collide and no probing
    or sleeping is needed. -noreset: SDL opens a probe connection and closes it just before its
    real one; a server that resets when its last client leaves can refuse the second."""

    def __init__(self, workdir, size="1024x768x24", timeout=DEFAULT_TIMEOUT):
        self.display = None
        self.proc = None
        self._log = open(os.path.join(workdir, "xvfb.log"), "wb")
        read_fd, write_fd = os.pipe()
        try:
            self.proc = _spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size,
                                "-nolisten", "tcp", "-noreset", "+extension", "GLX"],
                               env=dict(os.environ), stdout=self._log, stderr=self._log,
                               pass_fds=(write_fd,))
        finally:
            os.close(write_fd)
        try:
            number = self._read_display(read_fd, timeout)
        finally:
            os.close(read_fd)
        self.display = ":%d" % number

    def _read_display(self, fd, timeout):
        data = b""
        deadline = time.monotonic() + timeout
        os.set_blocking(fd, False)
        while not data.endswith(b"\n"):
            if self.proc.poll() is not None:
                raise HarnessError("Xvfb exited with %s before it was ready (see xvfb.log)"
                                   % self.proc.returncode)
            if time.monotonic() >= deadline:
                raise HarnessError("Xvfb did not report a display within %.0f s" % timeout)
            try:
                chunk = os.read(fd, 64)
            except BlockingIOError:
                chunk = None
            if chunk == b"":
                raise HarnessError("Xvfb closed its display pipe without a number")
            if chunk:
                data += chunk
            else:
                time.sleep(POLL)
        return int(data.strip())

    def stop(self):
        _stop_process(self.proc)
        self._log.close()


# ---------------------------------------------------------------------------------------------
# Audio server

class PulseServer:
    """A private PulseAudio server with one null sink "capture" (44100 Hz stereo) that is paced
    in real time; its monitor source "capture.monitor" is what the program played."""

    def __init__(self, workdir, env, timeout=DEFAULT_TIMEOUT):
        self.env = env
        self.workdir = workdir
        self.proc = None
        self.recordings = []
        self._log = open(os.path.join(workdir, "pulseaudio.log"), "wb")
        self.proc = _spawn(["pulseaudio", "--daemonize=no", "--exit-idle-time=-1",
                            "--use-pid-file=no", "--disallow-exit", "-n",
                            "--load=module-native-protocol-unix",
                            "--load=module-null-sink sink_name=capture rate=44100 channels=2",
                            "--log-target=stderr"],
                           env=env, cwd=workdir, stdout=self._log, stderr=self._log)
        wait_until(self._answers, timeout, "the PulseAudio server to answer pactl info")

    def _answers(self):
        if self.proc.poll() is not None:
            raise HarnessError("pulseaudio exited with %s (see pulseaudio.log)"
                               % self.proc.returncode)
        result = subprocess.run(["pactl", "info"], env=self.env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return result.returncode == 0

    def realtime(self, priority=15):
        """Every thread of the server at real-time priority (round robin), as a sound server on a
        desktop has its own: a busy machine then cannot starve the server itself."""
        for tid in os.listdir("/proc/%d/task" % self.proc.pid):
            try:
                os.sched_setscheduler(int(tid), os.SCHED_RR, os.sched_param(priority))
            except OSError:
                pass  # a thread that ended, or no real-time scheduling allowed

    def record(self, path, rate=44100, channels=2, latency_ms=20):
        """Starts recording the null sink's monitor as raw interleaved float32 into path; the
        capture reaches the file latency_ms after it was played, give or take."""
        return Recording(self, path, rate, channels, latency_ms)

    def stop(self):
        _stop_process(self.proc)
        self._log.close()


class Recording:
    """A running parec on the capture monitor; samples() reads what has been written so far."""

    def __init__(self, server, path, rate, channels, latency_ms=20):
        self.path = path
        self.rate = rate
        self.channels = channels
        self._out = open(path, "wb")
        self._err = open(path + ".err", "wb")
        self.proc = _spawn(["parec", "-d", "capture.monitor", "--raw", "--format=float32le",
                            "--rate=%d" % rate, "--channels=%d" % channels,
                            "--latency-msec=%d" % latency_ms],
                           env=server.env, stdout=self._out, stderr=self._err)
        server.recordings.append(self)

    def seconds(self):
        """Seconds of audio recorded so far."""
        return os.path.getsize(self.path) / (4.0 * self.channels * self.rate)

    def wait_seconds(self, secs, timeout=DEFAULT_TIMEOUT):
        """Waits until at least secs seconds are recorded (the sink is paced in real time)."""
        wait_until(lambda: self.seconds() >= secs, timeout, "%.1f s of recorded audio" % secs)

    def stop(self):
        _stop_process(self.proc)
        if not self._out.closed:
            self._out.close()
            self._err.close()

    def samples(self):
        """The recording as a list of per-channel float arrays (whole frames only)."""
        if not self._out.closed:
            self._out.flush()
        data = array.array("f")
        with open(self.path, "rb") as f:
            raw = f.read()
        frame = 4 * self.channels
        raw = raw[:len(raw) - len(raw) % frame]
        data.frombytes(raw)
        if sys.byteorder != "little":
            data.byteswap()
        return [data[c::self.channels] for c in range(self.channels)]


class JackServer:
    """A private JACK server with the dummy driver (paced in real time), under the session's own
    server name, so parallel runs never meet. JACK servers of one user share a registry, and
    several starting at once break each other's clients: one JACK server at a time on this
    machine, whatever TMPDIR each run has (the lock waits for the one before to stop). With
    realtime=True the server and its clients' process threads ask for real-time scheduling."""

    LOCK = "/tmp/tirrel-e2e-jack.lock"

    def __init__(self, workdir, env, rate=44100, period=1024, realtime=False,
                 timeout=DEFAULT_TIMEOUT):
        import fcntl
        self.env = env
        self.rate = rate
        self.proc = None
        self.recordings = []
        self._lock = open(self.LOCK, "w")
        fcntl.flock(self._lock, fcntl.LOCK_EX)
        self._log = open(os.path.join(workdir, "jackd.log"), "wb")
        args = ["jackd"] + ([] if realtime else ["--no-realtime"]) + [
            "-n", env["JACK_DEFAULT_SERVER"], "-d", "dummy", "-r", str(rate), "-p", str(period),
            "-w", str(int(period * 1e6 / rate))]
        self.proc = _spawn(args, env=env, cwd=workdir, stdout=self._log, stderr=self._log)
        # a client that arrives while the server is still starting can leave it half-broken
        try:
            wait_until(lambda: self._answers() and "system:" in self.ports_text(), timeout,
                       "the JACK server to list its ports")
        except HarnessError:
            self.stop()  # no session holds this server yet: it would keep the lock
            raise

    def _answers(self):
        if self.proc.poll() is not None:
            raise HarnessError("jackd exited with %s (see jackd.log)" % self.proc.returncode)
        return True

    def ports_text(self):
        r = subprocess.run(["jack_lsp"], env=self.env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        return r.stdout if r.returncode == 0 else ""

    def output_ports(self, client):
        """The output ports of a client, in the order the server lists them."""
        return [p for p in self.ports_text().splitlines() if p.startswith(client + ":")]

    def record(self, path, ports, seconds):
        """Records the ports for the given seconds into a WAV file of 32-bit samples."""
        return JackRecording(self, path, ports, seconds)

    def stop(self):
        _stop_process(self.proc)
        self._log.close()
        self._lock.close()


class JackRecording:
    """A running jack_rec on some ports; samples() reads the WAV it wrote (after it ended)."""

    def __init__(self, server, path, ports, seconds):
        self.path = path
        self.rate = server.rate
        self.channels = len(ports)
        self.seconds_asked = seconds
        self._err = open(path + ".err", "wb")
        self.proc = _spawn(["jack_rec", "-f", path, "-d", "%g" % seconds, "-b", "32"] + list(ports),
                           env=server.env, stdout=self._err, stderr=self._err)
        server.recordings.append(self)

    def wait(self, timeout):
        try:
            self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError("jack_rec did not end within %.0f s" % timeout)

    def stop(self):
        _stop_process(self.proc)
        if not self._err.closed:
            self._err.close()

    def samples(self):
        """The recording as a list of per-channel float arrays (32-bit integer samples over 2^31),
        read from the data chunk to the end of the file, whatever its header says."""
        with open(self.path, "rb") as f:
            raw = f.read()
        at = raw.find(b"data")
        if at < 0:
            return [array.array("f") for _ in range(self.channels)]
        raw = raw[at + 8:]
        frame = 4 * self.channels
        raw = raw[:len(raw) - len(raw) % frame]
        data = array.array("i")
        data.frombytes(raw)
        if sys.byteorder != "little":
            data.byteswap()
        scale = 1.0 / 2147483648.0
        return [array.array("f", (v * scale for v in data[c::self.channels])) for c in range(self.channels)]


def rms(samples):
    """Root mean square of a sequence of floats (0 for an empty one)."""
    if not samples:
        return 0.0
    return math.sqrt(sum(s * s for s in samples) / len(samples))


def silent_runs(samples, min_run=16, threshold=1e-7):
    """The gaps in a sounding signal: (start, length) of every run of at least min_run samples
    within threshold of 0, between the first and the last sample louder than that. A steady tone
    never holds that still for 16 samples; a buffer the device had to play as silence does."""
    loud = [i for i, v in enumerate(samples) if not abs(v) <= threshold]
    if not loud:
        return []
    runs, start = [], None
    for i in range(loud[0], loud[-1] + 1):
        if abs(samples[i]) <= threshold:
            if start is None:
                start = i
        else:
            if start is not None and i - start >= min_run:
                runs.append((start, i - start))
            start = None
    return runs


def zero_crossing_frequency(samples, rate=44100):
    """Frequency estimate from rising zero crossings; 0 when there are fewer than two."""
    rising = [i for i in range(1, len(samples)) if samples[i - 1] < 0 <= samples[i]]
    if len(rising) < 2:
        return 0.0
    return (len(rising) - 1) * rate / float(rising[-1] - rising[0])


# ---------------------------------------------------------------------------------------------
# Pictures

class Image:
    """An RGB picture read from a binary PPM; pixels as bytes, row-major, top row first."""

    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels

    @staticmethod
    def from_ppm(path):
        with open(path, "rb") as f:
            data = f.read()
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        pos += 1  # the one whitespace byte after maxval
        if fields[0] != b"P6":
            raise HarnessError("%s is not a binary PPM" % path)
        width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
        if maxval > 255:
            raise HarnessError("%s has 16-bit samples" % path)
        pixels = data[pos:pos + width * height * 3]
        if len(pixels) != width * height * 3:
            raise HarnessError("%s is truncated" % path)
        return Image(width, height, pixels)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def count_lit(self, x=0, y=0, w=None, h=None, threshold=40):
        """Pixels in the rectangle (top-left x, y, size w by h, clipped to the picture) whose
        brightest channel exceeds threshold."""
        w = self.width - x if w is None else w
        h = self.height - y if h is None else h
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        table = bytes(1 if v > threshold else 0 for v in range(256))
        lit = 0
        for row in range(y0, y1):
            line = self.pixels[(row * self.width + x0) * 3:(row * self.width + x1) * 3]
            # per channel 1 where bright; OR-ing the three as big integers keeps the loop in C
            r, g, b = (int.from_bytes(line[c::3].translate(table), "big") for c in range(3))
            lit += bin(r | g | b).count("1")
        return lit

    def columns(self, x, y, w, h, wanted, gap=8):
        """Runs of columns in the rectangle (top-left x, y, size w by h) holding a pixel for which
        wanted((r, g, b)) is true; columns closer than gap pixels join one run. A list of
        (first column, last column, top row, bottom row), left to right, in picture pixels."""
        runs = []
        for col in range(max(0, x), min(self.width, x + w)):
            rows = [row for row in range(max(0, y), min(self.height, y + h)) if wanted(self.pixel(col, row))]
            if not rows:
                continue
            if runs and col - runs[-1][1] <= gap:
                first, _, top, bottom = runs[-1]
                runs[-1] = (first, col, min(top, rows[0]), max(bottom, rows[-1]))
            else:
                runs.append((col, col, rows[0], rows[-1]))
        return runs

    def save_png(self, path):
        """Writes the picture as an 8-bit RGB PNG (for a human looking at a failure)."""
        stride = self.width * 3
        raw = b"".join(b"\x00" + self.pixels[r * stride:(r + 1) * stride]
                       for r in range(self.height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            f.write(chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------
# Closing a window the way a window manager does

class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_wm_delete(display, window):
    """Sends the WM_PROTOCOLS/WM_DELETE_WINDOW client message to window on display, which is what
    a window manager's close button does; SDL turns it into its quit event. (Destroying the
    window instead, as `xdotool windowclose` does, kills the X connection's window under SDL.)"""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(_XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(display.encode())
    if not dpy:
        raise HarnessError("cannot open X display %s" % display)
    try:
        ev = _XEvent()
        ev.xclient.type = 33  # ClientMessage
        ev.xclient.send_event = 1
        ev.xclient.display = dpy
        ev.xclient.window = window
        ev.xclient.message_type = xlib.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        ev.xclient.format = 32
        ev.xclient.data[0] = xlib.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        ev.xclient.data[1] = 0  # CurrentTime
        if not xlib.XSendEvent(dpy, window, 0, 0, ctypes.byref(ev)):
            raise HarnessError("XSendEvent of WM_DELETE_WINDOW failed")
        xlib.XSync(dpy, 0)
    finally:
        xlib.XCloseDisplay(dpy)


# ---------------------------------------------------------------------------------------------
# Talking Tcl to a running program

# Appended to user/init.tcl by Session.enable_tcl, with the channel's folder (CHANNEL) put in.
# The program evaluates the procedure `loop` once per rendered audio buffer, so a command file
# dropped into the folder is sourced there, at global level, and its return code and result come
# back in result.txt (written beside and renamed, so the reader never sees half of it). The user's
# own `loop` still runs first. The folder is in memory where the system has /dev/shm: the loop
# runs under the program's world lock, and a disk's file operations there take milliseconds.
TCL_CHANNEL = r"""
# --- end-to-end test channel ---
set ::_harness_dir {CHANNEL}
file mkdir $::_harness_dir
if {[llength [info procs loop]]} { rename loop _harness_loop } else { proc _harness_loop {} {} }
proc loop {} {
  _harness_loop
  set d $::_harness_dir
  if {[file exists $d/cmd.tcl]} {
    file rename -force $d/cmd.tcl $d/running.tcl
    set code [catch {uplevel #0 [list source $d/running.tcl]} result]
    set f [open $d/result.tmp w]
    puts -nonewline $f "$code\n$result"
    close $f
    file rename -force $d/result.tmp $d/result.txt
  }
}
"""


class TclError(HarnessError):
    """A script sent through the test channel ended with a Tcl error."""


# ---------------------------------------------------------------------------------------------
# One run of the program

class Session:
    """One scratch working directory, its servers and at most one running tirrel.

    display: True starts a private Xvfb and sets DISPLAY; False leaves DISPLAY unset.
    audio:   True starts a private PulseAudio server with the null sink; False runs with no
             audio server at all.
    jack:    a dict of JackServer arguments (rate, period, realtime) starts a private JACK
             server instead, which the program then plays through; t.jack.record() captures it.
    """

    def __init__(self, display=True, audio=False, screen="1024x768x24", name="tirrel", jack=None):
        # a name beyond what one folder name holds is cut; the random suffix keeps it unique
        self.workdir = tempfile.mkdtemp(prefix="tirrel-e2e-%s-" % name[:MAX_NAME])
        # The sockets (PulseAudio's in pulse/) go here, not in the scratch directory, whose path
        # grows with the test's name and $TMPDIR: a socket path longer than 107 bytes is cut, and
        # the cut one may be another session's. mkdtemp makes it private (mode 0700).
        self.runtime_dir = tempfile.mkdtemp(prefix="tirrel-rt-", dir="/tmp")
        self.user_dir = os.path.join(self.workdir, "user")
        self.log_path = os.path.join(self.workdir, LOG_NAME)
        self.home = os.path.join(self.workdir, "home")
        os.makedirs(self.home)
        with open(os.path.join(self.home, "pulse-client.conf"), "w") as f:
            f.write("autospawn = no\n")
        os.symlink(os.path.join(source_dir(), "factory"), os.path.join(self.workdir, "factory"))
        # the runtime directory's random suffix tells this session's servers apart
        self.env = _base_env(self.home, self.runtime_dir, self.runtime_dir.rsplit("-", 1)[-1])
        # the Tcl channel's folder, which the program makes (see TCL_CHANNEL)
        shm = "/dev/shm"
        self.channel_dir = (os.path.join(shm, "tirrel-tcl-" + self.runtime_dir.rsplit("-", 1)[-1])
                            if os.path.isdir(shm) and os.access(shm, os.W_OK) else self.path("harness"))
        self.proc = None
        self.xvfb = None
        self.pulse = None
        self.jack = None
        self._window = None
        self._focused = False
        self._stdout = None
        self._stderr = None
        self.returncode = None
        self.cleaned = False
        try:
            if display:
                self.xvfb = Xvfb(self.workdir, screen)
                self.env["DISPLAY"] = self.xvfb.display
            if audio:
                self.pulse = PulseServer(self.workdir, self.env)
            if jack is not None:
                self.jack = JackServer(self.workdir, self.env, **jack)
        except HarnessError as e:
            self.cleanup(keep=True)
            raise HarnessError("%s (scratch directory kept: %s)" % (e, self.workdir)) from None
        except BaseException:
            self.cleanup(keep=True)
            raise

    # --- the scratch directory -----------------------------------------------------------------

    def path(self, *parts):
        """A path inside the working directory."""
        return os.path.join(self.workdir, *parts)

    def write_user(self, name, content):
        """Pre-seeds user/<name> (text or bytes) before the start; parent folders are made."""
        target = os.path.join(self.user_dir, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb" if isinstance(content, bytes) else "w") as f:
            f.write(content)
        return target

    def enable_tcl(self, init_text=None):
        """Before the start: lets tcl() run scripts in the running program. user/init.tcl
        becomes init_text (default: a pre-seeded user/init.tcl, else the factory's) followed by
        the channel. The channel rides on the per-buffer `loop` procedure, so it needs the audio
        stream running (a session with audio=True)."""
        if init_text is None:
            seeded = os.path.join(self.user_dir, "init.tcl")
            init_text = _read_text(seeded) if os.path.exists(seeded) else factory_text("init.tcl")
        self.write_user("init.tcl", init_text + TCL_CHANNEL.replace("CHANNEL", self.channel_dir))

    def tcl(self, script, timeout=DEFAULT_TIMEOUT):
        """Runs a Tcl script in the program (see enable_tcl) and returns its result text; a Tcl
        error raises TclError with the message."""
        folder = self.channel_dir
        result_path = os.path.join(folder, "result.txt")
        wait_until(lambda: os.path.isdir(folder) or self._exited("the Tcl channel"), timeout,
                   "the Tcl channel (enable_tcl before start, and audio=True)")
        if os.path.exists(result_path):
            os.unlink(result_path)
        with open(os.path.join(folder, "cmd.tmp"), "w") as f:
            f.write(script)
        os.rename(os.path.join(folder, "cmd.tmp"), os.path.join(folder, "cmd.tcl"))
        wait_until(lambda: os.path.exists(result_path) or self._exited("a Tcl result"), timeout,
                   "the result of Tcl %r" % script[:60])
        code, _, result = _read_text(result_path).partition("\n")
        os.unlink(result_path)
        if code != "0":
            raise TclError("Tcl %r failed (%s): %s" % (script[:60], code, result))
        return result

    def _exited(self, what):
        if self.proc is not None and self.proc.poll() is not None:
            raise HarnessError("tirrel exited with %s while waiting for %s"
                               % (self.proc.returncode, what))
        return False

    def copy_user_from(self, other):
        """Before the start: user/ becomes a copy of another session's, as at a restart."""
        shutil.copytree(other.user_dir, self.user_dir, dirs_exist_ok=True)

    def read_user(self, name):
        with open(os.path.join(self.user_dir, name), errors="replace") as f:
            return f.read()

    # --- the program -------------------------------------------------------------------------

    def start(self, extra_env=None, unset=(), command=None, cwd=None):
        """Starts tirrel in the working directory with this session's environment, plus
        extra_env and without the names in unset. stdout and stderr go to files there. Once a
        run has ended, start runs the program again in the same folder (a restart: the new run
        truncates the log and the output files). command (an argument list) runs in place of the
        program under test, and cwd in place of the working directory: a launcher that execs
        the program keeps its process id."""
        if self.proc is not None and self.proc.poll() is None:
            raise HarnessError("tirrel already running in this session")
        if self.proc is not None:
            for f in (self._stdout, self._stderr):
                f.close()
            self._window = None
            self._focused = False
            self.returncode = None
        env = dict(self.env)
        env.update(extra_env or {})
        for key in unset:
            env.pop(key, None)
        argv = list(command) if command else [tirrel_bin()]
        if not os.access(argv[0], os.X_OK):
            raise HarnessError("no program at %s (build it first)" % argv[0])
        self._stdout = open(self.path("stdout.txt"), "wb")
        self._stderr = open(self.path("stderr.txt"), "wb")
        self.proc = _spawn(argv, env=env, cwd=cwd or self.workdir,
                           stdout=self._stdout, stderr=self._stderr,
                           preexec=_die_with_parent_and_dump_core)
        return self.proc

    @property
    def pid(self):
        return self.proc.pid

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the program to end and returns its exit status (negative: killed by that
        signal)."""
        try:
            self.returncode = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError("tirrel did not exit within %.0f s" % timeout)
        return self.returncode

    def stdout(self):
        return _read_text(self.path("stdout.txt"))

    def stderr(self):
        return _read_text(self.path("stderr.txt"))

    # --- the log -----------------------------------------------------------------------------

    def log_text(self):
        return _read_text(self.log_path)

    def log_lines(self, complete=False):
        """The log's lines; with complete=True only those already ended by a newline (a line
        being written is not matched half-way)."""
        text = self.log_text()
        if complete and not text.endswith("\n"):
            text = text[:text.rfind("\n") + 1]
        return text.splitlines()

    def log_mark(self):
        """The number of complete log lines now; pass it as since= to wait for a later line."""
        return len(self.log_lines(complete=True))

    def wait_log(self, pattern, timeout=DEFAULT_TIMEOUT, regex=False, since=0):
        """Waits until a log line from line index `since` on equals pattern (or, with
        regex=True, matches the regular expression pattern) and returns that line (or the
        match). Fails early when the program has ended without writing it."""
        compiled = re.compile(pattern) if regex else None

        def look(complete):
            for line in self.log_lines(complete)[since:]:
                if compiled is not None:
                    m = compiled.search(line)
                    if m:
                        return m
                elif line == pattern:
                    return line
            return None

        def ready():
            found = look(True)
            if found:
                return found
            if self.proc is not None and self.proc.poll() is not None:
                found = look(False)  # the last lines may have landed just before the exit
                if found:
                    return found
                raise HarnessError("tirrel exited with %s before the log showed %r"
                                   % (self.proc.returncode, pattern))
            return None

        return wait_until(ready, timeout, "log line %r" % pattern)

    def wait_file(self, name, timeout=DEFAULT_TIMEOUT, nonempty=True):
        """Waits until the file (relative to the working directory) exists, and by default has
        content; returns its full path."""
        target = self.path(name)

        def ready():
            try:
                return os.path.getsize(target) > 0 or not nonempty
            except OSError:
                return False

        wait_until(ready, timeout, "file %s" % name)
        return target

    # --- the window and input ------------------------------------------------------------------

    def xdotool(self, *args, timeout=DEFAULT_TIMEOUT):
        """Runs xdotool on this session's display; returns its stdout."""
        if self.xvfb is None:
            raise HarnessError("no display in this session")
        result = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=timeout)
        if result.returncode != 0:
            raise HarnessError("xdotool %s failed: %s" % (" ".join(map(str, args)),
                                                          result.stderr.decode(errors="replace")))
        return result.stdout.decode(errors="replace")

    def window(self, timeout=DEFAULT_TIMEOUT):
        """The X id of the program's top-level window (its caption holds "Tirrel"), waiting for
        it to be mapped."""
        if self._window is None:
            def find():
                if not self.running():
                    raise HarnessError("tirrel exited with %s before its window appeared"
                                       % self.proc.returncode)
                r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Tirrel"],
                                   env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
                ids = r.stdout.split()
                return int(ids[0]) if ids else None
            self._window = wait_until(find, timeout, "the Tirrel window")
        return self._window

    def geometry(self):
        """The window's (x, y, width, height) on the screen."""
        out = self.xdotool("getwindowgeometry", "--shell", self.window())
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))

    def focus(self):
        """Gives the window the keyboard focus and puts the pointer inside it, so typed keys
        reach the program (there is no window manager)."""
        win = self.window()
        if not self._focused:
            x, y, w, h = self.geometry()
            self.xdotool("mousemove", "--window", win, w // 2, h // 2)
            self.xdotool("windowfocus", "--sync", win)
            self._focused = True
        return win

    # The program samples the keyboard and the mouse buttons once per input tick, so a press and
    # its release must not land in the same tick: every tap is held and followed by a gap. These
    # are input timings, not synchronisation; wait for the effect with wait_log or wait_file.
    HOLD = 0.08
    GAP = 0.08

    def key(self, *keys, hold=HOLD, gap=GAP, delay_ms=None):
        """Taps each key in turn (xdotool key names, e.g. "a", "Escape", "shift+a", "alt+F4").
        delay_ms, when given, is the gap after each key in milliseconds."""
        if delay_ms is not None:
            gap = delay_ms / 1000.0
        self.focus()
        # one xdotool run for the whole sequence: its own sleeps keep the timing
        args = []
        for k in keys:
            args += ["keydown", k, "sleep", "%.3f" % hold, "keyup", k, "sleep", "%.3f" % gap]
        if args:
            self.xdotool(*args, timeout=DEFAULT_TIMEOUT + len(keys) * (hold + gap))

    def key_down(self, key):
        """Presses a key and leaves it down (key_up releases it)."""
        self.focus()
        self.xdotool("keydown", key)

    def key_up(self, key):
        self.focus()
        self.xdotool("keyup", key)

    def alt_f4(self, timeout=DEFAULT_TIMEOUT):
        """Holds Alt+F4 down until the program has seen both keys in one input tick and left;
        returns its exit status."""
        self.key_down("alt+F4")
        try:
            return self.wait_exit(timeout)
        finally:
            if self.running():
                self.key_up("alt+F4")

    def type(self, text, hold=HOLD, gap=GAP, delay_ms=None):
        """Types text key by key on the us layout ("\\n" is Return); gap and delay_ms as for
        key()."""
        self.key(*[_key_name(c) for c in text], hold=hold, gap=gap, delay_ms=delay_ms)

    def enter_field(self, field_x, field_y, old_text, typed):
        """Clicks at the end of a field (its left edge and bottom in window pixels, y up) holding
        old_text in the shipped font, deletes that text, types and presses Return."""
        end = ScreenFont().field_end(field_x, old_text)
        self.click(x=end, y=field_y + 5, from_bottom=True)
        self.key(*["BackSpace"] * len(old_text), delay_ms=60)
        self.type(typed, delay_ms=60)
        self.key("Return", delay_ms=150)

    def mousemove(self, x, y, from_bottom=False):
        """Moves the pointer to window pixel (x, y), counted from the window's top-left, or with
        from_bottom=True with y counted upwards from the bottom row, as the program counts."""
        self.focus()
        if from_bottom:
            y = self.geometry()[3] - 1 - y
        self.xdotool("mousemove", "--window", self.window(), x, y)

    def click(self, button=1, x=None, y=None, hold=HOLD, from_bottom=False):
        """Clicks a mouse button (1 left, 2 middle, 3 right), at window pixel (x, y) if given,
        held for `hold` seconds so an input tick sees it down."""
        if x is not None:
            self.mousemove(x, y, from_bottom)
        self.focus()
        self.xdotool("mousedown", button, "sleep", "%.3f" % hold, "mouseup", button)

    def mouse_down(self, button=1):
        self.focus()
        self.xdotool("mousedown", button)

    def mouse_up(self, button=1):
        self.focus()
        self.xdotool("mouseup", button)

    def close_window(self):
        """Asks the window to close as a window manager's close button does."""
        send_wm_delete(self.env["DISPLAY"], self.window())

    def close_and_wait(self, timeout=DEFAULT_TIMEOUT):
        """Closes the window and returns the program's exit status."""
        self.close_window()
        return self.wait_exit(timeout)

    # --- screen and processor ------------------------------------------------------------------

    def screenshot(self, name="shot"):
        """Captures the whole screen; keeps <name>.png in the working directory for a human and
        returns the picture."""
        ppm = self.path(name + ".ppm")
        result = subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", "root", "-depth", "8",
                                 "ppm:" + ppm], env=self.env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                timeout=DEFAULT_TIMEOUT)
        if result.returncode != 0:
            raise HarnessError("import failed: %s" % result.stderr.decode(errors="replace"))
        image = Image.from_ppm(ppm)
        image.save_png(self.path(name + ".png"))
        os.unlink(ppm)
        return image

    def window_lit(self, image=None, threshold=40):
        """Lit pixels inside the program's window (a fresh screenshot unless image is given)."""
        image = image or self.screenshot()
        x, y, w, h = self.geometry()
        return image.count_lit(x, y, w, h, threshold)

    def cpu_seconds(self):
        """User plus system processor seconds the program has used so far (all its threads)."""
        with open("/proc/%d/stat" % self.proc.pid) as f:
            stat = f.read()
        fields = stat[stat.rindex(")") + 2:].split()
        # fields[0] is field 3 (state); utime and stime are fields 14 and 15
        return (int(fields[11]) + int(fields[12])) / float(os.sysconf("SC_CLK_TCK"))

    def cpu_load(self, seconds=3.0):
        """The program's share of one core over the next `seconds` of wall time (1.0 = one core
        busy). The one timed wait in the harness: it measures, it does not synchronise."""
        c0, t0 = self.cpu_seconds(), time.monotonic()
        time.sleep(seconds)
        c1, t1 = self.cpu_seconds(), time.monotonic()
        return (c1 - c0) / (t1 - t0)

    # --- audio ---------------------------------------------------------------------------------

    def record(self, name="out.raw"):
        """Starts recording what the program plays (needs audio=True)."""
        if self.pulse is None:
            raise HarnessError("this session has no audio server (use audio=True)")
        return self.pulse.record(self.path(name))

    def heard(self, name, seconds, lead=0.2):
        """The left channel of the last `seconds` of a fresh recording kept as name + ".raw",
        taken `lead` seconds after its start (what the sound settles to)."""
        rec = self.record(name + ".raw")
        rec.wait_seconds(lead + seconds)
        left = rec.samples()[0]
        rec.stop()
        return left[-int(seconds * 44100):]

    # --- the end -------------------------------------------------------------------------------

    def failure_screenshot(self):
        """Keeps failure.png of the screen when the program still runs; never raises."""
        if self.xvfb is None or not self.running():
            return
        try:
            self.screenshot("failure")
        except Exception as e:  # the diagnosis must not hide the failure itself
            sys.stderr.write("no failure screenshot: %s\n" % e)

    def report(self):
        """A diagnosis text: where the scratch directory is, the log, and the program's output."""
        parts = ["scratch directory kept: %s" % self.workdir]
        if self.proc is not None:
            code = self.proc.poll()
            parts.append("exit status: %s" % ("still running" if code is None else code))
        parts.append("---- %s ----\n%s" % (LOG_NAME, self.log_text()))
        for name in ("stdout.txt", "stderr.txt"):
            text = _read_text(self.path(name))
            if text:
                parts.append("---- %s (last 4000 bytes) ----\n%s" % (name, text[-4000:]))
        if self.proc is not None and (self.proc.poll() or 0) < 0:
            trace = _core_backtrace(self.workdir, tirrel_bin())
            if trace:
                parts.append("---- backtrace of the crash ----\n%s" % trace)
        return "\n".join(parts)

    def cleanup(self, keep=False):
        """Stops tirrel, the recordings and the servers and removes their runtime directory;
        removes the scratch directory unless keep (or $TIRREL_E2E_KEEP) is set. Safe to call
        more than once."""
        if self.cleaned:
            return
        self.cleaned = True
        _stop_process(self.proc)
        for f in (self._stdout, self._stderr):
            if f is not None:
                f.close()
        for server in (self.pulse, self.jack):
            if server is not None:
                for rec in server.recordings:
                    rec.stop()
                server.stop()
        self.pulse = self.jack = None
        if self.xvfb is not None:
            self.xvfb.stop()
            self.xvfb = None
        # only sockets of servers now gone, and the channel's files: nothing to keep for a diagnosis
        shutil.rmtree(self.runtime_dir, ignore_errors=True)
        if not self.channel_dir.startswith(self.workdir):
            shutil.rmtree(self.channel_dir, ignore_errors=True)
        if not keep and not os.environ.get("TIRREL_E2E_KEEP"):
            shutil.rmtree(self.workdir, ignore_errors=True)


_PLAIN = "abcdefghijklmnopqrstuvwxyz0123456789 .=-/;\\,[]'`"
_SHIFTED = "ABCDEFGHIJKLMNOPQRSTUVWXYZ)!@#$%^&*( >+_?:|<{}\"~"
_NAMES = {" ": "space", ".": "period", "=": "equal", "-": "minus", "/": "slash",
          ";": "semicolon", "\\": "backslash", ",": "comma", "[": "bracketleft",
          "]": "bracketright", "'": "apostrophe", "`": "grave", "\n": "Return", "\t": "Tab"}


def _key_name(char):
    """The xdotool key name that types char on a us keyboard."""
    if char in _NAMES:
        return _NAMES[char]
    if char in _PLAIN:
        return char
    i = _SHIFTED.find(char)
    if i < 0:
        raise HarnessError("no key types %r" % char)
    plain = _PLAIN[i]
    return "shift+" + _NAMES.get(plain, plain)


def _read_text(path):
    try:
        with open(path, "rb") as f:
            return f.read().decode("utf-8", errors="replace")
    except OSError:
        return ""


# ---------------------------------------------------------------------------------------------
# unittest glue

class TirrelTestCase(unittest.TestCase):
    """Base class for end-to-end tests: self.session(...) makes a Session that is cleaned up
    after the test; when the test fails, its scratch directory is kept and reported."""

    def session(self, **kwargs):
        kwargs.setdefault("name", self._testMethodName)
        s = Session(**kwargs)
        self._sessions.append(s)
        return s

    def run(self, result=None):
        self._sessions = []
        if result is None:
            result = self.defaultTestResult()
        before = len(result.failures) + len(result.errors)
        try:
            return super().run(result)
        finally:
            failed = len(result.failures) + len(result.errors) > before
            for s in self._sessions:
                if failed and not s.cleaned:
                    s.failure_screenshot()
                    sys.stderr.write("\n==== %s: diagnosis ====\n%s\n" % (self.id(), s.report()))
                s.cleanup(keep=failed)
            self._sessions = []

    def assertInOrder(self, lines, expected):
        """Each expected line occurs in lines, after the one before it."""
        pos = -1
        for line in expected:
            try:
                pos = lines.index(line, pos + 1)
            except ValueError:
                self.fail("log lacks %r after line %d; log:\n%s" % (line, pos + 1, "\n".join(lines)))

    def assertLogHas(self, session, line):
        """The log holds exactly this line."""
        lines = session.log_lines()
        if line not in lines:
            self.fail("log lacks %r" % line)

    def assertLogLacks(self, session, line):
        lines = session.log_lines()
        if line in lines:
            self.fail("log unexpectedly holds %r" % line)


def main():
    """Runs the tests of the calling module verbosely; exit status 1 on any failure."""
    unittest.main(module="__main__", verbosity=2)
