"""Mondrian's screen as the end-to-end tests drive it: a session on Mondrian in an 800 by 600
window with the Tcl channel, the pointer put on a point of the world (the factory view maps the
window onto object units -80 to 880 across and -120 to 600 up), the world as get-var answers it,
and the console's lines as the program copies them (TIRREL_CONSOLE_COPY: one line per committed
console line or mode hint, "line" or "command-line", the colour's name and the text, by tabs)."""

import os
import time

import harness

ROOT_LINE = "box 0 R 0 0 800 494.427 0 0.548814 0.592845 0.715189 - -  leaf 1 slits 0 "
# A small buffer: a note starts with the first buffer rendered after its input tick, so its onset
# in the sound is late by up to one buffer (5.8 ms here).
PREFS = ("type: audio_prefs\ncurrent_device -1\nnum_channels 2\nsamples_per_channel 256\n"
         "sample_rate 44100\nnum_samples_buffers 4\n")
RATE = 44100
WIDTH, HEIGHT = 800, 600
VIEW = (-80.0, -120.0, 880.0, 600.0)  # the factory mondrian.ed's window


def settings(instrument, extra=""):
    return "set-var fps 60 ips 100\nset-var instrument %s\nset-var vv 0\n%s" % (instrument, extra)


def pixel(x, y):
    """The window pixel (from the top left) whose cursor lies nearest object point (x, y)."""
    left, bottom, right, top = VIEW
    px = (x - left) / (right - left) * (WIDTH - 1)
    py = (1 - (y - bottom) / (top - bottom)) * (HEIGHT - 1)
    return int(round(px)), int(round(py))


def tcl_list(text):
    """The elements of a Tcl list of words and braced words (nested braces kept inside)."""
    items, i, n = [], 0, len(text)
    while i < n:
        if text[i].isspace():
            i += 1
            continue
        if text[i] == "{":
            depth, j = 1, i + 1
            while j < n and depth:
                depth += {"{": 1, "}": -1}.get(text[j], 0)
                j += 1
            items.append(text[i + 1:j - 1])
            i = j
        else:
            j = i
            while j < n and not text[j].isspace():
                j += 1
            items.append(text[i:j])
            i = j
    return items


class Console:
    """The program's copy of its console: the lines after a mark, waited for."""

    def __init__(self, path):
        self.path = path

    def mark(self):
        return os.path.getsize(self.path) if os.path.exists(self.path) else 0

    def entries(self, since=0):
        if not os.path.exists(self.path):
            return []
        with open(self.path, "rb") as f:
            f.seek(since)
            text = f.read().decode("utf-8", errors="replace")
        return [tuple(l.split("\t", 2)) for l in text.split("\n") if l.count("\t") >= 2]

    def lines(self, since=0):
        """(colour, text) of the committed lines after the mark."""
        return [(c, t) for kind, c, t in self.entries(since) if kind == "line"]

    def wait(self, kind, colour, text, since=0, timeout=harness.DEFAULT_TIMEOUT, prefix=False):
        """Waits for an entry of that kind and colour whose text is the text (or begins with it)."""
        def found():
            for k, c, t in self.entries(since):
                if k == kind and c == colour and (t.startswith(text) if prefix else t == text):
                    return True
            return False
        harness.wait_until(found, timeout, "console %s %s %r (seen: %r)" % (
            kind, colour, text, self.entries(since)[-5:]))


class MondrianScreen:
    """A running program on Mondrian's screen."""

    def __init__(self, case, world=None, extra="", audio_prefs=True):
        t = case.session(audio=True)
        t.write_user("window", harness.window_file(WIDTH, HEIGHT))
        t.write_user("settings.tcl", settings("mondrian", extra))
        if audio_prefs:
            t.write_user("audio_prefs", PREFS)
        if world is not None:
            t.write_user("mondrian.data", world)
        t.enable_tcl()
        self.console = Console(t.path("console.txt"))
        t.start(extra_env={"TIRREL_CONSOLE_COPY": self.console.path})
        t.wait_log("+++ Mondrian setup complete +++")
        t.window()
        self.t = t

    def world(self):
        """The world's dict as get-var mondrian.world answers it."""
        items = tcl_list(tcl_list(self.t.tcl("get-var mondrian.world"))[0])
        w = dict(zip(items[0::2], items[1::2]))
        for k in ("leaves", "slits", "balls", "selected"):
            w[k] = int(w[k])
        w["cursor"] = tuple(float(v) for v in w["cursor"].split())
        return w

    def balls(self):
        """Each ball as a dict of what get-var mondrian.balls answers."""
        names = ("kind", "x", "y", "speed", "frozen", "selected", "attack", "decay", "pitch_mult", "volume_mult",
                 "auto_rotate", "trail")
        out = []
        for b in tcl_list(tcl_list(self.t.tcl("get-var mondrian.balls"))[0]):
            values = b.split()
            d = dict(zip(names, values))
            for k in names[1:]:
                d[k] = float(d[k])
            out.append(d)
        return out

    def wait_world(self, check, what, timeout=harness.DEFAULT_TIMEOUT):
        """Waits until check(world) holds; returns that world."""
        seen = []

        def ok():
            seen[:] = [self.world()]
            return check(seen[0])
        try:
            harness.wait_until(ok, timeout, what)
        except harness.HarnessError as e:
            # the world last seen, not the one before the wait
            raise harness.HarnessError("%s (world: %r)" % (e, seen)) from None
        return seen[0]

    def point(self, x, y):
        """Puts the pointer on object point (x, y) and waits until the cursor is there (within the
        1.2 units of one pixel). Returns the cursor."""
        px, py = pixel(x, y)
        self.t.mousemove(px, py)
        w = self.wait_world(lambda w: abs(w["cursor"][0] - x) < 1.5 and abs(w["cursor"][1] - y) < 1.5,
                            "the cursor at (%g, %g)" % (x, y))
        return w["cursor"]

    def click(self):
        self.t.click()

    def quit(self, case):
        """ESC ends the modes left on (one at a time), then ESC ESC quits; the exit status is 0."""
        while self.world()["modes"] != "none":
            self.t.key("Escape")
            time.sleep(0.2)
        mark = self.t.log_mark()
        time.sleep(1.1)  # an ESC of a step before is no longer the first of two
        self.t.key("Escape", "Escape")
        self.t.wait_log("*** started to quit Tirrel ***", since=mark)
        case.assertEqual(self.t.wait_exit(), 0)
