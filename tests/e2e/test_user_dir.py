"""The user folder: created from the factory defaults when missing (the country outlines
folder file by file), a user's own files left as they are, and a damaged "window" file that still
gives a sane window."""

import os

import harness

SHIPPED = ["init.tcl", "settings.tcl", "save_settings.tcl", "globals"]
COUNTRY = "country/"


class UserDirTest(harness.TirrelTestCase):

    def test_missing_user_folder_is_made_from_the_factory(self):
        t = self.session()
        self.assertFalse(os.path.exists(t.user_dir))
        t.start()
        t.window()
        self.assertEqual(t.geometry()[2:], (800, 600), "no window file: the default size")
        self.assertTrue(os.path.isdir(os.path.join(t.user_dir, "country")))
        for name in SHIPPED + [COUNTRY + "index", COUNTRY + "Italy", COUNTRY + "United_Kingdom"]:
            self.assertEqual(t.read_user(name), harness.factory_text(name), name)
        shipped = sorted(os.listdir(os.path.join(harness.source_dir(), "factory", "country")))
        self.assertEqual(sorted(os.listdir(os.path.join(t.user_dir, "country"))), shipped)
        self.assertEqual(t.close_and_wait(), 0)

    def test_country_folder_gets_only_its_missing_and_emptied_files(self):
        t = self.session()
        own = "num_areas 1\nnum_points 4\nbbox 0 0 1 0.5\n0 0\n1 0\n0.5 0.5\n0 0\n"
        t.write_user(COUNTRY + "Italy", own)
        t.write_user(COUNTRY + "France", "")
        t.start()
        t.window()
        self.assertEqual(t.close_and_wait(), 0)
        self.assertEqual(t.read_user(COUNTRY + "Italy"), own)
        self.assertEqual(t.read_user(COUNTRY + "France"), harness.factory_text(COUNTRY + "France"))
        self.assertEqual(t.read_user(COUNTRY + "France.bad"), "")
        self.assertEqual(t.read_user(COUNTRY + "index"), harness.factory_text(COUNTRY + "index"))
        self.assertLogHas(t, "!!! user/country/France was empty or unreadable: kept as "
                             "user/country/France.bad and restored from the factory !!!")

    def test_a_file_where_the_country_folder_belongs_stops_no_copy(self):
        t = self.session()
        t.write_user("country", "not a folder\n")
        t.start()
        t.window()
        self.assertEqual(t.close_and_wait(), 0)
        self.assertEqual(t.read_user("country.bad"), "not a folder\n")
        self.assertEqual(t.read_user(COUNTRY + "Italy"), harness.factory_text(COUNTRY + "Italy"))
        shipped = set(os.listdir(os.path.join(harness.source_dir(), "factory"))) - {"setup-user-dir.tcl"}
        self.assertLessEqual(shipped, set(os.listdir(t.user_dir)))
        self.assertLogHas(t, "!!! user/country was empty or unreadable: kept as user/country.bad "
                             "and restored from the factory !!!")

    def test_users_own_files_survive_and_missing_ones_are_added(self):
        t = self.session()
        own = "# my own settings\nset-var fps 50 ips 80\n"
        t.write_user("settings.tcl", own)
        t.start()
        t.window()
        self.assertEqual(t.close_and_wait(), 0)
        self.assertEqual(t.read_user("settings.tcl"), own)
        self.assertEqual(t.read_user("init.tcl"), harness.factory_text("init.tcl"))

    def test_damaged_window_file_gives_a_sane_window(self):
        cases = [
            ("empty", "", (800, 600)),
            ("binary garbage", bytes(range(256)) * 8, (800, 600)),
            ("words for numbers", "view_width wide\nview_height tall\n", (800, 600)),
            ("zero and negative size", "view_width 0\nview_height -30\nfull_screen 0\n", (800, 600)),
            ("cut off after the size", "view_width 900\nview_height 700\nfull_scr", (900, 700)),
            ("bad flag and mode", "view_width 640\nview_height 480\nfull_screen 7\nmode 99999\n"
                                  "win_left x\n", (640, 480)),
        ]
        for label, content, size in cases:
            with self.subTest(label):
                t = self.session(name="window-" + label.replace(" ", "-"))
                t.write_user("window", content)
                t.start()
                t.window()
                self.assertEqual(t.geometry()[2:], size)
                self.assertEqual(t.close_and_wait(), 0)
                self.assertEqual(t.log_lines()[-1], harness.SHUTDOWN_LINE)
                t.cleanup()

    def test_full_screen_with_an_unknown_mode_still_starts(self):
        for mode in ("99999", "-7"):
            with self.subTest(mode=mode):
                t = self.session(name="fullscreen-mode" + mode)
                t.write_user("window", "view_width 800\nview_height 600\nfull_screen 1\nmode %s\n"
                             "win_left 0\nwin_bottom 0\n" % mode)
                t.start()
                t.window()
                w, h = t.geometry()[2:]
                self.assertTrue(0 < w <= 1024 and 0 < h <= 768, (w, h))
                self.assertEqual(t.close_and_wait(), 0)
                t.cleanup()


if __name__ == "__main__":
    harness.main()
