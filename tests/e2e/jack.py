"""A private JACK server and MIDI sender for the end-to-end tests that play MIDI: the session's
own server (dummy driver at 44100 Hz, the session's unique server name, so parallel runs never
meet) and the sender built beside the program (tests/midi_sender), both started before the
program, whose port probe runs at start-up. With a JACK server running the program's sound goes
to JACK too: Recording(t, seconds) captures its two output ports with jack_rec."""

import array
import os
import subprocess
import sys
import wave

import harness


def sender_bin():
    return os.environ.get("MIDI_SENDER") or os.path.join(
        os.path.dirname(harness.tirrel_bin()), "tests", "midi_sender")


def start_jack(test, t):
    """Starts the session's JACK server (t.jack, which stops with the session) and waits until it
    lists its own ports."""
    t.jack = harness.JackServer(t.workdir, t.env)


def start_sender(test, t):
    """Starts the sender with its port "sender:keys"; it sends one message per input line."""
    sender = subprocess.Popen([sender_bin(), "sender", "keys"], env=t.env, cwd=t.workdir,
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True,
                              preexec_fn=harness._die_with_parent)

    def stop():
        try:
            sender.stdin.close()  # at the end of its input the sender leaves JACK cleanly
            sender.wait(10)
        except (OSError, subprocess.TimeoutExpired):
            pass
        harness._stop_process(sender)
        sender.stdout.close()
    test.addCleanup(stop)
    test.assertEqual(sender.stdout.readline().strip(), "ready", "the sender has no port")
    return sender


def send(test, sender, message):
    """Sends one message ("90 45 64") and waits for the sender's word that it went."""
    sender.stdin.write(message + "\n")
    sender.stdin.flush()
    test.assertEqual(sender.stdout.readline().strip(), "sent")


class Recording:
    """A running jack_rec of the program's two output ports for a fixed time."""

    def __init__(self, t, seconds, name="take.wav"):
        outs = [p for p in t.jack.output_ports("RtApiJack") if p.startswith("RtApiJack:outport")]
        if len(outs) < 2:
            raise harness.HarnessError("the program has no JACK outputs: %r" % outs)
        self.path = t.path(name)
        self.seconds = seconds
        self.proc = subprocess.Popen(["jack_rec", "-f", self.path, "-d", str(seconds), "-b", "16"] + outs[:2],
                                     env=t.env, cwd=t.workdir, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     preexec_fn=harness._die_with_parent)

    def samples(self, timeout=harness.DEFAULT_TIMEOUT):
        """Waits for the recording to end; its channels as float arrays (-1 .. 1)."""
        try:
            self.proc.wait(timeout=self.seconds + timeout)
        except subprocess.TimeoutExpired:
            harness._stop_process(self.proc)
            raise harness.HarnessError("jack_rec did not end")
        with wave.open(self.path, "rb") as w:
            n, channels = w.getnframes(), w.getnchannels()
            data = array.array("h")
            data.frombytes(w.readframes(n))
        if sys.byteorder != "little":
            data.byteswap()
        return [array.array("f", (v / 32768.0 for v in data[c::channels])) for c in range(channels)]
