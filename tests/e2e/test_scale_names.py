"""Only a scale file is a scale: load-scale refuses every file the factory ships that is not of the
scale kind (NAME.scale), whatever its name, and a refused name changes nothing on disk at the
quit: the user folder after a quit with every refusal on the way is the user folder after a quit
without them, file for file and byte for byte. The walk covers every file in factory/, so a file a
later version adds there is checked as well."""

import os
import re

import harness

LOADED = "+++ loaded TIR settings (settings.tcl) +++"


class ScaleNamesTest(harness.TirrelTestCase):

    def quit_and_snapshot(self, name, before_quit):
        """A fresh folder, a start, before_quit(t), a quit with ESC twice; the user folder's
        files afterwards as {name: bytes}."""
        t = self.session(audio=True, name=name)
        t.enable_tcl()
        t.start()
        t.window()
        t.wait_log(LOADED)
        before_quit(t)
        mark = t.log_mark()
        t.key("Escape", "Escape")
        t.wait_log("*** started to quit Tirrel ***", since=mark)
        self.assertEqual(t.wait_exit(), 0)
        files = {}
        for folder, _, names in os.walk(t.user_dir):
            for n in names:
                path = os.path.join(folder, n)
                with open(path, "rb") as f:
                    # a widget without a text is named by its address in a layout file, and the
                    # test channel's folder in init.tcl is the session's own
                    text = f.read().replace(t.channel_dir.encode(), b"CHANNEL")
                    files[os.path.relpath(path, t.user_dir)] = re.sub(rb"0x[0-9a-f]+", b"0x?", text)
        t.cleanup()
        return files

    def test_every_factory_file_that_is_no_scale_is_refused_and_stays_as_it_was(self):
        factory = os.path.join(harness.source_dir(), "factory")
        names = sorted(n for n in os.listdir(factory) if os.path.isfile(os.path.join(factory, n)))
        others = [n for n in names if not n.endswith(".scale")]
        self.assertGreater(len(others), 40)
        self.assertIn("microtonal_keyboard.scale", names)

        def refuse_them(t):
            scale = t.tcl("list [gv scale] [gv microtonal_keyboard.scale]")
            for n in others:
                self.assertEqual(t.tcl("load-scale mkb {%s}" % n), "bad scale name: " + n)
            # the keyboard's own scale file is one: it loads again
            self.assertEqual(t.tcl("load-scale mkb microtonal_keyboard.scale"), "scale is microtonal_keyboard.scale")
            self.assertEqual(t.tcl("list [gv scale] [gv microtonal_keyboard.scale]"), scale)

        plain = self.quit_and_snapshot("scale-names-plain", lambda t: None)
        walked = self.quit_and_snapshot("scale-names-walked", refuse_them)
        self.assertEqual(sorted(walked), sorted(plain), "no file more or less (no .bad copy, no file of a scale)")
        for n in others:
            self.assertEqual(walked.get(n), plain.get(n), n + " changed at the quit")


if __name__ == "__main__":
    harness.main()
