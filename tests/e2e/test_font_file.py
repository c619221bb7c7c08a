"""The screen font's file survives the program untouched: two runs in a row, each loading
user/qor.fnt at start-up and quitting with two ESC presses, give back the shipped file byte for byte."""

import os

import harness


class FontFileTest(harness.TirrelTestCase):

    def run_once(self, seed=None):
        t = self.session()
        if seed is not None:
            t.write_user("qor.fnt", seed)
        t.start()
        t.window()
        t.wait_log("+++ setup video mode 800 600 24 +++")
        t.key("Escape", "Escape")  # quit the ordinary way: two ESC presses on the instrument
        self.assertEqual(t.wait_exit(), 0)
        self.assertLogHas(t, "!!! Quitting SOON !!!")
        self.assertLogHas(t, "--- destroyed font ---")
        with open(os.path.join(t.user_dir, "qor.fnt"), "rb") as f:
            return f.read()

    def test_two_runs_leave_the_font_file_byte_identical(self):
        with open(os.path.join(harness.source_dir(), "factory", "qor.fnt"), "rb") as f:
            shipped = f.read()
        first = self.run_once()
        self.assertEqual(first, shipped, "the first run rewrote the shipped font")
        second = self.run_once(seed=first)
        self.assertEqual(second, first, "the second run changed the font file")


if __name__ == "__main__":
    harness.main()
