"""The sound and drone commands as a script or the console meets them, one table: each row is a
command, the answer it must give and what it must have done (or left alone) afterwards, read
back through the commands that answer, the log and the console's lines. Every number they take
refuses not-a-number and infinity with an answer and changes nothing."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
from board import SECOND_OCTAVE, WINDOW_FILE, tir_info, window_y
from mondrian_screen import Console

REOPENED = ["+++ stopped and closed audio stream +++", "+++ opened audio stream +++"]
SOUNDER_SUBS = "one of c, create, e, edit, d, delete, s, sync, n, number, m, maximise, l, list, g and get"
AUDIO_SUBS = "one of device (d), sample_rate (sr) and samples_per_channel (spc), with a whole number"


class SoundCommands(harness.TirrelTestCase):

    def start(self):
        t = self.session(audio=True, screen="1280x800x24")
        t.write_user("window", WINDOW_FILE)
        t.write_user("tir_info", tir_info(voice=0, fade_time=0.2))
        t.enable_tcl()
        self.console = Console(t.path("console.txt"))
        t.start(extra_env={"TIRREL_CONSOLE_COPY": self.console.path})
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.focus()
        return t

    def test_every_command_answers_and_acts_as_its_row_says(self):
        t = self.start()
        # one drone of the microtonal keyboard to set and read: id 1
        t.mousemove(SECOND_OCTAVE + 1, window_y(150))
        t.key("q")
        harness.wait_until(lambda: t.tcl("get-drone n") == "1", what="the drone planted")
        volume = t.tcl("get-drone v {1}")

        def reopened(mark):
            return [l for l in t.log_lines()[mark:] if l in REOPENED]

        def said(mark, text):
            # in the console's current colour, whatever that is
            return text in [line for _, line in self.console.lines(mark)]

        def volumes(ids, *expected):
            # a drone stands on a pixel row of a board 299 rows high
            got = [float(v) for v in t.tcl("get-drone v {%s}" % ids).split()]
            return len(got) == len(expected) and all(abs(g - e) <= 1.0 / 299 for g, e in zip(got, expected))

        def drone(i):
            return t.tcl("sounder g %d" % i)

        # (command, answer, check(mark of the log, mark of the console) -> true when done)
        rows = [
            ("get-scope left", "0.000000 0.000000 0.000000", None),
            ("get-scope r", "0.000000 0.000000 0.000000", None),
            ("set-scope l {0.5 0.25 1}", "", lambda m, c: t.tcl("get-scope left") == "0.500000 0.250000 1.000000"),
            ("set-scope right {0.125}", "", lambda m, c: t.tcl("get-scope r") == "0.125000 0.000000 0.000000"),
            ("set-scope r {nan 1 1}", "set-scope: nan is not a number",
             lambda m, c: t.tcl("get-scope r") == "0.125000 0.000000 0.000000"),
            ("set-scope left {1 inf 1}", "set-scope: inf is not a number",
             lambda m, c: t.tcl("get-scope l") == "0.500000 0.250000 1.000000"),
            ("set-scope up {1 1 1}", "set-scope: up is not a side (left, l, right or r)", None),
            ("get-scope", "get-scope: needs a side (left, l, right or r)", None),

            ("set-drone x {1} {0.5}", "bad param", lambda m, c: t.tcl("get-drone v {1}") == volume),
            ("set-drone v {1 99} {0.5}", "", lambda m, c: volumes("1 99", 0.5, 0)),
            ("set-drone volume {1} {0.25 0.75}", "", lambda m, c: volumes("1", 0.25)),
            ("set-drone v {1} {nan}", "set-drone: nan is not a volume from -1 to 1",
             lambda m, c: volumes("1", 0.25)),
            ("set-drone v {1} {-inf}", "set-drone: -inf is not a volume from -1 to 1",
             lambda m, c: volumes("1", 0.25)),
            ("set-drone v {} {}", "", None),
            ("get-drone num_drones", "1", None),
            ("get-drone v {99}", "0 ", None),
            ("get-drone s", "", None),
            ("get-drone what", "get-drone: what is not one of n, num_drones, volume, v, selected and s", None),

            ("set-audio", "set-audio: needs " + AUDIO_SUBS, lambda m, c: not reopened(m)),
            ("set-audio rate 48000", "set-audio: rate is not " + AUDIO_SUBS, lambda m, c: not reopened(m)),
            ("set-audio spc nan", "set-audio: nan is not a number", lambda m, c: not reopened(m)),
            ("set-audio sr inf", "set-audio: inf is not a number", lambda m, c: not reopened(m)),
            ("set-audio spc 512", "", lambda m, c: reopened(m) == REOPENED),

            ("sounder", "sounder: needs " + SOUNDER_SUBS, lambda m, c: t.tcl("sounder n") == "0"),
            ("sounder zz", "sounder: zz is not " + SOUNDER_SUBS, None),
            ("sounder c nan 0.5 0.5 1", "sounder: nan is not a number", lambda m, c: t.tcl("sounder n") == "0"),
            ("sounder create 440 inf 0.5 1", "sounder: inf is not a number", lambda m, c: t.tcl("sounder n") == "0"),
            ("sounder c 440 0.5 0.5 1", "", lambda m, c: drone(0) == "440 0.5 0.5 1"),
            ("sounder create 261.626 0.25 0 2", "", lambda m, c: drone(1) == "261.626007 0.25 0 2"),
            ("sounder n", "2", None),
            ("sounder l", "", lambda m, c: any("440" in text for _, text in self.console.lines(c))),
            ("sounder e 0 l 0.8", "", lambda m, c: drone(0) == "440 0.8 0 1"),
            ("sounder edit 1 r 0.5", "", lambda m, c: drone(1) == "261.626007 0 0.5 2"),
            ("sounder e 0 hz 220", "", lambda m, c: drone(0) == "220 0.8 0 1"),
            ("sounder e 0 hz nan", "sounder: nan is not a number", lambda m, c: drone(0) == "220 0.8 0 1"),
            ("sounder e 0 l -inf", "sounder: -inf is not a number", lambda m, c: drone(0) == "220 0.8 0 1"),
            ("sounder e 0 q 1", "sounder: edit q is not hz, l or r", lambda m, c: drone(0) == "220 0.8 0 1"),
            ("sounder e 2 l 1", "", lambda m, c: said(c, "bad sounder id")),
            ("sounder m nan", "sounder: nan is not a number", lambda m, c: drone(0) == "220 0.8 0 1"),
            ("sounder m 1", "", lambda m, c: drone(0) == "220 0.5 0.5 1" and drone(1) == "261.626007 0.5 0.5 2"),
            ("sounder s", "", None),
            ("sounder d -1", "", lambda m, c: said(c, "bad sounder id") and t.tcl("sounder n") == "2"),
            ("sounder delete 2", "", lambda m, c: said(c, "bad sounder id") and t.tcl("sounder n") == "2"),
            ("sounder d 0", "", lambda m, c: t.tcl("sounder n") == "1" and drone(0).startswith("261.626007 ")),
        ]
        for command, answer, check in rows:
            with self.subTest(command=command):
                mark, console_mark = t.log_mark(), self.console.mark()
                self.assertEqual(t.tcl(command), answer)
                if check:
                    harness.wait_until(lambda: check(mark, console_mark), what="the effect of " + command)
        self.assertEqual(t.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
