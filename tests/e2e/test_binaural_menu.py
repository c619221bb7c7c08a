"""The binaural drones' menu tab in the real program, driven as a user drives it: the Instrument
tab switches to the binaural drones, whose screen offers their Tools, and every item of that tab
is clicked or typed into at its place in the factory layout (menu_items.py). What each did is
checked through the scripts (sounder n, sounder g, get-var sounding_board.*), the log (the list's
lines), the console and captured audio: "Create binaural drones using parameters above" makes the
pairs heard, each tone in its own ear, and on the notes of the scale it makes a pair on each
note from the scale's key. Field texts holding blanks, brackets, braces and $ reach the scripts'
procedures as one word each, nothing in them run, and what a script sets shows on the tab's
controls, from which the buttons take their values."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board
import freq
import harness
from menu_items import MenuLayout, assert_console_line, tab_points

WIDTH, HEIGHT = 1024, 768
RATE = 44100
KEYBOARD_TABS = ["File", "Instrument", "Editors", "Parameters", "Tools"]
BINAURAL_TABS = ["File", "Instrument", "Editors", "Tools"]


class BinauralMenu(harness.TirrelTestCase):
    def start(self, name):
        """The program with the microtonal keyboard's voice off, switched to the binaural drones
        from the Instrument tab."""
        t = self.session(audio=True, name=name)
        t.write_user("window", harness.window_file(WIDTH, HEIGHT))
        t.write_user("tir_info", board.tir_info(voice=0))
        t.enable_tcl()
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        self.layout = MenuLayout(HEIGHT)
        self.open = False
        self.open_tab(t, "Instrument", KEYBOARD_TABS)
        self.at(t, self.layout.caption("binaural_drones"))
        self.open = False  # the screen's leave closes the menu
        harness.wait_until(lambda: t.tcl("get-var instrument") == "sounding_board", what="the binaural drones")
        # the fades' ends counted, as the scripts hear of them
        t.tcl("set fades 0; rename after-fade factory-after-fade; proc after-fade {} { incr ::fades; factory-after-fade }")
        return t

    # ---- driving the menu

    def at(self, t, point, button=1):
        t.click(button=button, x=point[0], y=point[1], from_bottom=True)
        time.sleep(0.15)

    def toggle(self, t):
        self.at(t, (WIDTH - 60, 300), button=3)
        self.open = not self.open

    def open_tab(self, t, caption, tabs=BINAURAL_TABS):
        if not self.open:
            self.toggle(t)
        self.at(t, tab_points(self.layout, tabs)[tabs.index(caption)])

    def press(self, t, item):
        """A button of the tab, which closes the menu."""
        self.open_tab(t, "Tools")
        self.at(t, self.layout.caption(item))
        self.open = False

    def type_into(self, t, end_point, old, new):
        self.at(t, end_point)
        t.key(*["BackSpace"] * len(old), delay_ms=40)
        t.type(new, delay_ms=40)
        t.key("Return", delay_ms=150)

    def type_field(self, t, item, caption, old, new):
        self.open_tab(t, "Tools")
        self.type_into(t, self.layout.field_end(item, caption, old), old, new)

    def type_spinner(self, t, item, caption, old, new):
        self.open_tab(t, "Tools")
        self.type_into(t, self.layout.spinner_field_end(item, caption, old), old, new)

    def number(self, t, script):
        return float(t.tcl(script).split()[0])

    def wait_tcl(self, t, script, want, what):
        harness.wait_until(lambda: t.tcl(script) == want, what=what)

    def fades(self, t):
        return int(t.tcl("set fades"))

    def settle(self, t, before, count=1):
        """count fades more have ended since the count was before: the buttons take clicks again."""
        harness.wait_until(lambda: self.fades(t) >= before + count, what="%d fades ended" % count)

    def drones(self, t):
        return [t.tcl("sounder g %d" % i) for i in range(int(t.tcl("sounder n")))]

    # ---- the buttons

    def test_the_buttons_make_list_sync_and_delete_pairs_that_are_heard(self):
        t = self.start("buttons")
        L = self.layout
        # the tab opens as the binaural drones become current
        self.toggle(t)
        self.type_into(t, L.spinner_field_end("binaural_fade_time", "Fade time", "1.000"), "1.000", "3")
        self.wait_tcl(t, "get-var sounding_board.fadet", "3", "a fade of three seconds")
        # the separation three steps up, one pair more: each spinner's value is the instrument's at once
        for _ in range(3):
            self.at(t, L.spinner_arrow("binaural_separation", "Separation (Hz)"))
        self.at(t, L.spinner_arrow("binaural_pairs", "Number of Pairs"))
        self.wait_tcl(t, "get-var sounding_board.separation sounding_board.pairs", "4 2", "separation 4, 2 pairs")

        # from the pitch and spacing as built: 100 and 150 Hz on the left, 4 Hz higher on the right
        rec = t.record("pairs.raw")
        fades = self.fades(t)
        self.press(t, "binaural_from_pitch")
        self.wait_tcl(t, "sounder n", "4", "two pairs")
        # a button while their fade runs only asks to wait
        self.press(t, "binaural_from_pitch")
        self.open = True  # and the menu stays open
        assert_console_line(t, "Still executing last command, please try again later!")
        self.toggle(t)
        self.assertEqual(self.drones(t), ["100 0.25 0 1", "104 0 0.25 2", "150 0.25 0 1", "154 0 0.25 2"])
        rec.wait_seconds(rec.seconds() + 4.5)
        left, right = rec.samples()
        rec.stop()
        self.settle(t, fades)
        self.assertEqual(t.tcl("sounder n"), "4", "nothing made while the fade ran")
        steady = len(left) - RATE  # the last second, long after the fade of three seconds
        lw, rw = freq._windowed(left[steady:]), freq._windowed(right[steady:])
        for hz in (100, 150):
            self.assertGreater(freq.magnitude(lw, hz), 100 * freq.magnitude(lw, hz + 4), "left: %d Hz alone" % hz)
            self.assertGreater(freq.magnitude(rw, hz + 4), 100 * freq.magnitude(rw, hz), "right: %d Hz alone" % (hz + 4))
        self.assertGreater(freq.rms(left[steady:]), 0.1, "the pairs are heard")

        # the rest of the tab's fades take a second
        self.type_spinner(t, "binaural_fade_time", "Fade time", "3.000", "1")
        self.wait_tcl(t, "get-var sounding_board.fadet", "1", "a second")
        # the list goes to the console and the log
        mark = t.log_mark()
        self.press(t, "binaural_list")
        t.wait_log("@154Hz, Nearest note = Eb / D#, L = 0.000, R = 0.250", since=mark)
        # the master volume, shared out among each ear's drones
        fades = self.fades(t)
        self.type_spinner(t, "binaural_master_volume", "Master volume", "0.500", "0.8")
        self.wait_tcl(t, "get-var sounding_board.master_volume", "0.8", "the master volume")
        self.wait_tcl(t, "sounder g 0", "100 0.4 0 1", "each left drone at 0.4")
        self.settle(t, fades)
        # sync: every drone fades out, then comes back as it was
        fades = self.fades(t)
        self.press(t, "binaural_sync")
        self.wait_tcl(t, "sounder g 0", "100 0 0 1", "fading out")
        self.wait_tcl(t, "sounder g 3", "154 0 0.4 2", "back after the sync")
        self.assertEqual(self.drones(t)[:2], ["100 0.4 0 1", "104 0 0.4 2"])
        self.settle(t, fades, 2)

        # on the notes of the scale (1 3 5 8), from its key, the octave left out: three pairs more
        self.open_tab(t, "Tools")
        self.at(t, L.options_arrow("binaural_key_note"))
        self.at(t, L.caption("binaural_close_octave"))
        self.wait_tcl(t, "get-var sounding_board.keynote sounding_board.close_octave", "1 0", "from the scale's key")
        tonic = self.number(t, "key sbd value")
        fades = self.fades(t)
        self.press(t, "binaural_on_notes")
        self.wait_tcl(t, "sounder n", "10", "three pairs more")
        made = [d.split() for d in self.drones(t)[4:]]
        self.assertAlmostEqual(float(made[0][0]), tonic, delta=0.01)
        self.assertAlmostEqual(float(made[1][0]), tonic + 4, delta=0.01)
        self.assertEqual([d[3] for d in made], ["1", "2"] * 3, "each pair a left and a right drone")
        self.assertAlmostEqual(float(made[0][1]), 0.8 / 3, delta=1e-3, msg="the master volume shared by three pairs")

        # delete: they fade out and go
        self.settle(t, fades)
        self.press(t, "binaural_delete_all")
        self.wait_tcl(t, "sounder n", "0", "every drone gone")
        t.key("Escape", "Escape", delay_ms=100)
        self.assertEqual(t.wait_exit(), 0)
        saved = t.read_user("settings.tcl")
        self.assertIn("\nset-var sounding_board.separation 4\n", saved)
        self.assertIn("\nset-var sounding_board.pairs 2\n", saved)

    # ---- the words the scripts hear

    def test_field_texts_reach_the_scripts_as_words_and_scripts_set_the_controls(self):
        t = self.start("words")
        t.tcl("proc a {} { set ::ran_a 1 }; set c CVAL")
        # braces make the start pitch's expression a text: brackets, braces, $ and blanks
        self.type_field(t, "binaural_start_pitch", "Start Pitch (Hz)", "100", "{[a] {b} $c}")
        self.type_field(t, "binaural_spacing", "Spacing (Hz)", "50", "hello world")
        self.assertEqual(t.tcl("get-var sounding_board.starting_pitch"), "100.000", "no number, no pitch")
        # the factory procedure refuses it, in red in the console, and makes nothing
        self.press(t, "binaural_from_pitch")
        assert_console_line(t, "create-binaurals-from-pitch: [a] {b} $c is not a number")
        self.assertEqual(t.tcl("sounder n"), "0")
        # a procedure of the user's own hears each text as one word
        t.tcl("proc create-binaurals-from-pitch {args} { set ::heard $args }")
        self.press(t, "binaural_from_pitch")
        harness.wait_until(lambda: t.tcl("info exists heard") == "1", what="the call")
        self.assertEqual(t.tcl("llength $heard"), "4")
        self.assertEqual(t.tcl("lindex $heard 0"), "[a] {b} $c")
        self.assertEqual(t.tcl("lindex $heard 3"), "hello world")
        self.assertEqual(t.tcl("info exists ran_a"), "0", "nothing in a text ran")

        # what a script sets, the tab shows, and its buttons take from there
        t.tcl("set-var sounding_board.starting_pitch 220 sounding_board.separation 7 sounding_board.pairs 3 "
              "sounding_board.spacing 12.5 sounding_board.close_octave 0 sounding_board.keynote 1")
        t.tcl("unset heard")
        self.press(t, "binaural_from_pitch")
        harness.wait_until(lambda: t.tcl("info exists heard") == "1", what="the call")
        self.assertEqual(t.tcl("set heard"), "220.000 7 3 12.500")
        t.tcl("proc create-binaurals-on-notes {args} { set ::notes $args }")
        self.press(t, "binaural_on_notes")
        harness.wait_until(lambda: t.tcl("info exists notes") == "1", what="the call")
        tonic = t.tcl("key sbd value").split()[0]
        self.assertEqual(t.tcl("lrange $notes 1 end"), "7 {1 3 5 } 0")
        self.assertAlmostEqual(float(t.tcl("lindex $notes 0")), float(tonic), delta=0.001)
        self.assertEqual(t.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
