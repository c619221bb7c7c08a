"""Mondrian in the real program. A start without user/mondrian.data makes a fresh root and the
quit writes it as three lines; a hand-written world of one bouncer crossing the root at 5 units a
tick sounds, in the captured audio, notes alternating between the octave (right wall) and the
tonic (left wall), one every 1.6 s at 100 input ticks a second (161 ticks: a ball on a wall is
still inside its box, so it meets the wall one step after it reaches it), whichever screen is
shown; a
damaged world file is kept aside as .bad, never written over, and a fresh root takes its place;
the leak report counts no box, ball or slit after a quit or Alt+F4; Mondrian's set-var values
come back at the next start. Editing: Shift+t on a fresh root makes a grid of 64 boxes (written
as 127 box lines), t is then refused and a split into parts too small splits nothing; a slit made
on an inner edge is written as its line and a second click takes it away; a new wall sounds its
own note and a slit in it lets the ball through, in the captured sound."""

import math
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import freq
import harness
from mondrian_screen import MondrianScreen, PREFS, RATE, ROOT_LINE, settings

BOUNCER = "ball 400 200 5 1 0 R 0 1 0 0.75 0.75 0.75 0.01 2 10 0 0.0174533 0 1"
# Every value of Mondrian's that save_settings.tcl keeps: the key set-var is given (an alias where
# there is one), the key get-var answers, and a value other than the factory's.
VALUES = [("mondrian.min_voices", "mondrian.min_voices", "3"),
          ("mondrian.auto_adjust_voices", "mondrian.auto_adjust_voices", "1"),
          ("mon.dx", "mondrian.draw_boxes", "0"), ("mon.fb", "mondrian.fill_boxes", "0"),
          ("mon.db", "mondrian.draw_balls", "0"), ("mon.dn", "mondrian.draw_notes", "0"),
          ("mon.ln", "mondrian.label_notes", "0"), ("mondrian.cursor", "mondrian.cursor", "1"),
          ("mondrian.num_boxes", "mondrian.num_boxes", "5"), ("mon.mrs", "mondrian.min_box_size", "7"),
          ("mondrian.added_ball_type", "mondrian.added_ball_type", "2"),
          ("mondrian.delta_velocity", "mondrian.delta_velocity", "0.75"),
          ("mondrian.delta_rotate_velocity", "mondrian.delta_rotate_velocity", "2.5"),
          ("mondrian.delta_attack_time", "mondrian.delta_attack_time", "0.03"),
          ("mondrian.delta_decay_time", "mondrian.delta_decay_time", "0.25"),
          ("mondrian.half_slit_size", "mondrian.half_slit_size", "12.5")]
LEAKS = ["*** [Mondrian] box count = 0 ***", "*** [Mondrian] ball count = 0 ***",
         "*** [Mondrian] slit count = 0 ***"]


def onsets(samples, frame=220):
    """(sample, level) of every note onset: a 5 ms frame whose peak is over three times the one
    before and above a floor; the level is the peak of the 50 ms from there, and the onset the
    first sample from the frame before that reaches half of it (so its place does not depend on
    where the frames fall on the note's 10 ms attack)."""
    peaks = [max(abs(v) for v in samples[i:i + frame]) for i in range(0, len(samples) - frame, frame)]
    found = []
    for k in range(1, len(peaks)):
        if peaks[k] > 0.02 and peaks[k] > 3 * peaks[k - 1]:
            start = (k - 1) * frame
            if found and start - found[-1][0] < RATE // 10:
                continue
            level = max(abs(v) for v in samples[start:start + RATE // 20])
            first = next(i for i in range(start, start + RATE // 20) if abs(samples[i]) >= level / 2)
            found.append((first, level))
    return found


class MondrianTest(harness.TirrelTestCase):

    def mondrian_session(self, instrument="mondrian", world=None, extra="", audio=True):
        t = self.session(audio=audio)
        t.write_user("window", harness.window_file(800, 600))
        t.write_user("settings.tcl", settings(instrument, extra))
        if audio:
            t.write_user("audio_prefs", PREFS)
        if world is not None:
            t.write_user("mondrian.data", world)
        if audio:
            t.enable_tcl()
        t.start()
        t.wait_log("+++ Mondrian setup complete +++")
        t.window()
        return t

    def quit(self, t):
        mark = t.log_mark()
        t.key("Escape", "Escape")
        t.wait_log("*** started to quit Tirrel ***", since=mark)
        self.assertEqual(t.wait_exit(), 0)

    def test_a_fresh_world_is_made_and_written_as_three_lines(self):
        t = self.mondrian_session(audio=False)
        self.quit(t)
        lines = t.log_lines()
        order = [lines.index("*** setting up Mondrian ***"),
                 next(i for i, l in enumerate(lines)
                      if l == "!!! Failed loading boxes & balls from file: user/mondrian.data !!!"),
                 lines.index("+++ Mondrian setup complete +++"),
                 lines.index("--- destroyed Mondrian --")]
        self.assertEqual(order, sorted(order), "the set-up's lines in order")
        for leak in LEAKS:
            self.assertIn(leak, lines)
        self.assertEqual(t.read_user("mondrian.data"),
                         ROOT_LINE + "\npoly radius 123.607 points 24\nslits 0\n")
        for name in ("mondrian.ed", "mondrian_waveform.crv", "mondrian_attack.crv", "mondrian_decay.crv"):
            self.assertTrue(os.path.exists(t.path("user", name)), name)

    def alternating_notes(self, instrument):
        world = ROOT_LINE + "\n" + BOUNCER + "\npoly radius 100 points 24\nslits 0\n"
        t = self.mondrian_session(instrument, world, "set-var mondrian.min_voices 4\n")
        self.assertEqual(t.tcl("get-var instrument"), instrument)
        tonic = float(t.tcl("key mon value"))
        rec = t.record("%s.raw" % instrument)
        rec.wait_seconds(8.5, timeout=60)
        left = rec.samples()[0]
        rec.stop()
        self.assertEqual(t.close_and_wait(), 0)
        # a note starts at its full level; sound that comes back after a gap of the device (a
        # slow start under a sanitizer) comes back lower, where the note before had decayed to
        found = [(at, level) for at, level in onsets(left) if level > 0.2]
        self.assertGreaterEqual(len(found), 4, "notes heard at %s" % [s / RATE for s, _ in found])
        pitches = []
        for start, _ in found:
            window = freq._windowed(left[start + 200:start + 200 + 2048])
            low, high = freq.magnitude(window, tonic), freq.magnitude(window, 2 * tonic)
            pitches.append("2T" if high > low else "T")
            # the note before still decays beneath it
            self.assertGreater(max(low, high), 3 * min(low, high), "one clear pitch at %.3f s" % (start / RATE))
        gaps = [(b - a) / RATE for (a, _), (b, _) in zip(found, found[1:])]
        # the balls keep the input clock and the capture the device's: a dropout of the device on
        # a loaded machine takes its time out of the one gap it falls in, never out of two
        off = [g for g in gaps if abs(g - 1.6) > 0.02]
        self.assertLessEqual(len(off), 1, "note gaps %r" % gaps)
        self.assertGreaterEqual(len(gaps) - len(off), 3, "note gaps %r" % gaps)
        for a, b in zip(pitches, pitches[1:]):
            self.assertNotEqual(a, b, "alternating: %r" % pitches)
        # the peak of a note over the tail of the one before (at most a quarter of its own)
        self.assertTrue(all(0.22 < level < 0.33 for _, level in found),
                        "each note at a quarter (min voices 4): %r" % [l for _, l in found])

    def test_a_bouncer_alternates_octave_and_tonic_on_mondrians_screen(self):
        self.alternating_notes("mondrian")

    def test_a_bouncer_alternates_octave_and_tonic_behind_another_screen(self):
        self.alternating_notes("microtonal_keyboard")

    def test_a_damaged_world_is_kept_aside_and_alt_f4_leaks_nothing(self):
        damaged = ROOT_LINE + "\nball nan 200 5 1 0 R 0 1 0 0.75 0.75 0.75 0.01 2 10 0 0.0174533 0 1\n"
        t = self.mondrian_session(world=damaged, audio=False)
        lines = t.log_lines()
        self.assertIn("!!! bad Mondrian world file: user/mondrian.data !!!", lines)
        self.assertIn("!!! damaged file user/mondrian.data kept as user/mondrian.data.bad !!!", lines)
        self.assertIn("!!! Failed loading boxes & balls from file: user/mondrian.data !!!", lines)
        self.assertEqual(t.alt_f4(), 0)
        self.assertEqual(t.read_user("mondrian.data.bad"), damaged)
        self.assertEqual(t.read_user("mondrian.data"), ROOT_LINE + "\npoly radius 123.607 points 24\nslits 0\n")
        for leak in LEAKS:
            self.assertIn(leak, t.log_lines())

    def test_balls_slits_and_notes_leak_nothing_and_settings_come_back(self):
        # a wrecker opens slits in the inner wall, bouncers strike notes: all of it alive at the quit
        world = ("box R RL 0 0 400 494.427 0 0.1 0.2 0.3 - -  leaf 1 slits 0 \n"
                 "box R RR 400 0 800 494.427 0 0.4 0.5 0.6 - -  leaf 1 slits 0 \n"
                 "box 0 R 0 0 800 494.427 2 0.5 0.5 0.5 RL RR  leaf 0 \n"
                 "ball 300 100 20 1 0.2 RL 0 1 0 1 0.25 0.25 0.01 2 10 0 0.0174533 1 1\n"
                 "ball 600 300 20 -1 0.3 RR 0 1 0 0.75 0.75 0.75 0.01 2 10 0 0.0174533 0 1\n")
        t = self.mondrian_session(world=world)
        self.assertEqual(t.tcl("get-var mondrian.min_voices"), "0")
        self.assertEqual(t.tcl("set-var " + " ".join("%s %s" % (key, value) for key, _, value in VALUES)), "")
        rec = t.record("balls.raw")
        rec.wait_seconds(1.0)
        rec.stop()
        self.quit(t)
        lines = t.log_lines()
        for leak in LEAKS:
            self.assertIn(leak, lines)
        saved = t.read_user("mondrian.data").splitlines()
        self.assertNotIn("slits 0", saved, "the wrecker left slits")
        self.assertEqual(len([l for l in saved if l.startswith("ball ")]), 2)
        again = self.session(audio=True)
        for name in ("settings.tcl", "mondrian.data", "window", "audio_prefs"):
            again.write_user(name, t.read_user(name))
        again.enable_tcl()
        again.start()
        again.window()
        self.assertEqual(again.tcl("get-var " + " ".join(name for _, name, _ in VALUES)),
                         " ".join(value for _, _, value in VALUES))
        self.assertEqual(again.close_and_wait(), 0)

    def test_a_grid_of_64_boxes_is_written_and_what_cannot_be_split_is_refused(self):
        s = MondrianScreen(self)
        s.point(400, 200)
        self.assertEqual(s.t.tcl("set-var mondrian.num_boxes 1000"), "")
        mark = s.console.mark()
        s.t.key("ctrl+r")
        s.console.wait("line", "red", "Cannot split as the boxes will be too small [0.800000 < 2 ] :(", since=mark)
        self.assertEqual(s.world()["leaves"], 1, "nothing split")
        self.assertEqual(s.t.tcl("set-var mondrian.num_boxes 8"), "")
        s.t.key("shift+t")
        s.wait_world(lambda w: w["leaves"] == 64, "the grid")
        mark = s.console.mark()
        s.t.key("t")
        s.console.wait("line", "red", "Please delete all boxes, cannot create note grid :(", since=mark)
        self.assertEqual(s.world()["leaves"], 64)
        s.quit(self)
        boxes = [l for l in s.t.read_user("mondrian.data").splitlines() if l.startswith("box ")]
        self.assertEqual(len(boxes), 127)
        self.assertTrue(boxes[-1].startswith("box 0 R 0 0 800 494.427 2 "), boxes[-1])

    def test_a_slit_on_an_inner_edge_is_written_and_a_second_click_takes_it_away(self):
        s = MondrianScreen(self)
        x, y = s.point(400, 250)
        s.t.key("r")
        s.wait_world(lambda w: w["leaves"] == 2, "the split at the cursor")
        s.t.key("slash")
        s.wait_world(lambda w: w["modes"] == "slitting", "slitting")
        for slits in (1, 0, 1):
            s.click()
            s.wait_world(lambda w: w["slits"] == slits, "%d slits after a click" % slits)
        s.quit(self)
        lines = s.t.read_user("mondrian.data").splitlines()
        self.assertEqual(lines[-2], "slits 1")
        words = lines[-1].split()
        self.assertEqual(words[:5], ["RL", "1", "RR", "3", "0"])
        lo, hi, mid = (float(v) for v in words[5:])
        self.assertAlmostEqual(hi - lo, 40, delta=0.01)
        self.assertAlmostEqual(mid, (lo + hi) / 2, delta=0.01)
        self.assertAlmostEqual(mid, y, delta=0.01)

    def pitches(self, s, name, tonic, ratios, least=3, longest=40.0, wanted=()):
        """The ratio (of those given) each note heard has, over 5 s or longer until at least
        `least` notes and each of the `wanted` ratios are heard, or `longest` seconds have gone:
        a loaded machine runs the balls' ticks late, and a dropout there reads as one more onset."""
        rec = s.t.record(name)
        heard = []
        seconds = 5.0
        while True:
            rec.wait_seconds(seconds, timeout=90)
            left = rec.samples()[0]
            heard = []
            for start, level in onsets(left):
                if level < 0.2 or start + 200 + 2048 > len(left):
                    continue
                window = freq._windowed(left[start + 200:start + 200 + 2048])
                strength = {r: freq.magnitude(window, r * tonic) for r in ratios}
                heard.append(max(strength, key=strength.get))
            if (len(heard) >= least and all(r in heard for r in wanted)) or seconds >= longest:
                break
            seconds += 5.0
        rec.stop()
        return heard

    def test_a_new_wall_sounds_its_note_and_a_slit_in_it_lets_the_ball_through(self):
        world = ROOT_LINE + "\n" + BOUNCER + "\npoly radius 100 points 24\nslits 0\n"
        s = MondrianScreen(self, world, "set-var mondrian.min_voices 4\n")
        tonic = float(s.t.tcl("key mon value"))
        ratios = (1.0, 1.75, 2.0)
        s.point(600, 200)
        s.t.key("r")  # a wall at 600: 1.75 times the tonic
        s.wait_world(lambda w: w["leaves"] == 2, "the split")
        walled = self.pitches(s, "walled.raw", tonic, ratios, wanted=(1.75,))
        self.assertGreaterEqual(len(walled), 3, "notes heard: %r" % walled)
        self.assertIn(1.75, walled, "the new wall heard: %r" % walled)
        self.assertFalse(1.0 in walled and 2.0 in walled, "the ball kept to one side: %r" % walled)
        s.t.key("slash")
        s.wait_world(lambda w: w["modes"] == "slitting", "slitting")
        s.click()  # a slit from 180 to 220 where the ball runs
        s.wait_world(lambda w: w["slits"] == 1, "the slit")
        time.sleep(1.0)
        through = self.pitches(s, "through.raw", tonic, ratios, least=4, wanted=(1.0, 2.0))
        self.assertIn(1.0, through, "through the slit to the left wall: %r" % through)
        self.assertIn(2.0, through, "and to the right wall: %r" % through)
        self.assertNotIn(1.75, through, "the slit's wall no longer struck: %r" % through)
        self.assertEqual(s.t.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
