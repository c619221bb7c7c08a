"""Mondrian's three menu tabs in the real program, driven as a user drives them: the right button
opens the menu over the box under the pointer, and items of the Tools, Parameters and Misc tabs
are clicked and typed into at their places in the factory layout (menu_items.py). What each did
is checked through get-var mondrian.world and mondrian.balls, the console's lines and captured
audio: a split at the cursor, the kind of ball to add, the selection commands that keep the menu
open, freezing, the ball change spinners passing the change typed since the menu opened (the
spinner then alone on the screen, its arrow stepping on by Mondrian's step), a refusal in red,
a drawing flag, Min Voices heard as notes eight times quieter, and a step a script set showing
on its spinner. The values come back in the settings written at the quit."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
from menu_items import MenuLayout, tab_points
from mondrian_screen import HEIGHT, ROOT_LINE, MondrianScreen

TABS = ["File", "Instrument", "Editors", "Parameters", "Tools", "Misc"]
# one bouncer crossing the root at 5 units a tick, striking a note at each side wall
BOUNCER = "ball 400 200 5 1 0 R 0 1 0 0.75 0.75 0.75 0.01 2 10 0 0.0174533 0 1"
WORLD = ROOT_LINE + "\n" + BOUNCER + "\npoly radius 100 points 24\nslits 0\n"


class MondrianMenu(harness.TirrelTestCase):

    # ---- driving the menu

    def at(self, point, button=1):
        self.s.t.click(button=button, x=point[0], y=point[1], from_bottom=True)
        time.sleep(0.15)

    def open_over(self, x, y):
        """The pointer on object point (x, y), then the right button: the menu opens there."""
        self.s.point(x, y)
        self.s.t.click(button=3)
        time.sleep(0.2)

    def tab(self, caption):
        self.at(tab_points(self.layout, TABS)[TABS.index(caption)])

    def type_into(self, end_point, old, new):
        t = self.s.t
        self.at(end_point)
        t.key(*["BackSpace"] * len(old), delay_ms=40)
        t.type(new, delay_ms=40)
        t.key("Return", delay_ms=150)

    def type_spinner(self, item, caption, old, new):
        self.type_into(self.layout.spinner_field_end(item, caption, old), old, new)

    def ball(self):
        return self.s.balls()[0]

    def wait_ball(self, key, value, what):
        harness.wait_until(lambda: abs(self.ball()[key] - value) < 1e-4, what="%s (balls %r)" % (what, self.s.balls()))

    def var(self, key):
        return self.s.t.tcl("get-var " + key)

    def peak(self, name, seconds):
        """The loudest sample of the left channel over the seconds."""
        rec = self.s.t.record(name)
        rec.wait_seconds(seconds, timeout=60)
        left = rec.samples()[0]
        rec.stop()
        return max(abs(v) for v in left)

    # ---- the test

    def test_the_tabs_items_act_on_mondrian_at_their_places(self):
        # two voices: the notes' overlap stays below full scale, where the output is held
        s = self.s = MondrianScreen(self, WORLD, "set-var mondrian.min_voices 2\n")
        t = s.t
        L = self.layout = MenuLayout(HEIGHT)

        # Tools opens with Mondrian: a vertical split at the cursor's x, and the menu closes
        self.open_over(600, 300)
        self.at(L.caption("split_box_vertically"))
        w = s.wait_world(lambda w: w["leaves"] == 2, "the split")
        self.assertAlmostEqual(w["cursor"][0], 600, delta=1.5, msg="the cursor stayed where the menu opened")
        loud = self.peak("loud.raw", 3.5)  # the ball strikes the walls at 0 and 600

        # Parameters: Min Voices 16 (the menu stays open), and the notes are eight times quieter
        self.open_over(300, 300)
        self.tab("Parameters")
        self.type_spinner("min_voices", "Min Voices", "2", "16")
        harness.wait_until(lambda: self.var("mondrian.min_voices") == "16", what="min voices 16")
        time.sleep(2.5)  # the notes struck before have decayed
        quiet = self.peak("quiet.raw", 3.5)
        self.assertGreater(loud, 0.05, "the notes are heard")
        self.assertLess(loud, 0.99, "below full scale")
        self.assertLess(quiet, loud / 4, "a note's share of two voices, then of 16: %g then %g" % (loud, quiet))

        # Tools: the kind to add, the selections keep the menu open, freezing closes it
        self.tab("Tools")
        self.at(L.options_arrow("ball_type"))
        harness.wait_until(lambda: self.var("mondrian.added_ball_type") == "1", what="wreckers to add")
        mark = s.console.mark()
        self.at(L.caption("select_all_balls"))
        s.console.wait("line", "cyan", "Selected 1 balls, attack time = 0.010000, decay time = 2.000000 secs.",
                       since=mark)
        self.at(L.caption("invert_ball_selection"))
        s.console.wait("line", "red", "No balls selected.", since=mark)
        self.at(L.caption("modulate_balls_up"))
        s.console.wait("line", "red", "Please select some balls!", since=mark)
        self.open_over(300, 300)
        self.at(L.caption("select_all_balls"))
        self.at(L.caption("freeze_balls"))
        self.wait_ball("frozen", 1, "the ball frozen")
        self.assertEqual(s.world()["selected"], 1)

        # the speed spinner passes what was typed, stays alone on the screen and steps on there
        self.open_over(300, 300)
        self.tab("Parameters")
        mark = s.console.mark()
        self.type_spinner("ball_speed", "Change ball speed", "0.000", "2")
        self.wait_ball("speed", 7, "the speed raised by 2")
        s.console.wait("line", "yellow", "Ball 1, speed = 7.000000", since=mark)
        self.at(L.spinner_arrow("ball_speed", "Change ball speed"))
        self.wait_ball("speed", 7.5, "one step of Mondrian's 0.5 more")
        t.key("Escape")  # the lone spinner goes
        time.sleep(0.2)

        # a step a script sets is the spinner's step: opened again, the spinner starts at 0
        self.assertEqual(t.tcl("set-var mondrian.delta_velocity 3"), "")
        self.open_over(300, 300)
        self.at(L.spinner_arrow("ball_speed", "Change ball speed"))
        self.wait_ball("speed", 10.5, "a step of 3")
        t.key("Escape")
        time.sleep(0.2)

        # the attack time of the one selected ball
        self.open_over(300, 300)
        mark = s.console.mark()
        self.type_spinner("ball_attack_time", "Change ball attack time", "0.000", "0.5")
        self.wait_ball("attack", 0.51, "the attack 0.5 s longer")
        s.console.wait("line", "green", "Ball's attack time = 0.510000 secs.", since=mark)
        t.key("Escape")
        time.sleep(0.2)

        # Misc: a drawing flag; Tools: adding the chosen kind starts its mode and closes the menu
        self.open_over(300, 300)
        self.tab("Misc")
        self.at(L.caption("draw_boxes"))
        harness.wait_until(lambda: self.var("mondrian.draw_boxes") == "0", what="boxes not drawn")
        self.tab("Tools")
        mark = s.console.mark()
        self.at(L.caption("add_balls"))
        s.console.wait("command-line", "green", "Click, drag and release to launch wreckers. ESC to stop.", since=mark)
        s.wait_world(lambda w: w["modes"] == "adding_balls", "adding wreckers")
        # opening the menu ends the mode
        self.open_over(300, 300)
        s.console.wait("line", "red", "Stopped adding wreckers", since=mark)
        self.assertEqual(s.world()["modes"], "none")
        t.click(button=3)
        time.sleep(0.2)
        s.quit(self)
        saved = t.read_user("settings.tcl")
        for line in ("set-var mondrian.min_voices 16", "set-var mondrian.added_ball_type 1",
                     "set-var mondrian.draw_boxes 0", "set-var mondrian.delta_velocity 3"):
            self.assertIn(line, saved)


if __name__ == "__main__":
    harness.main()
