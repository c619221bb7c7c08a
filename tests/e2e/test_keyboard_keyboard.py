"""The keyboard-keyboard as a player meets it, heard through a private PulseAudio null sink: on the
shipped 12-note equal-tempered scale at 261.626 Hz the key d sounds the tonic and o its octave,
each rising over the attack time, holding while the key is down and falling over the decay time,
drawn as a box over the key row with the two tonic labels green; scales of 19 and 31 notes have
no keys to play and of 2 notes four; a held note keeps the quit waiting until its decay ends.
Over JACK (a private server, the notes from an outside MIDI client): note on 69 sounds 440 Hz
at the volume the velocity curve gives, a full bend down with set-var pitch_bend 100 sounds
exactly 100 Hz below it, and velocity 0 releases it. The microtonal keyboard's voice is
silenced (set-var vv 0), so only the keyboard-keyboard sounds."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import freq
import harness
import jack

WIDTH, HEIGHT = 800, 600
SETTINGS = ("set-var fps 60 ips 100\nset-var instrument keyboard_keyboard\n"
            "set-var vv 0 at 0.4 dt 0.8\n")
TONIC = 261.626


def scale_text(names):
    return "num_notes %d\nnotes %s \n" % (len(names), " ".join(names))


class KeyboardKeyboard(harness.TirrelTestCase):

    def start(self, settings=SETTINGS, **kwargs):
        t = self.session(**kwargs)
        t.write_user("window", harness.window_file(WIDTH, HEIGHT))
        t.write_user("settings.tcl", settings)
        return t

    def playing(self, audio=True):
        t = self.start(audio=audio)
        t.enable_tcl()
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        self.assertEqual(t.tcl("get-var instrument at dt"), "keyboard_keyboard 0.4 0.8")
        # the sound server takes its time to pull the first buffers: from here a note's
        # envelope runs in step with the clock on the wall
        harness.wait_until(lambda: float(t.tcl("set timenow")) > 1, what="the sound flowing")
        t.focus()
        return t

    def hold(self, t, key, seconds, after):
        """The capture of `seconds` with the key down and `after` seconds after its release."""
        rec = t.record(key + ".raw")
        t.key_down(key)
        rec.wait_seconds(seconds)
        t.key_up(key)
        rec.wait_seconds(seconds + after)
        left, right = rec.samples()
        rec.stop()
        return left, right

    def test_keys_play_the_tonic_and_its_octave_with_their_envelope(self):
        t = self.playing()
        for key, hz in (("d", TONIC), ("o", 2 * TONIC)):
            left, right = self.hold(t, key, 1.6, 1.4)
            self.assertEqual(left, right, "the notes sound alike on both sides")
            # frames of whole periods of the tonic, so a steady tone has a steady level
            track = freq.envelope(left, frame_seconds=5 / TONIC)
            top = max(v for _, v in track)
            self.assertGreater(top, 0.02, "the key %s sounds" % key)
            up = freq.rising_crossings(track, 0.1 * top), freq.rising_crossings(track, 0.9 * top)
            self.assertEqual(len(up[0]), 1, "one rise")
            # a straight attack of 0.4 s: from a tenth to nine tenths in 0.32 s
            self.assertAlmostEqual(up[1][0] - up[0][0], 0.32, delta=0.05)
            held = left[int((up[1][0] + 0.1) * 44100):][:16384]
            self.assertAlmostEqual(freq.dominant_frequency(held, lo=100, hi=1000), hz, delta=0.5)
            # released, a straight decay of 0.8 s from the full level: nine tenths to a tenth in 0.64 s
            falling = [(time_, -v) for time_, v in track]
            down = freq.rising_crossings(falling, -0.9 * top), freq.rising_crossings(falling, -0.1 * top)
            self.assertAlmostEqual(down[1][-1] - down[0][-1], 0.64, delta=0.05)
            self.assertEqual(max(abs(v) for v in left[-4410:]), 0, "silent once the decay ended")
        self.assertEqual(t.close_and_wait(), 0)

    def test_the_screen_draws_the_note_and_the_green_tonic_labels(self):
        t = self.playing()
        x0, y0, w, h = t.geometry()
        shot = t.screenshot("idle")
        # the key row's labels: d and o (and the names of their notes) are green, at its two ends
        green = shot.columns(x0, y0 + h // 2, w, h // 2, lambda p: p[1] > 200 and p[0] < 80 and p[2] < 80)
        self.assertEqual(len(green), 2, "two green columns: %r" % green)
        self.assertGreater(green[1][0] - green[0][1], w // 4, "at the row's two ends")
        # held, the note's box grows with its level over the key row's middle: its white outline
        # alone lights thousands of pixels, whatever its random colour
        band = (x0, y0 + 40, w, h - 120)
        before = shot.count_lit(*band)
        t.key_down("d")
        try:
            harness.wait_until(lambda: t.screenshot("held").count_lit(*band) - before > 1500,
                               what="the note's box drawn")
        finally:
            t.key_up("d")
        self.assertEqual(t.close_and_wait(), 0)

    def test_the_mouse_bends_the_notes_that_follow_it(self):
        t = self.playing()
        self.assertEqual(t.tcl("set-var pb 100; get-var pb"), "100")  # 1 Hz a pixel
        t.mousemove(300, 300)
        t.key_down("d")
        try:
            t.mousemove(350, 300)
            bent = t.heard("bent", 1.0, lead=0.6)
            self.assertAlmostEqual(freq.dominant_frequency(bent, lo=200, hi=400), TONIC + 50, delta=0.5)
            t.key("space")  # the note lets go of the mouse
            t.mousemove(250, 300)
            held = t.heard("held", 1.0, lead=0.3)
            self.assertAlmostEqual(freq.dominant_frequency(held, lo=200, hi=400), TONIC + 50, delta=0.5)
        finally:
            t.key_up("d")
        # the notes about the one struck show at the bend's rate; with no rate they are not
        # placed (no division by 0) and the screen is drawn as ever
        t.tcl("set-var pb 0 snn 1")
        t.key_down("f")
        try:
            t.mousemove(400, 300)
            t.screenshot("nearby")
            self.assertEqual(t.tcl("get-var snn pb"), "1 0")
        finally:
            t.key_up("f")
        self.assertEqual(t.close_and_wait(), 0)

    def test_large_and_small_scales(self):
        t = self.playing()
        for name, names in (("nineteen.scale", ["1"] + ["n%d" % i for i in range(18)] + ["8"]),
                            ("thirtyone.scale", ["1"] + ["m%d" % i for i in range(30)] + ["8"])):
            t.write_user(name, scale_text(names))
            self.assertEqual(t.tcl("load-scale kkb " + name), "scale is " + name)
            left, _ = self.hold(t, "d", 0.4, 0.1)
            self.assertEqual(max(abs(v) for v in left), 0, "no key plays %s" % name)
            t.screenshot(name)  # drawn without a key row, and still running
        t.write_user("two.scale", scale_text(["1", "8"]))
        self.assertEqual(t.tcl("load-scale kkb two.scale"), "scale is two.scale")
        # two names: s d f g over three octaves from half the tonic
        for key, hz in (("s", TONIC / 2), ("g", 4 * TONIC)):
            left, _ = self.hold(t, key, 1.0, 0.1)
            held = left[int(0.6 * 44100):int(1.0 * 44100)]
            self.assertAlmostEqual(freq.dominant_frequency(held, lo=60, hi=1500), hz, delta=0.5)
        self.assertEqual(t.close_and_wait(), 0)

    def test_digit_keys_open_the_four_editors_and_9_and_0_step_the_waveforms(self):
        t = self.playing()
        # setup-editors bound 2 to 5 to the waveform, attack, decay and velocity editors: on each
        # write-svg writes the curve on screen, named after it
        for key, curve in (("2", "waveform2"), ("3", "attack"), ("4", "decay"), ("5", "velocity")):
            t.key(key)
            harness.wait_until(lambda: t.tcl("write-svg") == "" and os.path.exists(
                os.path.join(t.user_dir, curve + ".svg")), what="the %s editor on key %s" % (curve, key))
            t.key("1")  # back to the keyboard-keyboard
        self.assertEqual(t.tcl("set-var su 0.5; get-var sustain"), "0.5")
        # 0 takes the shared library's next waveform, crossfaded; the quit saves it
        t.key("0")
        t.key("Escape", "Escape")
        self.assertEqual(t.wait_exit(), 0)
        self.assertEqual(t.read_user("waveform2.crv").splitlines()[0], "name triangle")

    def test_a_held_note_keeps_the_quit_waiting_until_its_decay_ends(self):
        t = self.playing()
        t.key_down("d")
        mark = t.log_mark()
        t.key("Escape", "Escape")
        t.wait_log("!!! Quitting SOON !!!", since=mark)
        time.sleep(1.5)
        self.assertTrue(t.running(), "the quit waits for the note held")
        released = time.monotonic()
        t.key_up("d")
        self.assertEqual(t.wait_exit(), 0)
        # the decay of 0.8 s ends first (on a loaded machine, a little later)
        self.assertGreater(time.monotonic() - released, 0.7)
        self.assertEqual(t.log_lines()[-1], harness.SHUTDOWN_LINE)


# With an ALSA sequencer the program rightly takes ALSA, where the JACK sender is not seen.
@unittest.skipIf(os.path.exists("/dev/snd/seq"), "this machine has an ALSA sequencer")
class KeyboardKeyboardMidi(harness.TirrelTestCase):

    def test_midi_velocity_pitch_bend_and_release(self):
        t = self.session()
        jack.start_jack(self, t)
        sender = jack.start_sender(self, t)
        t.write_user("window", harness.window_file(WIDTH, HEIGHT))
        t.write_user("settings.tcl", SETTINGS + "set-var pb 100 dt 0.2\n")
        t.write_user("thirtyone.scale", scale_text(["1"] + ["m%d" % i for i in range(30)] + ["8"]))
        t.write_user("init.tcl", harness.factory_text("init.tcl") + "set-var midi_in 0\n"
                     + "load-scale kkb thirtyone.scale\n")
        t.start()
        self.addCleanup(harness._stop_process, t.proc)  # before its JACK server goes
        t.wait_log("+++ opened MIDI input port 0 [sender:keys] +++")
        t.wait_log(regex=True, pattern=r"is now streaming audio")
        rec = jack.Recording(t, 5.5)
        time.sleep(0.3)
        sent = time.monotonic()
        steps = [(0.0, "90 45 64"),   # note on 69, velocity 100
                 (1.0, "e0 00 00"),   # the full bend down
                 (2.0, "e0 00 40"),   # back to the middle
                 (2.1, "90 45 00"),   # velocity 0: released
                 (3.0, "90 45 20"),   # again at velocity 32
                 (4.0, "80 45 00")]   # note off
        for at, message in steps:
            time.sleep(max(0.0, sent + at - time.monotonic()))
            jack.send(self, sender, message)
        left, right = rec.samples()
        self.assertEqual(left, right)
        rate = 44100
        onset = next(i for i, v in enumerate(left) if abs(v) > 1e-3) / rate

        def part(a, b):
            return left[int((onset + a) * rate):int((onset + b) * rate)]
        self.assertAlmostEqual(freq.dominant_frequency(part(0.5, 0.95), lo=200, hi=1000), 440, delta=0.5)
        self.assertAlmostEqual(freq.dominant_frequency(part(1.3, 1.9), lo=200, hi=1000), 340, delta=0.5)
        self.assertLess(freq.rms(part(2.5, 2.9)), 1e-4, "velocity 0 released the note")
        loud, soft = freq.rms(part(0.5, 0.95)), freq.rms(part(3.5, 3.95))  # the attacks over
        # the shipped velocity curve is straight: velocity 32 sounds at 32/100 of velocity 100
        self.assertAlmostEqual(soft / loud, 0.32, delta=0.03)
        self.assertAlmostEqual(freq.dominant_frequency(part(3.5, 3.95), lo=200, hi=1000), 440, delta=0.5)
        self.assertEqual(t.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
