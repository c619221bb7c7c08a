"""Mondrian's key map and clicks in the running program, one step after another on a world of two
boxes (the root cut at x = 400) with two frozen bouncers in the left one and the cursor among
them: each step's key (and what must hold before it), the console line or mode hint it gives,
and the world after it as get-var answers. An ESC that ends a mode ends only the mode: the quit
prompt comes only from an ESC with nothing to stop. A box deleted while its edge is dragged ends
the drag first (the drag's next tick would write into the freed box: this test also runs against
the sanitizer build)."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness
from mondrian_screen import MondrianScreen

WORLD = ("box R RL 0 0 400 494.427 0 0.1 0.2 0.3 - -  leaf 1 slits 0 \n"
         "box R RR 400 0 800 494.427 0 0.4 0.5 0.6 - -  leaf 1 slits 0 \n"
         "box 0 R 0 0 800 494.427 2 0.5 0.5 0.5 RL RR  leaf 0 \n"
         "ball 100 100 1 1 0 RL 1 1 0 0.75 0.75 0.75 0.01 2 10 0 0.0174533 0 1\n"
         "ball 200 100 1 1 0 RL 1 1 0 0.75 0.75 0.75 0.01 2 10 0 0.0174533 0 1\n"
         "poly radius 100 points 24\nslits 0\n")
QUIT_PROMPT = "Press ESC again to quit"


# What a step checks of the world: each takes the screen and answers whether it holds.
def modes(m):
    return lambda s: s.world()["modes"] == m


def count(key, n):
    return lambda s: s.world()[key] == n


def every_ball(key, value):
    return lambda s: all(abs(b[key] - value) < 1e-4 for b in s.balls())


def kinds(word):
    return lambda s: all(b["kind"] == word for b in s.balls())


def var(key, answer):
    return lambda s: s.t.tcl("get-var " + key) == answer


def both(*checks):
    return lambda s: all(c(s) for c in checks)


def line(colour, text, prefix=False):
    return ("line", colour, text, prefix)


def hint(text):
    return ("command-line", "green", text, False)


ANY = None  # a line in the console's current colour: whatever colour is in force
# (keys, what holds before, the console entry, what holds after)
STEPS = [
    ("slash", modes("none"), hint("Click on edge of a box to add or remove slit. ESC to stop."), modes("slitting")),
    ("Escape", modes("slitting"), line("red", "Stopped slitting"), modes("none")),
    ("b", modes("none"), hint("Click, drag and release to launch bouncers. ESC to stop."), modes("adding_balls")),
    ("Escape", modes("adding_balls"), line("red", "Stopped adding bouncers"), modes("none")),
    ("shift+b", modes("none"), hint("Click, drag and release to launch wreckers. ESC to stop."),
     both(modes("adding_balls"), var("mondrian.added_ball_type", "1"))),
    ("Escape", modes("adding_balls"), line("red", "Stopped adding wreckers"), modes("none")),
    ("m", count("selected", 0), line("red", "Please select some balls!"), modes("none")),
    ("c", count("selected", 0), line("cyan", "Deleted 0 balls"), count("balls", 2)),
    ("KP_Add", var("mondrian.half_slit_size", "20"), line("green", "Default slit size = 21.000000"),
     var("mondrian.half_slit_size", "21")),
    ("KP_Subtract", var("mondrian.half_slit_size", "21"), line("green", "Default slit size = 20.000000"),
     var("mondrian.half_slit_size", "20")),
    ("u", var("mondrian.min_voices", "0"), line("yellow", "Min Voices = 1"), var("mondrian.min_voices", "1")),
    ("y", var("mondrian.min_voices", "1"), line("yellow", "Min Voices = 1"), var("mondrian.min_voices", "1")),
    ("bracketright", every_ball("speed", 1), line("yellow", "Ball 2, speed = 1.500000"), every_ball("speed", 1.5)),
    ("bracketleft", every_ball("speed", 1.5), line("yellow", "Ball 2, speed = 1.000000"), every_ball("speed", 1)),
    ("apostrophe", every_ball("attack", 0.01), line("green", "Ball 2, attack time = 0.020000 secs."),
     every_ball("attack", 0.02)),
    ("period", every_ball("decay", 2), line("green", "Ball 2, decay time = 2.010000 secs."),
     every_ball("decay", 2.01)),
    ("shift+apostrophe", var("mondrian.delta_attack_time", "0.01"), line(ANY, "delta attack time = 0.020000"),
     var("mondrian.delta_attack_time", "0.02")),
    ("shift+comma", var("mondrian.delta_decay_time", "0.01"), line(ANY, "delta decay time = 0.010000"),
     var("mondrian.delta_decay_time", "0.01")),
    ("equal", every_ball("trail", 10), line("yellow", "Ball 2, trail size = ", prefix=True), every_ball("trail", 11)),
    ("minus", every_ball("trail", 11), line("yellow", "Ball 2, trail size = ", prefix=True), every_ball("trail", 10)),
    ("l", count("selected", 0), line("cyan", "Selected 2 balls"), count("selected", 2)),
    ("F3", kinds("bouncers"), line("green", "Made 2 wreckers and 0 bouncers "), kinds("wreckers")),
    ("F6", kinds("wreckers"), None, kinds("healers")),
    ("F4", kinds("healers"), line("green", "Made 0 healers and 2 bouncers "), kinds("bouncers")),
    ("i", count("selected", 2), line("red", "No balls selected."), count("selected", 0)),
    ("k", count("selected", 0), line("cyan", "Selected 2 balls"), count("selected", 2)),
    ("m", modes("none"), hint("Just move your mouse to move the balls. ESC to stop."), modes("moving_balls")),
    ("Escape", modes("moving_balls"), line("red", "Stopped moving balls"), modes("none")),
    ("n", count("selected", 2), None, count("selected", 0)),
    ("F7", count("selected", 0), None, count("selected", 0)),
    ("ctrl+space", every_ball("frozen", 1), None, every_ball("frozen", 0)),
    ("shift+space", every_ball("frozen", 0), None, every_ball("frozen", 1)),
    ("shift+0", None, line(ANY, "Note polygon points = 25"), None),
    ("shift+9", None, line(ANY, "Note polygon points = 24"), None),
    ("0", None, line(ANY, "Note polygon radius = 110.000000"), None),
    ("9", None, line(ANY, "Note polygon radius = 100.000000"), None),
    ("F9", None, line("red", "Please get on an edge of a box that has slits"), None),
    ("r", count("leaves", 2), None, count("leaves", 3)),
    ("v", count("leaves", 3), None, count("leaves", 2)),
    ("shift+t", count("leaves", 2), line("red", "Please delete all boxes, cannot create box grid :("),
     count("leaves", 2)),
    ("t", count("leaves", 2), line("red", "Please delete all boxes, cannot create note grid :("), count("leaves", 2)),
    ("shift+v", count("leaves", 2), line("green", "Deleted all boxes (except root :)"), count("leaves", 1)),
    ("ctrl+t", count("leaves", 1), None, count("leaves", 64)),
    ("shift+v", count("leaves", 64), line("green", "Deleted all boxes (except root :)"), count("leaves", 1)),
    ("F1", None, line("cyan", "Mondrian: the keys of this screen", prefix=True), None),
]


class MondrianKeys(harness.TirrelTestCase):

    def step(self, s, keys, before, entry, after):
        if before:
            self.assertTrue(before(s), "before %s: %r" % (keys, s.world()))
        mark = s.console.mark()
        s.t.key(keys)
        if entry:
            kind, colour, text, prefix = entry
            if colour is None:
                harness.wait_until(lambda: any(t.startswith(text) if prefix else t == text
                                               for c, t in s.console.lines(mark)), harness.DEFAULT_TIMEOUT,
                                   "%s: %r" % (keys, text))
            else:
                s.console.wait(kind, colour, text, since=mark, prefix=prefix)
        if after:
            harness.wait_until(lambda: after(s), harness.DEFAULT_TIMEOUT, "after %s (world %r, balls %r)"
                               % (keys, s.world(), s.balls()))
        return mark

    def test_every_key_acts_with_its_line_and_an_esc_ends_only_the_mode(self):
        s = MondrianScreen(self, WORLD)
        s.point(150, 100)
        for keys, before, entry, after in STEPS:
            mark = self.step(s, keys, before, entry, after)
            if keys == "Escape":
                texts = [t for _, t in s.console.lines(mark)]
                self.assertNotIn(QUIT_PROMPT, texts, "the ESC that ended the mode did no more")
            if keys == "r":
                s.point(50, 100)  # v deletes the box left of the new line
            if keys == "v":
                s.point(150, 100)
        # with no mode on, ESC asks about quitting
        mark = s.console.mark()
        s.t.key("Escape")
        s.console.wait("line", "red", QUIT_PROMPT, since=mark)
        s.quit(self)

    def test_the_rubber_band_and_the_edge_drag_follow_the_mouse(self):
        s = MondrianScreen(self, WORLD)
        # a click on empty box space opens the band, the next one selects the balls inside
        s.point(20, 20)
        s.click()
        s.point(380, 300)
        mark = s.console.mark()
        s.click()
        s.console.wait("line", "cyan", "Selected 2 balls", since=mark)
        self.assertEqual(s.world()["selected"], 2)
        # a click on the inner edge, just inside the left box, drags the left box's edge; the left
        # box deleted under the cursor ends the drag
        x, _ = s.point(399.4, 200)
        self.assertLessEqual(x, 400)
        mark = s.console.mark()
        s.click()
        s.console.wait("command-line", "green", "Just move mouse to move edge. ESC or click to stop.", since=mark)
        self.assertEqual(s.world()["modes"], "editing_edge")
        s.point(430, 200)
        s.t.key("v")
        s.wait_world(lambda w: w["leaves"] == 1, "the edited box deleted")
        for x in (300, 500, 420):
            s.point(x, 200)  # the drag's ticks go on, if it did not end
        w = s.world()
        self.assertEqual((w["leaves"], w["modes"]), (1, "none"))
        s.console.wait("line", "red", "Stopped editing edge.", since=mark)
        # a and d pan the view (the cursor rides along), q and e zoom out and back in; at one step
        # a second a tap is one step
        self.assertEqual(s.t.tcl("set-var pan rate 1 zoom rate 1"), "")
        x, y = s.world()["cursor"]
        for keys, moved in (("a", lambda c: c[0] < x - 50), ("d", lambda c: abs(c[0] - x) < 0.01),
                            ("q", lambda c: abs(c[0] - x) > 1), ("e", lambda c: abs(c[0] - x) < 0.05)):
            s.t.key(keys)
            s.wait_world(lambda w: moved(w["cursor"]), "the cursor after %s" % keys)
        # an edge drag on the root's own edge, ended by a click
        s.point(200, 0.5)
        mark = s.console.mark()
        s.click()
        s.console.wait("command-line", "green", "Just move mouse to move edge. ESC or click to stop.", since=mark)
        time.sleep(0.2)
        s.click()
        s.console.wait("line", "red", "Stopped editing edge.", since=mark)
        s.quit(self)


if __name__ == "__main__":
    harness.main()
