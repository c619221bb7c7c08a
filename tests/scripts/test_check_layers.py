"""The layer check over small trees of its own: a clean tree passes, and each way of reaching past
a layer is reported with the file and line."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("TIRREL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(SOURCE, "scripts", "check_layers.py")


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="check_layers_")
        shutil.copy(os.path.join(SOURCE, "layers.txt"), self.root)
        self.write("base/log.h", "#pragma once\n#include <string>\n")
        self.write("sound/play.cpp", '#include "sound/play.h"\n#include "base/log.h"\n#include <cmath>\n')
        self.write("frame/tcl_interp.cpp", '#include <tcl.h>\n#include "control/command.h"\n')
        self.write("tests/unit/test_x.cpp", '#include "frame/console.h"\n#include <gtest/gtest.h>\n')

    def tearDown(self):
        shutil.rmtree(self.root)

    def write(self, name, text):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def run_check(self):
        r = subprocess.run([sys.executable, CHECK, "--root", self.root], capture_output=True, text=True)
        return r.returncode, r.stdout

    def assert_each_reported(self, cases):
        """Each (file, text, fault): the file alone in the clean tree makes the check report the fault."""
        for name, text, fault in cases:
            with self.subTest(name=name):
                self.write(name, text)
                code, out = self.run_check()
                self.assertEqual(code, 1)
                self.assertIn(fault, out.splitlines())
                os.remove(os.path.join(self.root, name))

    def test_a_clean_tree_passes(self):
        self.assertEqual(self.run_check(), (0, ""))

    def test_each_reach_past_a_layer_is_reported(self):
        cases = [
            ("sound/solver.cpp", '#include <cmath>\n#include "frame/console.h"\n',
             'sound/solver.cpp:2: includes "frame/console.h": sound does not build on frame'),
            ("widgets/ui.cpp", '#include "keyboard/tir.h"\n',
             'widgets/ui.cpp:1: includes "keyboard/tir.h": widgets does not build on keyboard'),
            ("sound/fader.cpp", "#include <SDL/SDL.h>\n", "sound/fader.cpp:1: includes <SDL/SDL.h>: sound does not use sdl"),
            ("keyboard/tir.cpp", "  #  include <tcl.h>\n", "keyboard/tir.cpp:1: includes <tcl.h>: keyboard does not use tcl"),
            ("widgets/font.cpp", '#include "../frame/globals.h"\n',
             'widgets/font.cpp:1: includes "../frame/globals.h": a path out of the folder reaches around the layers'),
            ("base/paths.cpp", '#include "tests/unit/test_files.h"\n',
             'base/paths.cpp:1: includes "tests/unit/test_files.h": a layer includes nothing of tests/'),
            ("drones/drone.cpp", "int x;\n", "drones/drone.cpp: code in drones/, which is no layer of layers.txt"),
        ]
        self.assert_each_reported(cases)

    def test_above_the_stage_only_the_globals_name_a_concrete_instrument(self):
        cases = [
            ("frame/ui_list.cpp", '#include "keyboard/tir.h"\n',
             'frame/ui_list.cpp:1: includes "keyboard/tir.h": only frame/globals.cpp knows the concrete instruments'),
            ("frame/main_loop.cpp", "void f() {\n  tir* k = microtonal_keyboard_instrument;\n}\n",
             "frame/main_loop.cpp:2: names the instrument tir: only frame/globals.cpp knows the concrete instruments"),
            ("control/set_var.cpp", "int x = keyboard_keyboard_instrument->y;\n",
             "control/set_var.cpp:1: names the instrument keyboard_keyboard_instrument: only frame/globals.cpp "
             "knows the concrete instruments"),
        ]
        self.assert_each_reported(cases)
        # the composition root may; texts and comments may name anything; the instruments' own
        # layers and the stage may
        self.write("frame/globals.cpp", '#include "keyboard/tir.h"\ntir* mkb = microtonal_keyboard_instrument;\n')
        self.write("frame/tcl_interp.cpp", '// the tir commands\nconst char* s = "+++ added tir commands +++";\n'
                   "/* mondrian\n tir */ int n;\n")
        self.write("keyboard/tir.cpp", '#include "keyboard/tir.h"\ntir* microtonal_keyboard_instrument;\n')
        self.write("stage/stage.cpp", "int tirrel_mondrians;\n")
        self.assertEqual(self.run_check(), (0, ""))

    def test_what_a_layer_builds_on_and_its_packages_are_allowed(self):
        self.write("keyboard/tir.cpp", '#include "keyboard/tir.h"\n#include "editors/curve_editor.h"\n'
                   '#include "sound/play.h"\n#include "widgets/ui.h"\n#include "base/input.h"\n#include <GL/gl.h>\n')
        self.write("widgets/ui.cpp", '#include "ui.h"\n#include <SDL/SDL_keysym.h>\n')
        self.assertEqual(self.run_check(), (0, ""))

    def test_a_table_that_builds_on_a_layer_above_is_refused(self):
        with open(os.path.join(self.root, "layers.txt")) as f:
            table = f.read().replace("\nsound          base ", "\nsound          base frame ")
        with open(os.path.join(self.root, "layers.txt"), "w") as f:
            f.write(table)
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("sound builds on frame, which is not a layer listed before it", out)


if __name__ == "__main__":
    unittest.main()
