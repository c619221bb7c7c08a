"""The keyboard-keyboard's parameter panel in the real program, at the factory layout: dragging
the Attack Time slider sets the attack time; a value typed into the Hz/pixel spinner goes through
eval-expression; the min/max dialog's maximum holds the attack time and survives a restart in
user/d_parameter_limits. The font commands answer through the interpreter, and a kerning pair set
by set-kern is in user/qor.fnt after the quit."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness

WINDOW_FILE = harness.window_file(800, 600)
SETTINGS = "set-var fps 60 ips 100\nset-var instrument keyboard_keyboard\n"
FONT = harness.ScreenFont()
LIFT = 4  # twice the cell height


class ParameterPanel(harness.TirrelTestCase):
    def start(self, previous=None):
        t = self.session(audio=True)
        if previous:
            t.copy_user_from(previous)
        else:
            t.write_user("window", WINDOW_FILE)
            t.write_user("settings.tcl", SETTINGS)
        t.enable_tcl()
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        self.assertEqual(t.tcl("get-var instrument"), "keyboard_keyboard")
        t.window()
        return t

    def number(self, t, key):
        return float(t.tcl("get-var " + key))

    def test_slider_spinner_and_min_max_dialog(self):
        t = self.start()
        self.assertAlmostEqual(self.number(t, "attack_time"), 0.05, places=5)

        # the Attack Time slider (factory d_parameters: the control at 20, 400) lies after its
        # min/max button and its caption; a drag to the middle of its 70 pixels sets the middle
        # of its limits 0.01 .. 5
        slider_x = 20 + 8 + 10 + FONT.width("Attack Time") + 10
        t.mousemove(slider_x + 2, 407, from_bottom=True)
        t.mouse_down()
        t.mousemove(slider_x + 20, 407, from_bottom=True)
        t.mousemove(slider_x + 35, 407, from_bottom=True)
        harness.wait_until(lambda: abs(self.number(t, "at") - 2.505) < 0.08, what="the dragged attack time")
        t.mouse_up()

        # the Hz/pixel spinner (factory d_pitch_bend: 20, 280): its value field follows the name
        # and two arrows; the typed text is an expression
        value_x = 20 + FONT.width("Hz/pixel") + 5 + 15 + 14
        t.enter_field(value_x, 280, "0.000", "3*0.5")
        harness.wait_until(lambda: t.tcl("get-var pb") == "150", what="the pitch bend of 3*0.5 Hz per pixel")

        # the min/max dialog (factory d_min_max): the maximum 2 holds the attack time at 2
        t.click(x=24, y=400 + LIFT + 4, from_bottom=True)
        t.enter_field(490, 218, "5.000", "2")
        harness.wait_until(lambda: self.number(t, "at") == 2, what="the attack time held to the new maximum")

        self.assertEqual(t.tcl("get-font-size"), "2 2 4 4")
        self.assertEqual(t.tcl("set-kern A V -1"), "")
        t.key("Escape", "Escape", delay_ms=100)
        self.assertEqual(t.wait_exit(), 0)
        limits = t.read_user("d_parameter_limits").splitlines()
        self.assertEqual(limits, ["_attack_time 0.01 2", "_decay_time 0 10", "_num_voices 1 32"])
        self.assertIn("\nA V -1\n", t.read_user("qor.fnt"))
        self.assertIn("\nnum_kerns 1\n", t.read_user("qor.fnt"))
        for name, lines in (("d_parameters", 9), ("d_min_max", 5), ("d_waveform_display", 4), ("d_pitch_bend", 3)):
            self.assertEqual(len(t.read_user(name).splitlines()), lines, name)

        # a restart on the same user folder keeps the limit
        again = self.start(previous=t)
        self.assertEqual(again.tcl("set-var at 99; get-var at"), "2")
        self.assertEqual(again.tcl("get-var pb"), "150")  # kept by the quit's settings
        self.assertEqual(again.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
