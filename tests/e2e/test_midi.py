"""MIDI input over JACK: a note on sent from a virtual JACK output reaches the midi-note-on
procedure of the user's init script with its bytes in unsigned decimal, and the log says which
MIDI API the input uses.

The test's session starts a JACK server of its own (the harness's: dummy driver, the session's
unique server name) and the sender built beside the program (tests/midi_sender), before the
program, whose port probe runs at start-up."""

import os
import subprocess
import unittest

import harness

# The note's arguments go to a file, written beside and renamed so the test never reads half.
INIT_TAIL = r"""
proc midi-note-on {status note velocity} {
  set f [open note_on.tmp w]
  puts $f "$status $note $velocity"
  close $f
  file rename -force note_on.tmp note_on.txt
}
set-var midi_in 0
"""


def sender_bin():
    return os.environ.get("MIDI_SENDER") or os.path.join(
        os.path.dirname(harness.tirrel_bin()), "tests", "midi_sender")


# With an ALSA sequencer the program rightly takes ALSA, where the JACK sender is not seen.
@unittest.skipIf(os.path.exists("/dev/snd/seq"), "this machine has an ALSA sequencer")
class MidiTest(harness.TirrelTestCase):

    def start_sender(self, t):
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
        self.addCleanup(stop)
        self.assertEqual(sender.stdout.readline().strip(), "ready", "the sender has no port")
        return sender

    def test_note_on_reaches_midi_note_on(self):
        t = self.session(jack={})
        sender = self.start_sender(t)
        t.write_user("init.tcl", harness.factory_text("init.tcl") + INIT_TAIL)
        t.start()
        self.addCleanup(harness._stop_process, t.proc)  # before its JACK server goes
        t.wait_log("+++ opened MIDI input port 0 [sender:keys] +++")
        self.assertLogHas(t, "*** current MIDI API = JACK ***")  # no ALSA sequencer here
        self.assertLogHas(t, "+++ found 1 MIDI input ports +++")

        sender.stdin.write("90 3c 64\n")
        sender.stdin.flush()
        self.assertEqual(sender.stdout.readline().strip(), "sent")
        with open(t.wait_file("note_on.txt")) as f:
            self.assertEqual(f.read(), "144 60 100\n")
        self.assertEqual(t.close_and_wait(), 0)

    def test_without_a_jack_server_the_program_runs_without_midi(self):
        t = self.session()
        t.start()
        t.wait_log("!!! found no MIDI input ports !!!")
        t.wait_log("!!! couldnt open MIDI port 0 !!!")
        t.window()
        self.assertEqual(t.close_and_wait(), 0)
        self.assertEqual(t.log_lines()[-1], harness.SHUTDOWN_LINE)


if __name__ == "__main__":
    harness.main()
