"""The window while the program runs: resizing it sets the video mode again at the new size and
the viewport follows; the program keeps running until the window is closed."""

import harness


class WindowTest(harness.TirrelTestCase):

    def test_resize_sets_the_video_mode_at_the_new_size(self):
        t = self.session()
        t.start()
        win = t.window()
        t.wait_log("+++ setup video mode 800 600 24 +++")
        for width, height in [(900, 650), (640, 480)]:
            mark = t.log_mark()
            t.xdotool("windowsize", win, width, height)
            t.wait_log("+++ setup video mode %d %d 24 +++" % (width, height), since=mark)
            self.assertEqual(t.geometry()[2:], (width, height))
        self.assertTrue(t.running())
        self.assertEqual(t.close_and_wait(), 0)
        self.assertIn("--- destroyed viewport: 640 x 480 ---", t.log_lines())


if __name__ == "__main__":
    harness.main()
