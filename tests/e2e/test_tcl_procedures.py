"""The Tcl procedures the program calls by name, reached the way the program reaches them: an
instrument switch runs setup-editors and set-curve-editor, which calls update-editor; a finished
binaural fade calls after-fade; the console runs factory-reset as the settings screen does and
the next start resets; MIDI input runs the procedures the MIDI monitor wraps; the tuning and
list2var procedures answer as their callers read them. A procedure that fails shows its error as
a red console line."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
import jack
from mondrian_screen import Console

MKB_EDITORS = ("2 voice-waveform 3 voice-am-fm 4 gater 5 octave-shift 6 drone-am-fm 7 delays "
               "8 compressor")
MONDRIAN_EDITORS = "2 mondrian-waveform 3 mondrian-attack 4 mondrian-decay"


class Procedures(harness.TirrelTestCase):

    def start(self, t, with_tcl=True):
        if with_tcl:
            t.enable_tcl()
        self.console = Console(t.path("console.txt"))
        t.start(extra_env={"TIRREL_CONSOLE_COPY": self.console.path})
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        return t

    def red(self, since):
        return [text for colour, text in self.console.lines(since) if colour == "red"]

    def test_switching_instruments_binds_the_editor_keys_through_update_editor(self):
        t = self.start(self.session(audio=True))
        self.assertEqual(t.tcl("editor-keys"), MKB_EDITORS)
        t.focus()
        t.key("1")  # the next instrument: Mondrian
        harness.wait_until(lambda: t.tcl("editor-keys") == MONDRIAN_EDITORS, what="Mondrian's editor keys")
        # the program's call of a procedure that fails shows the error in red
        t.tcl("proc update-editor {name key} { error \"no editor table for $name\" }")
        mark = self.console.mark()
        self.assertEqual(t.tcl("set-curve-editor delays 5"), "")
        harness.wait_until(lambda: self.red(mark) == ["no editor table for delays"], what="the red error line")
        with self.assertRaisesRegex(harness.TclError, "update-editor: 9 is not a key from 2 to 8"):
            t.tcl("source factory/init.tcl; update-editor delays 9")
        self.assertEqual(t.close_and_wait(), 0)

    def test_a_finished_binaural_fade_runs_after_fade(self):
        t = self.start(self.session(audio=True))
        t.tcl("set-var sounding_board.fadet 0.2; set binaural_next {set faded yes}")
        self.assertEqual(t.tcl("sounder c 440 0.5 0.5 1"), "")
        harness.wait_until(lambda: t.tcl("info exists faded") == "1", what="after-fade's step")
        self.assertEqual(t.tcl("set binaural_next"), "")  # a step runs once
        mark = self.console.mark()
        t.tcl("set binaural_next {error {the next step broke}}")
        t.tcl("sounder e 0 l 0.25")
        harness.wait_until(lambda: self.red(mark) == ["the next step broke"], what="the red error line")
        self.assertEqual(t.close_and_wait(), 0)

    def test_tunings_and_list2var_answer_as_their_callers_read_them(self):
        t = self.session(audio=True)
        t.write_user("nineteen.tuning", "num_intervals 2\n1 1\n8 2\n")
        t.write_user("with blank.tuning", "num_intervals 2\n1 1\n8 2\n")
        t.write_user("folder.tuning/x", "")
        self.start(t)
        # the list the settings screen splits at blanks, and the tuning the globals file names
        self.assertEqual(t.tcl("tuning list"), "just meantone nineteen pythagorean western")
        self.assertEqual(t.tcl("tuning get"), "western")
        for name in ("../globals", "nosuch", "with blank", "folder"):
            with self.subTest(name=name):
                with self.assertRaisesRegex(harness.TclError, "is not a tuning"):
                    t.tcl("tuning set {%s}" % name)
        with self.assertRaisesRegex(harness.TclError, "tuning set: needs the name of a tuning"):
            t.tcl("tuning set")
        with self.assertRaisesRegex(harness.TclError, "tuning: needs list, get or set NAME"):
            t.tcl("tuning what")
        self.assertEqual(t.tcl("tuning get"), "western")

        # the intervals as variables, as set-var tuning has the console run it
        self.assertEqual(t.tcl("list2var [get-intervals]; list $5 $2b $8"), "1.49831 1.05946 2")
        self.assertEqual(t.tcl("list2var {1 1 5 1.5}; list $5 [info exists 2b]"), "1.5 0")
        for bad, why in (("{1 1 5}", "needs names and ratios in pairs"), ("{1 1 5 nan}", "nan is not a ratio"),
                         ("{1 1 5 inf}", "inf is not a ratio"), ("{1 1 5 -1}", "-1 is not a ratio"),
                         ("{taptarget 2}", "taptarget is a variable of its own"),
                         ("{a(b) 2}", "is not a plain name")):
            with self.subTest(bad=bad):
                with self.assertRaisesRegex(harness.TclError, "list2var: .*" + why.replace("(", "\\(")):
                    t.tcl("list2var " + bad)
                self.assertEqual(t.tcl("set 5"), "1.5")  # a refused list changes nothing

        # a listed tuning is set through set-var, which retunes and has list2var run
        self.assertEqual(t.tcl("tuning set just"), "")
        self.assertEqual(t.tcl("tuning get"), "just")
        self.assertEqual(t.tcl("get-var tuning"), "just")
        harness.wait_until(lambda: t.tcl("list $5 [info exists 2b]") == "1.5 1", what="the just intervals")
        self.assertEqual(t.close_and_wait(), 0)

    def test_factory_reset_from_the_console_resets_at_the_next_start(self):
        t = self.session()
        outside = t.path("outside.txt")
        with open(outside, "w") as f:
            f.write("not the program's\n")
        t.write_user("mine.tuning", "num_intervals 2\n1 1\n8 2\n")
        t.write_user("country/Atlantis", "my own outline\n")
        t.write_user("settings.tcl", "set-var fps 33 ips 90\n")
        self.start(t, with_tcl=False)
        mark = self.console.mark()
        t.focus()
        t.key("Tab", delay_ms=200)
        t.type("factory-reset", delay_ms=150)
        t.key("Return", delay_ms=200)
        t.wait_file("user/factory-reset")
        harness.wait_until(lambda: ("Factory reset: quit and start Tirrel again to begin with the factory "
                                    "settings.") in [x for _, x in self.console.lines(mark)],
                           what="the reset's answer")
        self.assertEqual(self.red(mark), [])
        self.assertEqual(t.close_and_wait(), 0)  # the quit's saves come before the reset
        # a link in the user folder to a file of somebody else's, as the reset finds it
        os.unlink(os.path.join(t.user_dir, "d_menu"))
        os.symlink(outside, os.path.join(t.user_dir, "d_menu"))

        self.start(t, with_tcl=False)
        backups = [n for n in os.listdir(t.user_dir) if n.startswith("factory-reset-backup-")]
        self.assertEqual(len(backups), 1)
        backup = os.path.join(t.user_dir, backups[0])
        self.assertEqual(t.read_user("settings.tcl"), harness.factory_text("settings.tcl"))
        with open(os.path.join(backup, "settings.tcl")) as f:
            self.assertIn("fps 33", f.read())
        # the link went aside as a link; what it named is untouched
        self.assertTrue(os.path.islink(os.path.join(backup, "d_menu")))
        self.assertFalse(os.path.islink(os.path.join(t.user_dir, "d_menu")))
        with open(outside) as f:
            self.assertEqual(f.read(), "not the program's\n")
        # the user's own files stay
        self.assertEqual(t.read_user("mine.tuning"), "num_intervals 2\n1 1\n8 2\n")
        self.assertEqual(t.read_user("country/Atlantis"), "my own outline\n")
        self.assertFalse(os.path.exists(t.path("user", "factory-reset")))
        self.assertIn(("Factory settings restored; your earlier files are in user/%s/ " % backups[0]),
                      [x for _, x in self.console.lines()])
        self.assertEqual(t.close_and_wait(), 0)
        # once done, a start resets nothing again
        self.start(t, with_tcl=False)
        self.assertEqual(len([n for n in os.listdir(t.user_dir) if n.startswith("factory-reset-backup-")]), 1)
        self.assertEqual(t.close_and_wait(), 0)


INIT_TAIL = r"""
proc midi-note-on {status note velocity} {
  global heard
  lappend heard $note
}
set heard {}
set-var midi_in 0
"""


@unittest.skipIf(os.path.exists("/dev/snd/seq"), "this machine has an ALSA sequencer")
class MidiMonitor(harness.TirrelTestCase):

    def test_the_midi_monitor_shows_messages_and_goes_away(self):
        t = self.session()
        jack.start_jack(self, t)
        sender = jack.start_sender(self, t)
        t.enable_tcl(harness.factory_text("init.tcl") + INIT_TAIL)
        console = Console(t.path("console.txt"))
        t.start(extra_env={"TIRREL_CONSOLE_COPY": console.path})
        self.addCleanup(harness._stop_process, t.proc)  # before its JACK server goes
        t.wait_log("+++ opened MIDI input port 0 [sender:keys] +++")
        self.assertEqual(t.tcl("load-patch midimap 1"), "Showing incoming MIDI messages")
        mark = console.mark()
        jack.send(self, sender, "91 3c 64")
        harness.wait_until(lambda: t.tcl("set heard") == "60", what="the user's own midi-note-on")
        shown = [x for _, x in console.lines(mark) if x.startswith("midi:")]
        self.assertEqual(shown, ["midi: note-on channel 2 note 60 velocity 100 "])
        self.assertEqual(t.tcl("unload_midimap"), "")
        mark = console.mark()
        jack.send(self, sender, "90 3e 64")
        harness.wait_until(lambda: t.tcl("set heard") == "60 62", what="the user's own midi-note-on again")
        self.assertEqual([x for _, x in console.lines(mark) if x.startswith("midi:")], [])
        with self.assertRaisesRegex(harness.TclError, r"load-patch: no patch named nosuch \(patches: midimap\)"):
            t.tcl("load-patch nosuch")
        self.assertEqual(t.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
