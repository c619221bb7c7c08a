"""MIDI input over JACK: a note on sent from a virtual JACK output reaches the midi-note-on
procedure of the user's init script with its bytes in unsigned decimal, and the log says which
MIDI API the input uses.

The test's session starts a JACK server of its own (the harness's: dummy driver, the session's
unique server name) and the sender built beside the program (tests/midi_sender), before the
program, whose port probe runs at start-up."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
import jack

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


# With an ALSA sequencer the program rightly takes ALSA, where the JACK sender is not seen.
@unittest.skipIf(os.path.exists("/dev/snd/seq"), "this machine has an ALSA sequencer")
class MidiTest(harness.TirrelTestCase):

    def test_note_on_reaches_midi_note_on(self):
        t = self.session()
        jack.start_jack(self, t)
        sender = jack.start_sender(self, t)
        t.write_user("init.tcl", harness.factory_text("init.tcl") + INIT_TAIL)
        t.start()
        self.addCleanup(harness._stop_process, t.proc)  # before its JACK server goes
        t.wait_log("+++ opened MIDI input port 0 [sender:keys] +++")
        self.assertLogHas(t, "*** current MIDI API = JACK ***")  # no ALSA sequencer here
        self.assertLogHas(t, "+++ found 1 MIDI input ports +++")

        jack.send(self, sender, "90 3c 64")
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
