"""User files that cannot be trusted, met as a user meets them: a first start cut short leaves an
empty file, a stored window is larger than the screen, the globals name a file outside user/, and
a typo in a curve or a state file must not cost the user that file at the next quit."""

import harness

QUIT_STARTED = "*** started to quit Tirrel ***"


class BoundedInputsTest(harness.TirrelTestCase):

    def test_empty_user_files_are_restored_from_the_factory_and_kept_aside(self):
        t = self.session(audio=True)
        for name in ("settings.tcl", "qor.fnt"):
            t.write_user(name, "")
        t.enable_tcl()
        t.start()
        t.window()
        for name in ("settings.tcl", "qor.fnt"):
            self.assertEqual(t.read_user(name), harness.factory_text(name), name)
            self.assertEqual(t.read_user(name + ".bad"), "", name)
            self.assertLogHas(t, "!!! user/%s was empty or unreadable: kept as user/%s.bad and "
                                 "restored from the factory !!!" % (name, name))
        # the restored settings made the keyboard current, and the restored font draws text
        self.assertEqual(t.tcl("get-var instrument"), "microtonal_keyboard")
        self.assertEqual(t.close_and_wait(), 0)

    def test_a_stored_window_larger_than_the_screen_is_reduced_to_fit(self):
        t = self.session(screen="1024x768x24")
        t.write_user("window", "view_width 16384\nview_height 16384\nfull_screen 0\nmode 0\n"
                               "win_left 0\nwin_bottom 0\n")
        t.start()
        t.window()
        w, h = t.geometry()[2:]
        self.assertTrue(0 < w <= 1024 and 0 < h <= 768, (w, h))
        self.assertLogHas(t, "!!! stored window 16384 x 16384 is larger than the screen, using "
                             "1024 x 768 !!!")
        self.assertEqual(t.close_and_wait(), 0)

    def test_an_intervals_file_outside_the_user_folder_is_not_read(self):
        t = self.session()
        globals_text = harness.factory_text("globals").replace(
            "western.tuning", "../" * 40 + "dev/zero")
        t.write_user("globals", globals_text)
        t.start()
        t.window()  # a start that reads a device never opens its window
        self.assertLogHas(t, "!!! bad intervals file name in globals: " + "../" * 40 + "dev/zero !!!")
        self.assertEqual(t.close_and_wait(), 0)
        self.assertEqual(t.log_lines()[-1], harness.SHUTDOWN_LINE)

    def test_a_file_that_failed_to_load_is_kept_aside_before_the_quit_writes_it(self):
        t = self.session()
        typo = harness.factory_text("waveform1.crv").replace("vertex_1 ", "vertex_1 x", 1)
        bad_info = "board 0 120 0.5 299 0\ndelay 0\ngater maybe\n"
        t.write_user("waveform1.crv", typo)
        t.write_user("tir_info", bad_info)
        t.start()
        t.window()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        mark = t.log_mark()
        t.key("Escape", "Escape")
        t.wait_log(QUIT_STARTED, since=mark)
        self.assertEqual(t.wait_exit(), 0)
        # the user's files are kept as they were; what the quit wrote is the factory's content
        self.assertEqual(t.read_user("waveform1.crv.bad"), typo)
        self.assertEqual(t.read_user("tir_info.bad"), bad_info)
        self.assertEqual(t.read_user("waveform1.crv"), harness.factory_text("waveform1.crv"))
        self.assertLogHas(t, "!!! damaged file user/waveform1.crv kept as user/waveform1.crv.bad !!!")
        self.assertLogHas(t, "+++ restored user/waveform1.crv from the factory +++")
        self.assertLogHas(t, "+++ saved tir_info +++")

    def test_script_commands_refuse_what_would_reach_the_sound(self):
        t = self.session(audio=True)
        t.enable_tcl()
        t.start()
        t.window()
        before = t.tcl("list [gv fmd amd vv] [key mkb v] [gv no scale] [gd l] [gb {gr am}] [gfs] [gv at]")
        for script, answer in [
                # a missing number is refused, never read as 0
                ("set-delay left", "set-delay: needs a number"),
                ("set-bpm gr", "set-bpm: needs a number"),
                ("set-kern a b", "set-kern: needs a number"),
                ("set-text-color", "set-text-color: needs a number"),
                ("sv fmd", "fmd: needs a number from -20000 to 20000"),
                # what the console shows in red is the answer too
                ("catch {sv at 0} r; set r", "bad attack time"),
                ("sv fmd nan", "fmd: nan is not a number from -20000 to 20000"),
                ("sv vv inf", "vv: inf is not a number from 0 to 1"),
                ("sv amd 1e20", "amd: 1e20 is not a number from -10 to 10"),
                ("key mkb 440 118", "key: 118 is not an octave from -64 to 64"),
                ("num-octaves 125", "num-octaves: 125 is not a whole number of octaves up to 16"),
                ("load-scale mkb ../../etc/passwd", "bad scale name: ../../etc/passwd"),
                ("load-scale mkb western.tuning", "bad scale name: western.tuning")]:
            self.assertEqual(t.tcl(script), answer, script)
        self.assertEqual(t.tcl("list [gv fmd amd vv] [key mkb v] [gv no scale] [gd l] [gb {gr am}] [gfs] [gv at]"),
                         before)
        self.assertEqual(t.close_and_wait(), 0)


if __name__ == "__main__":
    harness.main()
