"""The drones file end to end: a patch of a launcher with two targets, an orbit, a tracking drone,
a drone gravity follows, a lifetime and a 2 x 2 mesh, plus two drones planted with q and put in
orbit with l, survives a quit and a restart: each run reads it whole, and what each quit writes
holds the same drones, links and meshes, record by record, with only the times, phases and the
orbiting drone's place gone on. A file damaged anywhere is refused with a log line and kept aside
as .bad, the program plays on without drones, and the next quit writes a new file beside it."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board
import harness

DRONES = "microtonal_keyboard.scale.drone"
PATH = "user/" + DRONES
INFO = board.tir_info(voice=0, fade_time=0.2)


def drone(id, x, y, colour, attractees=(), launcher=None, targets=(), cur=0, tracks=0, age=-1,
          motion="0 0 0 1 1 0 0"):
    """The lines of one drone: still (speed and acceleration 0) unless its motion says more."""
    volume = (y - board.BOARD_BOTTOM) / float(board.BOARD_HEIGHT)
    lines = ["id %d" % id, "positon %d %d" % (x, y), "wave_pos 0 %g" % volume, "color %g %g %g" % colour,
             "modulation 0 0 0 0 0 0 0 0 0 1 4", "vel+accel " + motion,
             "attractor %d%s" % (len(attractees), "".join(" %d" % i for i in attractees)),
             "launcher 1 %g %g %d " % launcher if launcher else "launcher 0",
             "launcher_targets %d" % len(targets)]
    if targets:
        lines.append("cur_target %d%s" % (cur, "".join(" %d" % i for i in targets)))
    lines += ["tracking 1 %d" % tracks if tracks else "tracking 0", "gravity 0", "satellite_target 0",
              "birth %g" % age if age >= 0 else "birth -1", "life_time 1000", "insert_time 3"]
    return lines


def patch():
    """Seven drones: 1 launches (once a minute, next in 59 s) at 2 and 3; 3 orbits 2; 4, right
    below 2, tracks it; 4 to 7 make a mesh; 5 lives 1000 s; gravity follows 2."""
    lines = ["uid 7", "num_drones 7", "master_volume 0.05"]
    lines += drone(1, 900, 200, (0.5, 0.25, 0.75), launcher=(60, 1, 1), targets=(2, 3), cur=1)
    lines += drone(2, 1000, 250, (0.125, 0.5, 0.5), attractees=(3,))
    # as its orbit about 2 turns it, standing still: heading down, pulled left
    lines += drone(3, 1050, 250, (1, 0, 0), motion="0 0 -0 -1 1 -1 0")
    lines += drone(4, 1000, 150, (0.25, 0.75, 1), tracks=2)
    lines += drone(5, 1100, 150, (0, 1, 0), age=2)
    lines += drone(6, 1000, 130, (0, 0, 1))
    lines += drone(7, 1100, 130, (1, 1, 0))
    lines += ["num_meshes 1", "color 0.25 0.75 1", "num_polys 1", "poly 4 5 7 6", "drone_tracked_by_gravity 2"]
    return "\n".join(lines) + "\n"


# The fields that go on by themselves: the counter, an oscillator's phase, the modulators'
# places, the time since a launch and a drone's age.
def records(text):
    """The file as (header, drones by id, the rest), each drone a dict of its lines' words with
    what goes on with time taken out."""
    words = text.split("\n")
    header = words[:3]
    drones, rest, current = {}, [], None
    for line in words[3:]:
        key, _, values = line.partition(" ")
        if key == "num_meshes":
            current = None
        if current is None and key != "id":
            rest.append(line)
            continue
        if key == "id":
            current = drones.setdefault(int(values), {})
        value = values.split()
        if key == "wave_pos":
            value = value[1:]
        elif key == "modulation":  # the modulators' places on their patterns
            value = value[:1] + value[2:5] + value[6:]
        elif key == "launcher" and value[0] == "1":
            value = value[:2] + value[3:]
        elif key == "birth" and value[0] != "-1":
            value = ["age"]
        current[key] = value
    return header, drones, rest


class DroneFile(harness.TirrelTestCase):
    def run_once(self, name, before=None, seed=None):
        """A run that loads the drones file, then quits with ESC ESC; returns the session."""
        t = self.session(audio=True, screen="1280x800x24", name=name)
        if before:
            t.copy_user_from(before)
        else:
            t.write_user("window", board.WINDOW_FILE)
            t.write_user("tir_info", INFO)
        if seed is not None:
            t.write_user(DRONES, seed)
        t.enable_tcl(harness.factory_text("init.tcl") + "\nkey mkb 440\n")
        t.start()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        t.focus()
        return t

    def quit(self, t, count):
        mark = t.log_mark()
        t.key("Escape", "Escape", delay_ms=100)
        t.wait_log("+++ saved %d drones in: %s +++" % (count, PATH), since=mark)
        self.assertEqual(t.wait_exit(), 0)
        return t.read_user(DRONES)

    def test_a_patch_survives_a_quit_and_a_restart(self):
        seed = patch()
        t = self.run_once("first", seed=seed)
        self.assertLogHas(t, "<<< loading 7 drones from: %s, done. >>>" % PATH)
        self.assertEqual(t.tcl("get-drone n"), "7")
        self.assertEqual(t.tcl("get-drone v {2 4 99}"), "%g %g 0 " % (130 / 299.0, 30 / 299.0))

        # two drones planted, selected and put in orbit: 15 about 16 (the counter went on to 14)
        x, y = board.SECOND_OCTAVE - 300, 200
        for dx in (0, 60):
            t.mousemove(x + dx, board.window_y(y))
            t.key("q")
        harness.wait_until(lambda: t.tcl("get-drone n") == "9", what="the planted drones")
        board.box_select(t, x - 20, y - 20, x + 80, y + 20, "15 16 ")
        t.key("l")
        first = self.quit(t, 9)

        header, drones, rest = records(first)
        self.assertEqual(header, ["uid 16", "num_drones 9", "master_volume 0.05"])
        seed_header, seeded, seed_rest = records(seed)
        for id in range(1, 8):
            self.assertEqual(drones[id], seeded[id], "drone %d as it was read" % id)
        self.assertEqual(rest, seed_rest, "the mesh and gravity's drone")
        self.assertEqual(drones[16]["attractor"], ["1", "15"], "l: the last selected is the attractor")
        self.assertEqual(first.count("\nbirth "), 9)
        age = float(first.split("id 5\n")[1].split("birth ")[1].split()[0])
        self.assertGreater(age, 2, "the lifetime went on")

        # the restart reads what the quit wrote, and its quit writes it again
        again = self.run_once("second", before=t)
        self.assertLogHas(again, "<<< loading 9 drones from: %s, done. >>>" % PATH)
        self.assertEqual(again.tcl("get-drone n"), "9")
        second = self.quit(again, 9)
        header2, drones2, rest2 = records(second)
        self.assertEqual(header2, ["uid 25", "num_drones 9", "master_volume 0.05"])
        self.assertEqual(rest2, rest)
        for id in drones:
            # the orbiting one goes round: its place, its volume, its heading
            moved = {"positon", "wave_pos", "vel+accel"} if id == 15 else set()
            keep = {k: v for k, v in drones[id].items() if k not in moved}
            self.assertEqual({k: v for k, v in drones2[id].items() if k not in moved}, keep, "drone %d" % id)
        self.assertNotEqual(drones2[15]["positon"], drones[15]["positon"], "the orbit goes on")

    def test_a_damaged_file_is_refused_and_kept_aside(self):
        good = patch()
        cases = [
            ("cut off in a line", good[:good.index("vel+accel", good.index("id 4")) + len("vel+accel 0")],
             "an acceleration"),
            ("garbage", "\x7fELF\x02\x01\x01 not a drones file\n", '"?ELF???" where "uid" belongs'),
            ("a count past the end", good.replace("num_drones 7", "num_drones 8"),
             '"num_meshes" where "id" belongs'),
            ("a link to a drone that is not there", good.replace("attractor 1 3", "attractor 1 33"),
             "an attractee to drone 33, which the file does not hold"),
        ]
        for label, text, reason in cases:
            with self.subTest(label):
                t = self.run_once(label.replace(" ", "-"), seed=text)
                self.assertLogHas(t, "!!! drones file %s refused: %s !!!" % (PATH, reason))
                self.assertLogHas(t, "!!! damaged file %s kept as %s.bad !!!" % (PATH, PATH))
                self.assertEqual(t.tcl("get-drone n"), "0")
                t.mousemove(board.SECOND_OCTAVE + 100, board.window_y(150))
                t.key("q")
                harness.wait_until(lambda: t.tcl("get-drone n") == "1", what="a drone planted after the refusal")
                written = self.quit(t, 1)
                self.assertTrue(written.startswith("uid 1\nnum_drones 1\n"))
                with open(os.path.join(t.user_dir, DRONES + ".bad"), errors="surrogateescape") as f:
                    self.assertEqual(f.read(), text, "the damaged file as it was")
                t.cleanup()


if __name__ == "__main__":
    unittest.main()
