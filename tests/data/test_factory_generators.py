"""The factory's authored files are what their generators make: each generator in tools/ is run
into a scratch folder, and every file it writes must stand in factory/ byte for byte. A file
edited by hand, or a generator changed without its output committed, fails here. (The font and
country converters read outside data sets that are not kept here: their outputs are checked by
their own tests.)"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("TIRREL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
GENERATORS = ["make_factory_curves.py", "make_keyboard_keyboard_data.py", "make_mondrian_factory.py",
              "make_binaural_drones_files.py", "make_plugin_files.py"]


class FactoryGenerators(unittest.TestCase):
    def test_every_generated_file_is_committed_as_generated(self):
        factory = os.path.join(SOURCE, "factory")
        written = {}
        for g in GENERATORS:
            with self.subTest(generator=g):
                out = tempfile.mkdtemp(prefix="factory_gen_")
                try:
                    r = subprocess.run([sys.executable, os.path.join(SOURCE, "tools", g), out],
                                       capture_output=True, text=True, cwd=SOURCE)
                    self.assertEqual(r.returncode, 0, r.stderr)
                    names = [os.path.relpath(os.path.join(d, n), out)
                             for d, _, files in os.walk(out) for n in files]
                    self.assertTrue(names, "it writes something")
                    for n in sorted(names):
                        self.assertNotIn(n, written, "%s is also written by %s" % (n, written.get(n)))
                        written[n] = g
                        self.assertTrue(filecmp.cmp(os.path.join(out, n), os.path.join(factory, n), shallow=False),
                                        "factory/%s is not what %s makes" % (n, g))
                finally:
                    shutil.rmtree(out)


if __name__ == "__main__":
    unittest.main()
