"""Kills in the middle of saves. The kill tests' shim (tests/save_kill_shim.c) kills the program at
the rename that would end a chosen save, after its temporary file is written and synced: at the
first start's copies of the factory's files and at the quit's saves. Each kill leaves the old file
(or none) and one temporary of the program's own beside it; the next start removes it, says so in
the log and runs on whole files, and a user's file of a similar name is never touched."""

import os

import harness

LOADED = "+++ loaded TIR settings (settings.tcl) +++"


class KillTest(harness.TirrelTestCase):

    def double_escape(self, t):
        mark = t.log_mark()
        t.key("Escape", "Escape")
        t.wait_log("*** started to quit Tirrel ***", since=mark)

    def listed_saves(self):
        """The files a first start saves and then those a quit saves, in order, as the shim
        lists them."""
        t = self.session(name="save-list")
        listed = t.path("saves.txt")
        t.start(extra_env=harness.kill_shim_env(None, save_list=listed))
        t.window()
        t.wait_log(LOADED)
        with open(listed) as f:
            at_start = f.read().split()
        self.double_escape(t)
        self.assertEqual(t.wait_exit(), 0)
        with open(listed) as f:
            saves = f.read().split()
        t.cleanup()
        self.assertEqual(saves[:len(at_start)], at_start)
        return at_start, saves[len(at_start):]

    def shipped_path(self, name):
        """Where under factory/ (and so under user/) the file the shim names by its base name lies."""
        factory = os.path.join(harness.source_dir(), "factory")
        if os.path.exists(os.path.join(factory, name)):
            return name
        for dirpath, _, names in os.walk(factory):
            if name in names:
                return os.path.relpath(os.path.join(dirpath, name), factory)
        return name

    def test_a_kill_at_a_save_leaves_only_a_temporary_the_next_start_removes(self):
        at_start, at_quit = self.listed_saves()
        self.assertGreater(len(at_start), 40, "the first start copies the factory's files")
        for name in ("settings.tcl", "window", "tir_info"):
            self.assertIn(name, at_quit)
        every = at_start + at_quit
        picks = [("start", at_start[0]), ("start", at_start[len(at_start) // 2]), ("start", at_start[-1]),
                 ("quit", at_quit[0]), ("quit", "settings.tcl"), ("quit", at_quit[len(at_quit) // 2]),
                 ("quit", at_quit[-1])]
        for phase, name in picks:
            position = len(at_start) + at_quit.index(name) if phase == "quit" else at_start.index(name)
            nth = every[:position + 1].count(name)
            where = self.shipped_path(name) if phase == "start" else name
            with self.subTest(phase=phase, save=name):
                t = self.session(name="kill-%s-%s" % (phase, name))
                # a user's own files whose names look alike stay as they are
                t.write_user("notes.tmp", "mine\n")
                t.write_user("take.tirrel-save-notes", "mine too\n")
                t.start(extra_env=harness.kill_shim_env(name, nth))
                old = None  # the file before the save: none at the first start, or before its first save
                if phase == "quit":
                    t.window()
                    t.wait_log(LOADED)
                    if os.path.exists(os.path.join(t.user_dir, name)):
                        old = t.read_user(name)
                    self.double_escape(t)
                self.assertEqual(t.wait_exit(), -9, "killed at the save of " + name)
                left = harness.save_temporaries(t.user_dir)
                self.assertEqual(len(left), 1, left)
                self.assertTrue(left[0].startswith(where + ".tirrel-save-"), left)
                if old is not None:
                    self.assertEqual(t.read_user(name), old, "the old file, whole")
                else:
                    self.assertFalse(os.path.exists(os.path.join(t.user_dir, where)))

                t.start()
                t.window()
                t.wait_log(LOADED)
                self.assertLogHas(t, "+++ removed user/%s, left by an interrupted save +++" % left[0])
                self.assertEqual(harness.save_temporaries(t.user_dir), [])
                if phase == "start":
                    with open(os.path.join(t.user_dir, where), "rb") as mine, \
                            open(os.path.join(harness.source_dir(), "factory", where), "rb") as shipped:
                        self.assertEqual(mine.read(), shipped.read(), "copied whole at the next start")
                self.assertEqual(t.close_and_wait(), 0)
                self.assertEqual(harness.save_temporaries(t.user_dir), [])
                self.assertEqual(t.read_user("notes.tmp"), "mine\n")
                self.assertEqual(t.read_user("take.tirrel-save-notes"), "mine too\n")
                t.cleanup()


if __name__ == "__main__":
    harness.main()
