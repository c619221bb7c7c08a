"""The on-screen menu in the real program, driven as a user drives it: the right button opens it,
a click on a tab switches to it, and every case of the tables below clicks one item at its place
in the factory layout (moved as the menu anchors it under the window's top) and checks what the
item did through the scripts (get-var, get-bpm, get-style, get-drone, the key, the tap
variables), the files the quit writes, the screen, or the console line it prints. Between them
the cases cover every kind of item (buttons, checkbuttons, arrows, plus buttons, label fields,
options lists, a slider, the tap pad, int and float spinners) and every family of listeners of
the File, Instrument, Editors, the microtonal keyboard's Parameters and Tools and the curve
editors' Tools tabs. The File tab records a WAV file on the desktop whose length reads back within
one buffer of the recording's, and typing the name of a file already there turns Save into
Overwrite; Exit ends the run through the quit."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
import riff
from menu_items import FONT, MenuLayout, assert_console_line, tab_points

WIDTH, HEIGHT = 1024, 768
WINDOW_FILE = harness.window_file(WIDTH, HEIGHT)
KEYBOARD_TABS = ["File", "Instrument", "Editors", "Parameters", "Tools"]
EDITOR_TABS = ["File", "Instrument", "Editors", "Parameters", "Tools"]
BUFFER = 1024  # frames of the factory audio buffer


class Menu(harness.TirrelTestCase):
    def start(self):
        t = self.session(audio=True)
        t.write_user("window", WINDOW_FILE)
        t.enable_tcl()
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.window()
        self.assertEqual(t.tcl("get-var instrument"), "microtonal_keyboard")
        self.layout = MenuLayout(HEIGHT)
        self.open = False
        return t

    # ---- driving the menu

    def at(self, t, point, button=1):
        t.click(button=button, x=point[0], y=point[1], from_bottom=True)
        time.sleep(0.15)

    def toggle(self, t):
        self.at(t, (WIDTH - 60, 300), button=3)  # the right button, over the board
        self.open = not self.open

    def open_tab(self, t, caption, tabs=KEYBOARD_TABS):
        if not self.open:
            self.toggle(t)
        self.at(t, tab_points(self.layout, tabs)[tabs.index(caption)])

    def type_into(self, t, end_point, old, new):
        """Clicks the end of a field holding old, deletes it, types new and presses Return."""
        self.at(t, end_point)
        t.key(*["BackSpace"] * len(old), delay_ms=40)
        t.type(new, delay_ms=40)
        t.key("Return", delay_ms=150)

    def number(self, t, script):
        return float(t.tcl(script).split()[0])

    def wait_number(self, t, script, want, what, delta=1e-3):
        harness.wait_until(lambda: abs(self.number(t, script) - want) <= delta, what=what)

    def assert_console_line(self, t, text):
        assert_console_line(t, text)

    def lit_in(self, t, x, y_up, w, h):
        """Lit pixels of a window box given by its left, bottom (y up), width and height."""
        shot = t.screenshot("box")
        x0, y0, _, _ = t.geometry()
        return shot.count_lit(x0 + x, y0 + HEIGHT - 1 - (y_up + h), w, h)

    # ---- the File tab

    def test_file_tab_records_saves_overwrites_clears_and_exits(self):
        t = self.start()
        L = self.layout
        desktop = os.path.join(t.home, "Desktop")
        # a recording that stops itself after two seconds
        t.tcl("set-var recorder.stop_secs 2")
        self.open_tab(t, "File")
        self.at(t, L.caption("record"))  # checkbutton: records, and the menu closes
        self.open = False
        harness.wait_until(lambda: t.tcl("get-var recorder.secs") == "2", what="two seconds recorded")
        time.sleep(0.5)
        self.assertEqual(t.tcl("get-var recorder.secs"), "2", "the recording stopped at its time")

        # label field: the name of the file on the desktop, typed; Save writes it there
        self.open_tab(t, "File")
        self.type_into(t, L.field_end("file_on_desktop", "File on Desktop:", "tir.wav"), "tir.wav", "menu-take.wav")
        save_box = (L.at("save_recording")[0], L.at("save_recording")[1], FONT.width("Overwrite") + 4, 22)
        save_lit = self.lit_in(t, *save_box)
        self.at(t, L.caption("save_recording"))
        path = os.path.join(desktop, "menu-take.wav")
        harness.wait_until(lambda: os.path.exists(path) and not os.path.exists(path + ".tmp") and
                           riff_or_none(path) is not None, what="the saved recording")
        wav = riff.read_float_wav(path)
        self.assertEqual(wav.channels, 2)
        self.assertLessEqual(abs(wav.frames - 2 * wav.rate), BUFFER, "two seconds within one buffer")
        # the name of a file on the desktop turns Save into Overwrite, a name of none back
        harness.wait_until(lambda: self.lit_in(t, *save_box) > save_lit, what="Overwrite after the save")
        end = L.field_end("file_on_desktop", "File on Desktop:", "menu-take.wav")
        self.at(t, end)
        t.key("BackSpace", delay_ms=80)
        harness.wait_until(lambda: self.lit_in(t, *save_box) <= save_lit, what="Save for menu-take.wa")
        t.type("v", delay_ms=80)
        harness.wait_until(lambda: self.lit_in(t, *save_box) > save_lit, what="Overwrite for menu-take.wav")
        t.key("Return", delay_ms=100)

        # button: Clear discards the recording
        self.at(t, L.caption("clear_recording"))
        self.open = False
        harness.wait_until(lambda: t.tcl("get-var recorder.secs") == "0", what="the recording cleared")

        # checkbutton and int spinner: the oscilloscope shown, 16 pixels taller (kept in scope.osc)
        self.open_tab(t, "File")
        self.at(t, L.caption("show_oscilloscope"))
        self.at(t, L.spinner_arrow("scope_height", "Height"))

        # button: Turn Off UI hides every widget; the right button brings them back
        bottom_row = (0, 0, WIDTH, 30)
        harness.wait_until(lambda: self.lit_in(t, *bottom_row) > 200, what="the bottom row drawn")
        self.at(t, L.caption("turn_off_ui"))
        harness.wait_until(lambda: self.lit_in(t, *bottom_row) == 0, what="no widgets drawn")
        self.at(t, (WIDTH - 60, 300), button=3)
        harness.wait_until(lambda: self.lit_in(t, *bottom_row) > 200, what="the widgets back")
        self.open = False

        # button: Exit Tirrel quits as two ESC presses do
        self.open_tab(t, "File")
        self.at(t, L.caption("exit"))
        self.assertEqual(t.wait_exit(), 0)
        self.assertLogHas(t, "*** the menu asked to exit with status 0 ***")
        self.assertLogHas(t, "*** started to quit Tirrel ***")
        scope = t.read_user("scope.osc").split("\n")
        view = scope[6:12]  # the microtonal keyboard's view, the second of the file
        self.assertIn("visible 1", view)
        factory_height = int(harness.factory_text("scope.osc").split("\n")[8].split()[1])
        self.assertIn("height %d" % (factory_height + 16), view)  # one step of 16 up
        # every item's place written back, one record each
        self.assertEqual(len(t.read_user("d_menu").splitlines()), 228)

    # ---- the Instrument and Editors tabs, and the curve editors' Tools

    def test_instruments_editors_and_the_curve_editor_tools(self):
        t = self.start()
        L = self.layout
        # checkbuttons: the instrument buttons switch the instrument
        self.open_tab(t, "Instrument")
        self.at(t, L.caption("keyboard_keyboard"))
        self.open = False  # the screen's leave closes the menu
        harness.wait_until(lambda: t.tcl("get-var instrument") == "keyboard_keyboard", what="the keyboard-keyboard")
        self.open_tab(t, "Instrument", tabs=["File", "Instrument", "Editors"])
        self.at(t, L.caption("microtonal_keyboard"))
        self.open = False
        harness.wait_until(lambda: t.tcl("get-var instrument") == "microtonal_keyboard", what="back")
        self.assertEqual(t.tcl("get-var hz"), "-1", "no curve editor on screen")

        # button: an editor button makes its editor the screen
        self.open_tab(t, "Editors")
        self.at(t, L.caption("edit_waveform"))
        self.open = False
        harness.wait_until(lambda: t.tcl("get-var hz") == "440", what="the voice's waveform editor")
        self.assert_console_line(t, "@ voice-waveform")

        # float and int spinners: the sampled waveform's Hz and periods
        self.open_tab(t, "Tools", tabs=EDITOR_TABS)
        self.at(t, L.spinner_arrow("hz", "Hz"))
        self.open = False  # the value stays on the screen alone, the menu closes
        self.wait_number(t, "get-var hz", 441, "Hz one step up")
        self.open_tab(t, "Tools", tabs=EDITOR_TABS)
        self.at(t, L.spinner_arrow("cycles", "Cycles"))
        self.open = False
        self.wait_number(t, "get-var nperiods", 4, "one period more")

        # (the hints first: the crossfades of the library step and the undo below print their
        # ends later on)
        # checkbutton: a snap mode, with its key in the console
        self.open_tab(t, "Tools", tabs=EDITOR_TABS)
        self.at(t, L.caption("snap_x"))
        self.assert_console_line(t, "You can press x to snap in X")
        # arrow and plus button: the view pans and zooms, each naming its key
        self.at(t, L.square("pan_left", 12))
        self.assert_console_line(t, "You can press a to move curves left")
        self.at(t, L.square("zoom_in", 12))
        self.assert_console_line(t, "You can press e to zoom in")
        # label field: the curve's name, as SVG export names its file
        self.open_tab(t, "Tools", tabs=EDITOR_TABS)
        self.type_into(t, L.field_end("curve_name", "Curve name", "waveform1"), "waveform1", "menucurve")
        t.tcl("write-svg")
        harness.wait_until(lambda: os.path.exists(t.path("user", "menucurve.svg")), what="menucurve.svg")
        # arrow: the library's next curve (the menu stays open), which names the curve
        self.at(t, L.square("library_next", 12))
        t.tcl("write-svg")
        harness.wait_until(lambda: os.path.exists(t.path("user", "triangle.svg")), what="the library's triangle named")
        # button: Undo (the menu stays open), which puts the name back
        self.at(t, L.caption("undo"))
        t.tcl("write-svg")
        harness.wait_until(lambda: os.path.getmtime(t.path("user", "menucurve.svg")) >
                           os.path.getmtime(t.path("user", "triangle.svg")), what="menucurve again")
        # options list and checkbutton: the carry flag flips, vertices are labelled (both in the .ed)
        self.at(t, L.options_arrow("carry_tangents"))
        self.at(t, L.caption("label_vertices"))
        time.sleep(0.3)
        t.key("Escape", delay_ms=300)  # closes the menu
        t.key("Escape", delay_ms=300)  # back to the instrument
        t.key("Escape", "Escape", delay_ms=100)
        self.assertEqual(t.wait_exit(), 0)
        ed = t.read_user("waveform1.ed").splitlines()
        self.assertIn("carry_tangents 0", ed)  # the factory's is 1
        self.assertIn("label_vertex 1", ed)
        self.assertIn("snap 1", ed)
        self.assertNotIn("window -20 -90 220 90", ed, "the view zoomed and panned")

    # ---- the microtonal keyboard's Parameters and Tools

    def test_keyboard_parameters_and_tools(self):
        t = self.start()
        L = self.layout
        tonic = self.number(t, "key mkb value")
        # 24-pixel arrow: an octave shift up
        self.open_tab(t, "Parameters")
        self.at(t, L.square("octave_shift_up", 24))
        self.wait_number(t, "key mkb value", 2 * tonic, "the key an octave up", delta=0.01)
        # float spinners: the tempos and the voice volume (the voice plays: the menu stays open)
        for item, caption, script, want in (("octave_shift_bpm", "BPM", "get-bpm os", 46),
                                           ("gater_bpm", "BPM", "get-bpm gr", 46),
                                           ("voice_volume", "Voice Volume", "get-var vv", 0.175),
                                           ("am_depth", "AM Depth", "get-var am_depth", 0.01),
                                           ("am_bpm", "AM BPM", "get-bpm am", 46)):
            self.at(t, L.spinner_arrow(item, caption))
            self.wait_number(t, script, want, caption)
        # options list: the gater's style
        self.at(t, L.options_arrow("gater_style"))
        harness.wait_until(lambda: t.tcl("get-style gr").strip() == "pong", what="the gater pongs")
        # checkbutton: the drones' anchors (kept in tir_info)
        self.at(t, L.caption("show_anchors"))

        # buttons: Add drones closes the menu; clicks on the board plant drones
        self.open_tab(t, "Tools")
        self.at(t, L.caption("add_drones"))
        self.open = False
        for x in (300, 400, 500):
            self.at(t, (x, 400))
        harness.wait_until(lambda: t.tcl("get-drone n") == "3", what="three drones planted")
        t.key("Escape", delay_ms=200)  # the adding ends
        self.open_tab(t, "Tools")
        self.at(t, L.caption("select_all_drones"))  # keeps the menu open
        harness.wait_until(lambda: len(t.tcl("get-drone s").split()) == 3, what="three drones selected")
        # label field and options list: the master volume's step, then one step up
        self.open_tab(t, "Parameters")
        self.type_into(t, L.field_end("drone_master_volume_step", "@", "0.010"), "0.010", "0.3")
        self.wait_number(t, "get-var ddmv", 0.3, "the step")
        before = self.number(t, "get-var dmv")
        self.at(t, L.options_arrow("drone_master_volume"))
        self.wait_number(t, "get-var dmv", before + 0.3 / 3, "the master volume a step up")
        # button: Mute
        self.at(t, L.caption("mute"))
        self.open = False
        self.wait_number(t, "get-var dmv", 0, "muted")

        # checkbuttons and the tap pad: the tap targets and auto reset reach the scripts
        self.open_tab(t, "Tools")
        self.at(t, L.caption("tap_am"))
        harness.wait_until(lambda: "am" in t.tcl("set taptarget").split(), what="am a tap target")
        self.at(t, L.caption("tap_auto_reset"))
        harness.wait_until(lambda: t.tcl("set resetbeat") == "0", what="no auto reset")
        pad = L.square("tap_display", 20)
        self.at(t, pad)
        time.sleep(0.5)
        self.at(t, pad)
        harness.wait_until(lambda: float(t.tcl("set tapbpm")) > 0, what="a tapped tempo")
        # slider: the phrase position's bar fills where it is clicked
        bar = L.at("phrase_position")
        empty = self.lit_in(t, bar[0] + 2, bar[1] + 2, 124, 6)
        t.mousemove(*L.slider("phrase_position", 0.1), from_bottom=True)
        t.mouse_down()
        t.mousemove(*L.slider("phrase_position", 0.9), from_bottom=True)
        time.sleep(0.2)
        t.mouse_up()
        harness.wait_until(lambda: self.lit_in(t, bar[0] + 2, bar[1] + 2, 124, 6) > empty + 300,
                           what="the bar filled")
        # int spinners: the mesh's rows and the bounces (kept in tir_info)
        self.at(t, L.spinner_arrow("mesh_rows", "Rows"))
        self.at(t, L.spinner_arrow("bounces", "Bounces"))
        # button: Clear phrase closes the menu with its line
        self.at(t, L.caption("clear_phrase"))
        self.open = False
        self.assert_console_line(t, "Phrase cleared!")
        # button: the key becomes the pitch under the cursor
        key = self.number(t, "key mkb value")
        self.open_tab(t, "Tools")
        self.at(t, L.caption("set_key_to_pitch"))
        harness.wait_until(lambda: abs(self.number(t, "key mkb value") - key) > 0.01, what="a new key")
        # button: the selected drones fade out
        self.at(t, L.caption("delete_selected_drones"))
        self.open = False
        harness.wait_until(lambda: t.tcl("get-drone n") == "0", what="the drones gone")
        t.key("Escape", "Escape", delay_ms=100)
        self.assertEqual(t.wait_exit(), 0)
        info = t.read_user("tir_info").splitlines()
        for line in ("anchor 1", "drone_mesh 3 2", "bounces 2"):
            self.assertIn(line, info)


def riff_or_none(path):
    try:
        return riff.read_float_wav(path)
    except (riff.RiffError, OSError, IndexError, ValueError):
        return None


if __name__ == "__main__":
    harness.main()
