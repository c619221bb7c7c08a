"""Every set-var and get-var key from a script: each key (or its alias) takes a value and get-var
reads it back; the quit's save_settings.tcl writes them and the next start's settings.tcl gives
them back. Refusals answer why and keep the value; an unknown key among others is reported and
the keys after it still count."""

import harness

# A tuning of the user's own beside the shipped one: the same names, pure ratios.
JUST = ("num_intervals 13\n1 1\n2b 1.0666667\n2 1.125\n3b 1.2\n3 1.25\n4 1.3333333\n5b 1.40625\n"
        "5 1.5\n6b 1.6\n6 1.6666667\n7b 1.8\n7 1.875\n8 2\n")

# (word set-var takes, value, key get-var asks, its answer; None: the value as given). Every value
# differs from its default, so a key that is not kept shows after the restart.
KEPT = [
    ("fps", "50", "fps", None),
    ("ips", "90", "ips", None),
    ("mixt", "2.5", "mixing_time", None),
    ("tu", "just", "tuning", None),
    ("fmd", "12.5", "fm_depth", None),
    ("am_depth", "0.25", "amd", None),
    ("vv", "0.3", "voice_volume", None),
    ("spv", "1", "show_pitch_volume", None),
    ("ddmv", "0.02", "delta_drone_master_volume", None),
    ("dmv", "0.2", "drone_master_volume", None),  # changes only while drones exist
    ("dhs", "6", "drone_handle_size", None),
    ("tl", "5", "trail_length", None),
    ("det", "0.05", "delta_time", None),
    ("at", "0.3", "attack_time", None),
    ("decay_time", "2.5", "dt", None),
    ("nv", "0.25", "note_volume", None),
    ("su", "0.4", "sustain", None),
    ("pb", "250", "pitch_bend", None),
    ("snn", "1", "show_nearby_notes", None),
    ("spar", "0", "show_parameters", None),
    ("nss", "64", "num_sine_samples", None),
    ("current_plugin", "3", "current_plugin", None),
    ("fold_plugins", "0", "fold_plugins", None),
    ("fft", "0", "fft", None),
    ("fc", "0", "fold_console", None),
    ("midi_in", "0", "midi_in", None),
    ("scroll", "rate 20 x 4 y 2", "sc", None),
    ("z", "rate 50 amount 0.2", "zoom", None),
    ("p", "rate 20 amount 0.25", "pan", None),
    ("mon.dx", "0", "mondrian.draw_boxes", None),
    ("mon.db", "0", "mondrian.draw_balls", None),
    ("mon.dn", "0", "mondrian.draw_notes", None),
    ("mon.ln", "0", "mondrian.label_notes", None),
    ("mon.fb", "0", "mondrian.fill_boxes", None),
    ("mondrian.num_boxes", "4", "mondrian.num_boxes", None),
    ("mondrian.added_ball_type", "1", "mondrian.added_ball_type", None),
    ("mon.mrs", "3", "mondrian.min_box_size", None),
    ("mondrian.delta_velocity", "0.25", "mondrian.delta_velocity", None),
    ("mondrian.delta_rotate_velocity", "2", "mondrian.delta_rotate_velocity", None),
    ("mondrian.cursor", "1", "mondrian.cursor", None),
    ("mondrian.auto_adjust_voices", "1", "mondrian.auto_adjust_voices", None),
    ("mondrian.min_voices", "2", "mondrian.min_voices", None),
    ("mondrian.delta_attack_time", "0.02", "mondrian.delta_attack_time", None),
    ("mondrian.delta_decay_time", "0.03", "mondrian.delta_decay_time", None),
    ("mondrian.half_slit_size", "15", "mondrian.half_slit_size", None),
    ("sounding_board.master_volume", "0.4", "sounding_board.master_volume", None),
    ("sounding_board.starting_pitch", "110", "sounding_board.starting_pitch", "110.000"),
    ("sounding_board.separation", "2", "sounding_board.separation", None),
    ("sounding_board.pairs", "3", "sounding_board.pairs", None),
    ("sounding_board.spacing", "25", "sounding_board.spacing", "25.000"),
    ("sounding_board.close_octave", "0", "sounding_board.close_octave", None),
    ("sounding_board.resize_separation", "1", "sounding_board.resize_separation", None),
    ("sounding_board.keynote", "1", "sounding_board.keynote", None),
    ("sounding_board.justification", "2", "sounding_board.justification", None),
    ("sounding_board.fadet", "2", "sounding_board.fadet", None),
    # last: the current instrument's name (the screen stays)
    ("ins", "keyboard_keyboard", "instrument", None),
]

# The curve editor on screen keeps these in its own file.
EDITOR = [("hz", "220", "hz", None), ("num_periods", "4", "nperiods", None)]

# Keys set-var takes but get-var does not answer: each is taken without an answer.
SET_ONLY = ["ps1 {tir> }", "veff 2", "plu.res 0", "plu.res.lim 0.001", "b.vm 1",
            "loc studio", "recorder.fname take.wav", "recorder.clear"]

# Keys get-var answers but set-var does not take.
GET_ONLY = ["num_octaves", "no", "scale", "microtonal_keyboard.scale", "keyboard_keyboard.scale",
            "mondrian.scale", "sounding_board.scale", "sine_mixer", "recorder.mins", "recorder.secs"]

# (call, its answer, the key whose value must not change)
REFUSALS = [
    ("sv vv nan", "vv: nan is not a number from 0 to 1", "vv"),
    ("sv fmd inf", "fmd: inf is not a number from -20000 to 20000", "fmd"),
    ("sv mixt -inf", "mixt: -inf is not a number from -3600 to 3600", "mixt"),
    ("sv sounding_board.pairs 99999",
     "sounding_board.pairs: 99999 is not a whole number from 0 to 2048", "sounding_board.pairs"),
    ("sv mon.mrs 0", "mon.mrs: 0 is not a whole number from 1 to 1048576", "mondrian.min_box_size"),
    ("sv at 0", "bad attack time", "at"),
    ("sv mixt 0", "Bad mix time ie <= 0", "mixt"),
    ("sv tu no-such-tuning", "bad tuning", "tu"),
    ("sv tu ../just", "bad tuning", "tu"),
    ("sv fps", "fps: needs a whole number up to 1000", "fps"),
    ("sv zoom rate", "zoom rate: needs a whole number from 0 to 1000", "zoom"),
]


def expected(row):
    return row[3] if row[3] is not None else row[1]


class SetVarKeysTest(harness.TirrelTestCase):

    def get_all(self, t, rows):
        return {key: t.tcl("get-var %s" % key) for _, _, key, _ in rows}

    def test_every_key_is_read_back_and_kept_over_a_restart(self):
        t = self.session(audio=True)
        t.write_user("just.tuning", JUST)
        t.enable_tcl()
        t.start()
        t.window()
        want = {key: expected(row) for row in KEPT for key in [row[2]]}

        # the waveform editor on screen for its two keys
        t.key("2", delay_ms=300)
        harness.wait_until(lambda: t.tcl("get-var hz") != "-1", what="a curve editor on screen")
        for word, value, key, _ in EDITOR:
            self.assertEqual(t.tcl("set-var %s %s" % (word, value)), "", word)
        self.assertEqual(t.tcl("get-var hz nperiods"), "220 4")
        t.key("1", delay_ms=300)
        harness.wait_until(lambda: t.tcl("get-var hz") == "-1", what="back on the instrument")

        # a drone on the board, for its master volume
        t.mousemove(400, 300)
        t.key("q")
        harness.wait_until(lambda: t.tcl("get-drone n") == "1", what="a drone")

        for word, value, key, _ in KEPT:
            self.assertEqual(t.tcl("set-var %s %s" % (word, value)), "", word)
        self.assertEqual(self.get_all(t, KEPT), want)

        for call in SET_ONLY:
            self.assertEqual(t.tcl("set-var " + call), "", call)
        for key in GET_ONLY:
            self.assertNotIn("not found", t.tcl("get-var " + key), key)
        self.assertEqual(t.tcl("get-var ps1 loc"), "ps1: not found.")

        for call, answer, probe in REFUSALS:
            before = t.tcl("get-var " + probe)
            self.assertEqual(t.tcl(call), answer, call)
            self.assertEqual(t.tcl("get-var " + probe), before, call)

        # an unknown key is reported, and the keys after it still apply
        self.assertEqual(t.tcl("set-var mixt 3 no-such-key 1 fps 60"), "no-such-key: not found.")
        self.assertEqual(t.tcl("get-var mixt fps"), "3 60")
        self.assertEqual(t.tcl("set-var mixt 2.5 fps 50"), "")

        t.key("Escape", "Escape")
        t.wait_log("+++ saved TIR settings +++")
        self.assertEqual(t.wait_exit(), 0)
        saved = t.read_user("settings.tcl")
        for _, _, key, _ in KEPT:
            self.assertIn("set-var %s " % harness_key(key), saved, key)

        t.start()
        t.window()
        self.assertEqual(self.get_all(t, KEPT), want)
        # the keyboard-keyboard is current now; the next instrument's editor keeps the two keys
        t.key("1", delay_ms=300)
        harness.wait_until(lambda: t.tcl("get-var instrument") == "microtonal_keyboard",
                           what="the microtonal keyboard on screen")
        t.key("2", delay_ms=300)
        harness.wait_until(lambda: t.tcl("get-var hz") != "-1", what="a curve editor on screen")
        self.assertEqual(t.tcl("get-var hz nperiods"), "220 4")
        self.assertEqual(t.close_and_wait(), 0)


def harness_key(key):
    """The long key save_settings.tcl writes for a get-var key of the table (an alias there)."""
    return {"amd": "am_depth", "dt": "decay_time", "sc": "scroll"}.get(key, key)


if __name__ == "__main__":
    harness.main()
