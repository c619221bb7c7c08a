#!/usr/bin/env python3
"""MIDI end to end over JACK: a note on sent from a virtual JACK output reaches the
midi-note-on procedure of the user's init script with its bytes in unsigned decimal.

The test starts its own JACK server (dummy driver, a name of its own, so parallel runs never
meet), the sender, and Tirrel under Xvfb in a scratch folder whose user/init.tcl writes the
procedure's arguments into a file."""
import fcntl
import os
import shutil
import subprocess
import sys
import tempfile
import time

TIMEOUT = 60  # generous: the machine may be loaded


def wait_for(what, test, timeout=TIMEOUT):
    end = time.time() + timeout
    while time.time() < end:
        if test():
            return
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def read(path):
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


INIT_TCL = r"""
source factory/init.tcl
proc midi-note-on {status note velocity} {
  set f [open note_on.tmp w]
  puts $f "$status $note $velocity"
  close $f
  file rename -force note_on.tmp note_on.txt
}
catch {set-var midi_in 0}
"""


def lock_owner(n):
    """The process id in the X server lock of display n (0 when there is none)."""
    try:
        with open("/tmp/.X%d-lock" % n) as f:
            return int(f.read().strip() or 0)
    except (OSError, ValueError):
        return 0


def start_xvfb(start):
    """Starts Xvfb on a free display and returns its name. Parallel tests race for numbers, so
    a number whose lock another server took meanwhile is given up for the next one."""
    base = 100 + (os.getpid() * 7) % 800
    for n in range(base, base + 60):
        if os.path.exists("/tmp/.X%d-lock" % n) or os.path.exists("/tmp/.X11-unix/X%d" % n):
            continue
        x = start(["Xvfb", ":%d" % n, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.time() + TIMEOUT
        while x.poll() is None and time.time() < end:
            r = subprocess.run(["xdpyinfo", "-display", ":%d" % n], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
            if r.returncode == 0 and x.poll() is None and lock_owner(n) == x.pid:
                return ":%d" % n
            time.sleep(0.1)
        if x.poll() is None:
            x.kill()
        x.wait()
    raise AssertionError("no free X display")


def main():
    tirrel = os.environ["TIRREL_BIN"]
    source_dir = os.environ["TIRREL_SOURCE_DIR"]
    sender_bin = os.environ.get("MIDI_SENDER") or os.path.join(
        os.path.dirname(tirrel), "tests", "midi_sender")
    work = tempfile.mkdtemp(prefix="tir_midi_")
    server = "tirmidi%d_%d" % (os.getpid(), int(time.time() * 1000) % 100000)
    env = dict(os.environ, JACK_DEFAULT_SERVER=server, JACK_NO_START_SERVER="1")
    procs = []
    sender = None

    def start(args, **kw):
        p = subprocess.Popen(args, cwd=work, env=env, **kw)
        procs.append(p)
        return p

    try:
        os.symlink(os.path.join(source_dir, "factory"), os.path.join(work, "factory"))
        os.makedirs(os.path.join(work, "user"))
        with open(os.path.join(work, "user", "init.tcl"), "w") as f:
            f.write(INIT_TCL)

        # JACK servers of one user share a registry, and several starting at once break each
        # other's clients: one JACK test at a time on this machine (each takes seconds)
        lock = open(os.path.join(tempfile.gettempdir(), "tirrel-e2e-jack.lock"), "w")
        fcntl.flock(lock, fcntl.LOCK_EX)

        jack_log = open(os.path.join(work, "jackd.log"), "w")
        start(["jackd", "--no-realtime", "-n", server, "-d", "dummy", "-r", "44100"],
              stdout=jack_log, stderr=subprocess.STDOUT)
        # clients that arrive while the server is still starting can leave it half-broken:
        # wait until it lists its own ports before any client of ours connects
        def server_ready():
            r = subprocess.run(["jack_lsp"], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
            return r.returncode == 0 and "system:" in r.stdout
        wait_for("the JACK server", server_ready)

        sender = start([sender_bin, "sender", "keys"], stdin=subprocess.PIPE,
                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        assert sender.stdout.readline().strip() == "ready", "the sender could not open its port"

        display = start_xvfb(start)
        env["DISPLAY"] = display

        out = open(os.path.join(work, "tirrel.out"), "w")
        tir = start([tirrel], stdout=out, stderr=subprocess.STDOUT)
        log = os.path.join(work, "tir_log.txt")
        wait_for("the MIDI port to open",
                 lambda: "opened MIDI input port" in read(log)
                 or "couldnt open MIDI port" in read(log) or tir.poll() is not None)
        assert tir.poll() is None, "Tirrel ended early on %s:\n%s%s" % (
            display, read(log), read(os.path.join(work, "tirrel.out")))
        assert "*** current MIDI API = JACK ***" in read(log)
        assert "+++ opened MIDI input port 0 [sender:keys] +++" in read(log), read(log)

        sender.stdin.write("90 3c 64\n")
        sender.stdin.flush()
        assert sender.stdout.readline().strip() == "sent"
        note = os.path.join(work, "note_on.txt")
        wait_for("midi-note-on to write its file", lambda: os.path.exists(note))
        assert read(note) == "144 60 100\n", repr(read(note))
        print("ok: midi-note-on got 144 60 100")
    finally:
        if sender:
            try:
                sender.stdin.close()  # the sender leaves JACK cleanly at the end of its input
            except OSError:
                pass
            try:
                sender.wait(10)
            except subprocess.TimeoutExpired:
                sender.kill()
        for p in reversed(procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        if os.environ.get("KEEP_E2E_DIR"):
            print("kept", work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    try:
        main()
    except AssertionError as e:
        print("FAIL:", e)
        sys.exit(1)
