"""Every file the program reads back from user/ may be damaged: emptied, cut off half-way by a
crash, overwritten with binary garbage, or full of huge counts. The program must still start,
open its window and shut down cleanly. The files are whatever a first run leaves in user/
(the shipped defaults and the files the program wrote itself), so files added later are covered
without touching this test."""

import os
import random

import harness


def user_files(session):
    """Paths of the files under user/, relative to it."""
    found = []
    for folder, _, names in os.walk(session.user_dir):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), session.user_dir))
    return sorted(found)


def garbage(seed, size=3000):
    rng = random.Random(seed)
    return bytes(rng.randrange(256) for _ in range(size))


# a count that must not be trusted, then a few numbers and words that do not add up
HUGE_COUNTS = ("2147483647 4294967295 -2147483648 99999999999999999999 1e308 -1e308 nan inf "
               "word 2000000000\n" * 3).encode()

# files whose every value reads, but whose numbers overflow an int once the program adds or
# scales them: the sanitizer build stops at the first such sum
OVERFLOWING = {
    "qor.fnt": b"name x\nnum_chars 0\nnum_kerns 1\na b 1073741824\n",
    "globals": b"intervals_file western.tuning\nboard_spare 0\nboard_height_fraction 0.25\n"
               b"default_range_width 2147483647\nnum_octaves 3\nhandle_distance 2147483647\n",
    "tir_info": b"board 0 2147483647 0.5 2147483647 2147483647\ndelay 0\ngater 0\ncompress 0\n"
                b"voice 1\nanchor 0\nvel 0\naccel 0\nfade_time 1e30\ndrone_mesh 2147483647 2\n"
                b"gravity 2147483647 100 -2147483647 50 1e38 0\nbounces 1\nrebound 50\n",
    "window": b"view_width 16384\nview_height 16384\nfull_screen 0\nmode 0\n"
              b"win_left 2147483647\nwin_bottom -2147483647\n",
    "microtonal_keyboard.scale.ranges": b"num_octaves 3\nnum_ranges 21\n" +
        b"".join(b"%d 2147483647\n" % i for i in range(21)),
    "d_menu": b"a 2147483647 2147483647\nb -2147483648 0\n",
    "microtonal_keyboard.scale.drone": b"uid 2147483647\nnum_drones 1\nmaster_volume 1e38\nid 2147483647\n"
                                       b"positon 2147483647 -2147483648\n",
    "binaural_drones": b"num_binaural_drones 2\n2147483647 3.4e38 1 1 2\n-1 1e-45 0 0 1\n",
}


# files the first run does not write, as a later run writes them: a drone with every link the
# drones file keeps, and a mesh
DRONE = ("id %d\npositon %d 200\nwave_pos 0.5 0.3\ncolor 0.5 0.5 0.5\nmodulation 0 0 0 0 0 0 0 0 0 1 4\n"
         "vel+accel 6 0.25 0 1 1 0 0\nattractor 1 %d\nlauncher 1 1 0.5 60 \nlauncher_targets 1\n"
         "cur_target 0 %d\ntracking 1 %d\ngravity 1\nsatellite_target %d\nbirth 2\nlife_time 10\n"
         "insert_time 3\n")
WRITTEN_LATER = {
    "binaural_drones": b"num_binaural_drones 2\n200 200 0.5 0 1\n204 204 0 0.5 2\n",
    "microtonal_keyboard.scale.drone": ("uid 4\nnum_drones 4\nmaster_volume 0.05\n" +
        "".join(DRONE % (i, 100 * i, i % 4 + 1, (i + 1) % 4 + 1, (i + 2) % 4 + 1, i % 4 + 1) for i in range(1, 5)) +
        "num_meshes 1\ncolor 1 1 1\nnum_polys 1\npoly 1 2 3 4\ndrone_tracked_by_gravity 2\n").encode(),
}


def overflowing(name, good):
    return OVERFLOWING.get(name, good)


DAMAGE = [
    ("empty", lambda name, good: b""),
    ("cut off half-way", lambda name, good: good[:len(good) // 2]),
    ("binary garbage", lambda name, good: garbage(name)),
    ("huge counts", lambda name, good: HUGE_COUNTS),
    ("values past the int", overflowing),
]


class DamagedFilesTest(harness.TirrelTestCase):

    def test_start_and_shut_down_with_every_user_file_damaged(self):
        first = self.session(name="first-run")
        first.start()
        first.window()
        self.assertEqual(first.close_and_wait(), 0)
        names = user_files(first)
        good = {}
        for name in names:
            with open(os.path.join(first.user_dir, name), "rb") as f:
                good[name] = f.read()
        self.assertIn("init.tcl", names)
        if "window" not in good:  # only the quit sequence writes it
            names.append("window")
            good["window"] = b"view_width 900\nview_height 700\nfull_screen 0\nmode 0\n" \
                             b"win_left 0\nwin_bottom 0\n"
        for name, text in WRITTEN_LATER.items():
            names.append(name)
            good[name] = text
        for name in OVERFLOWING:  # files the first run does not write
            if name not in good:
                names.append(name)
                good[name] = b""

        for label, damage in DAMAGE:
            with self.subTest(label):
                t = self.session(name=label.replace(" ", "-"))
                for name in names:
                    t.write_user(name, damage(name, good[name]))
                t.start()
                t.window()
                self.assertEqual(t.close_and_wait(), 0)
                self.assertEqual(t.log_lines()[-1], harness.SHUTDOWN_LINE)
                t.cleanup()


if __name__ == "__main__":
    harness.main()
