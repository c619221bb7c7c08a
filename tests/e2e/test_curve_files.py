"""End to end: the bpm modulators' curve files over one run of the real program under Xvfb.
Start-up must log "+++ loaded curve from: " for octave-shift.crv, dam.crv and dfm.crv in the
order the modulators are built; the exit must log "+++ saved curve into: " for them in reverse;
a hand-edited dfm.crv (loose spacing, misspelt keys, free tangents off their vertices) must be
read and written back in the normalised form; the shipped curves come back unchanged."""
import os

import harness

HAND_EDITED = ("name   hand-edited\r\n"
               "num_vertices 3\n"
               "vertex_0 0.0 0.00\n"
               "lefttangent_0 -4 4\n"
               "right_tangent_0 1e-1 0.5\n"
               "vertex_1  0.5  1.0\n"
               "left_tangent_1 0.4 1\n"
               "right_tangent_1 0.6 1\n"
               "vertex_2 1 0\n"
               "left_tangent_2 0.9 0.5\n"
               "right_tangent_2 7 7\n"
               "curve_roughness 0.0010\n"
               "colour 1.0 0.5 0.25\n"
               "shapeform 0\n")

NORMALISED = ("name hand-edited\n"
              "num_vertices 3\n"
              "vertex_0 0 0\n"
              "left_tangent_0 0 0\n"
              "right_tangent_0 0.1 0.5\n"
              "vertex_1 0.5 1\n"
              "left_tangent_1 0.4 1\n"
              "right_tangent_1 0.6 1\n"
              "vertex_2 1 0\n"
              "left_tangent_2 0.9 0.5\n"
              "right_tangent_2 1 0\n"
              "curve_roughness 0.001\n"
              "color 1 0.5 0.25\n"
              "shapeform 0\n")


NAMES = ["octave-shift.crv", "dam.crv", "dfm.crv"]


class CurveFilesTest(harness.TirrelTestCase):

    def test_modulator_curves_load_save_and_come_back_normalised(self):
        t = self.session()
        with open(t.write_user("dfm.crv", ""), "w", newline="") as f:
            f.write(HAND_EDITED)
        t.start()
        t.window()
        self.assertEqual(t.close_and_wait(), 0)

        lines = t.log_lines()
        loaded = [l for l in lines if l.startswith("+++ loaded curve from: ")]
        saved = [l for l in lines if l.startswith("+++ saved curve into: ")]
        want_loaded = ["+++ loaded curve from: %s +++" % n for n in NAMES]
        want_saved = ["+++ saved curve into: %s +++" % n for n in reversed(NAMES)]
        self.assertEqual([l for l in loaded if l in want_loaded], want_loaded)
        self.assertEqual([l for l in saved if l in want_saved], want_saved)

        with open(os.path.join(t.user_dir, "dfm.crv"), newline="") as f:
            self.assertEqual(f.read(), NORMALISED)
        for name in ("octave-shift.crv", "dam.crv"):
            self.assertEqual(t.read_user(name), harness.factory_text(name), name + " did not come back as shipped")
        self.assertEqual([n for n in os.listdir(t.user_dir) if n.endswith(".tmp") or ".tirrel-save-" in n], [],
                         "temporary files left behind")


if __name__ == "__main__":
    harness.main()
