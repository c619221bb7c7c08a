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

DAMAGE = [
    ("empty", lambda name, good: b""),
    ("cut off half-way", lambda name, good: good[:len(good) // 2]),
    ("binary garbage", lambda name, good: garbage(name)),
    ("huge counts", lambda name, good: HUGE_COUNTS),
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
