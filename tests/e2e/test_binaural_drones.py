"""The binaural drones as a listener meets them: a pair made from the console sounds 200 Hz in the
left ear alone and 204 Hz in the right alone, fading in from silence; the quit writes them to
user/binaural_drones and the next start fades them in again. With no fade time in any script the
drones still sound at once and ESC ESC still ends the program. The start-up script's binaural
procedures make pairs, fade them out and delete them, and the screen shows each drone's ears."""

import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board
import freq
import harness

RATE = 44100
PAIR_FILE = "num_binaural_drones 2\n200 200 0.5 0 1\n204 204 0 0.5 2\n"


def hz(v):
    """A pitch as sounder g answers it: the float the drone holds, in 9 significant digits."""
    return "%.9g" % struct.unpack("f", struct.pack("f", v))[0]


def onset(samples, threshold=1e-4):
    """The index of the first sample louder than threshold; None for silence."""
    for i, v in enumerate(samples):
        if abs(v) > threshold:
            return i
    return None


def level(samples, at, seconds=0.05):
    """The peak of the samples from `at` seconds (of the run) for `seconds`."""
    part = samples[int(at * RATE):int((at + seconds) * RATE)]
    return max(abs(v) for v in part) if part else 0.0


def tones(samples, start):
    """The magnitudes at 200 and 204 Hz of one second of the samples from index start."""
    x = freq._windowed(samples[start:start + RATE])
    return freq.magnitude(x, 200.0), freq.magnitude(x, 204.0)


class BinauralDronesTest(harness.TirrelTestCase):

    def binaural_session(self, name, before=None, settings=None):
        """A program with its voice off and the pointer off the window, so that only the
        binaural drones sound; recording from before the start."""
        t = self.session(audio=True, name=name)
        if before:
            t.copy_user_from(before)
        t.write_user("tir_info", board.tir_info(voice=0))
        if settings is not None:
            t.write_user("settings.tcl", settings)
        t.enable_tcl()
        t.xdotool("mousemove", 0, 0)
        return t

    def fades_in(self, left, what):
        """The left ear's sound starts from silence and grows for most of a second."""
        start = onset(left)
        self.assertIsNotNone(start, what + ": there is sound")
        at = start / float(RATE)
        early, later = level(left, at), level(left, at + 1.2)
        self.assertGreater(later, 0.4, what + ": the drone reaches its volume of 0.5")
        self.assertLess(early, 0.1 * later, what + ": from silence")
        self.assertLess(level(left, at + 0.3), level(left, at + 0.7), what + ": growing")
        return start

    def quit(self, t):
        mark = t.log_mark()
        t.focus()
        t.key("Escape", "Escape", delay_ms=100)
        t.wait_log("+++ saved all binaurals +++", since=mark)
        self.assertEqual(t.wait_exit(), 0)

    def test_a_pair_sounds_in_each_ear_alone_and_fades_in_again_after_a_restart(self):
        t = self.binaural_session("pair")
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        rec = t.record("pair.raw")
        rec.wait_seconds(0.3)
        t.tcl("set-var sounding_board.fadet 1")
        self.assertEqual(t.tcl("sounder c 200 0.5 0 1; sounder c 204 0 0.5 2"), "")
        self.assertEqual(t.tcl("sounder n"), "2")
        rec.wait_seconds(4.5)
        left, right = rec.samples()
        rec.stop()
        start = self.fades_in(left, "the left drone")
        self.assertLess(abs(onset(right) - start), RATE // 10, "the right drone fades in with it")
        steady = start + int(1.3 * RATE)  # past the one-second fade
        l200, l204 = tones(left, steady)
        r200, r204 = tones(right, steady)
        self.assertGreater(l200, 100 * l204, "left: 200 Hz alone, 204 Hz at least 40 dB down")
        self.assertGreater(r204, 100 * r200, "right: 204 Hz alone, 200 Hz at least 40 dB down")

        self.quit(t)
        self.assertEqual(t.read_user("binaural_drones"), PAIR_FILE)

        again = self.binaural_session("pair-again", before=t)
        rec = again.record("again.raw")
        again.start()
        again.wait_log("+++ loaded 2 binaurals +++")
        self.assertEqual(again.tcl("sounder n"), "2")
        rec.wait_seconds(rec.seconds() + 2.5)
        left, right = rec.samples()
        rec.stop()
        self.fades_in(left, "the drone read back")
        self.assertEqual(again.close_and_wait(), 0)

    def test_without_a_fade_time_in_any_script_the_drones_sound_and_the_quit_ends(self):
        t = self.binaural_session("no-fade-time", settings="set-var fps 60 ips 100\n")
        t.write_user("binaural_drones", PAIR_FILE)
        t.start()
        t.wait_log("+++ loaded 2 binaurals +++")
        rec = t.record("loaded.raw")
        rec.wait_seconds(3)
        left = rec.samples()[0]
        rec.stop()
        self.assertGreater(max(abs(v) for v in left[-RATE // 2:]), 0.4, "sounding within three seconds")
        self.assertEqual(t.tcl("get-var sounding_board.fadet"), "1")
        self.quit(t)

    def test_a_damaged_file_is_kept_aside_and_the_quit_writes_beside_it(self):
        damaged = "num_binaural_drones 1000000000\n200 200 nan 0 1\n"
        t = self.binaural_session("damaged")
        t.write_user("binaural_drones", damaged)
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        self.assertLogHas(t, "!!! binaural drones file user/binaural_drones refused: the count is not a whole "
                             "number from 0 to 4096 !!!")
        self.assertEqual(t.read_user("binaural_drones.bad"), damaged)
        self.assertEqual(t.tcl("sounder n"), "0")
        t.tcl("sounder c 300 0.25 0 1")
        self.quit(t)
        self.assertEqual(t.read_user("binaural_drones"), "num_binaural_drones 1\n300 300 0.25 0 1\n")
        self.assertEqual(t.read_user("binaural_drones.bad"), damaged, "the user's file is never written over")

    def test_the_start_up_scripts_make_pairs_fade_them_out_and_delete_them(self):
        t = self.binaural_session("scripts")
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.tcl("set-var sounding_board.fadet 0.2 sounding_board.master_volume 0.5")
        t.tcl("create-binaurals-from-pitch 100 4 2 50")
        self.assertEqual([t.tcl("sounder g %d" % i) for i in range(4)],
                         ["100 0.25 0 1", "104 0 0.25 2", "150 0.25 0 1", "154 0 0.25 2"])
        # centred: each pair about its note; the separation resized by the note's ratio
        t.tcl("set-var sounding_board.justification 2; create-binaurals-on-notes 200 2 {1 5 nothing} 1")
        fifth, half = 200 * 1.49831, 1.49831  # get-intervals answers six digits
        self.assertEqual([t.tcl("sounder g %d" % i) for i in range(4, 8)],
                         ["199 0.25 0 1", "201 0 0.25 2", "%s 0.25 0 1" % hz(fifth - half),
                          "%s 0 0.25 2" % hz(fifth + half)])
        mark = t.log_mark()
        t.tcl("list-all-binaurals")
        t.wait_log("@104Hz, Nearest note = Ab / G#, L = 0.000, R = 0.250", since=mark)
        self.assertIn("create-binaurals-from-pitch: x is not a number",
                      t.tcl("catch {create-binaurals-from-pitch x 1 1 50} e; set e"))

        t.tcl("set-binaurals-volume 0.2")
        harness.wait_until(lambda: t.tcl("sounder g 0") == "100 0.05 0 1", what="the shared-out volume")
        self.assertEqual(t.tcl("sounder g 1"), "104 0 0.05 2")
        last = "%s 0 0.05 2" % hz(fifth + half)
        self.assertEqual(t.tcl("sync-all-binaurals; sounder g 7"), "%s 0 0 1" % hz(fifth + half), "fading out")
        harness.wait_until(lambda: t.tcl("sounder g 7") == last, what="the drones made again after their fade-out")
        self.assertEqual(t.tcl("sounder n"), "8")
        self.assertEqual(t.tcl("delete-all-binaurals; sounder n"), "8", "they fade out first")
        harness.wait_until(lambda: t.tcl("sounder n") == "0", what="the drones gone after their fade")
        self.assertEqual(t.close_and_wait(), 0)

    def test_the_screen_shows_each_drones_ears(self):
        t = self.binaural_session("screen")
        t.write_user("binaural_drones", PAIR_FILE)
        t.start()
        t.wait_log("+++ loaded 2 binaurals +++")
        t.focus()
        t.key("1", "1")  # from the microtonal keyboard to Mondrian, then the binaural drones
        harness.wait_until(lambda: t.tcl("get-var instrument") == "sounding_board", what="the binaural screen")
        self.assertEqual(t.tcl("set-curve-editor binaural-waveform 2"), "", "its waveform's editor is a screen")
        time.sleep(1.5)  # their fade-in of a second is over
        x, y, w, h = t.geometry()
        shot = t.screenshot("binaural")
        middle = x + w * 3 // 4
        # the left drone's bar reaches left of the middle, the right drone's right of it
        self.assertGreater(shot.count_lit(middle - w // 5, y, w // 5 - 2, h // 3), 200, "a left ear's bar")
        self.assertGreater(shot.count_lit(middle + 2, y, w // 5, h // 3), 200, "a right ear's bar")
        self.assertGreater(shot.count_lit(x, y + h // 8, w // 2, h // 4), 1000, "the title and the rows")
        # F1 unfolds the console over the screen with the help's twenty lines
        before = shot.count_lit(x, y, w, h // 2)
        t.key("F1")
        harness.wait_until(lambda: t.screenshot("help").count_lit(x, y, w, h // 2) > before + 3000,
                           what="the help on the screen")
        self.assertEqual(t.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
