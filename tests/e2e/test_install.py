"""The installed program: `cmake --install` of this build into a scratch prefix puts the launcher
in bin/, the program and the whole factory folder beside it. The launcher, called from an
unrelated folder, makes the working folder in the user's data folder, links its factory/ to the
installed defaults and starts the installed program there with its arguments: the first start
copies the defaults into user/ and the voice is heard; a second start keeps the user's files. The
prefix and the data folder hold blanks, quotes, a wildcard and a command substitution, which a
launcher that does not quote its paths would split or run."""

import os
import shutil
import subprocess
import tempfile

import harness

# names a careless shell script would split, glob or run (the run would leave a file "RAN")
ODD = "odd $(touch RAN) 'q' \"d\" *"


def installed_files(folder):
    """Every file under folder, as paths relative to it."""
    found = []
    for root, _, files in os.walk(folder):
        found += [os.path.relpath(os.path.join(root, f), folder) for f in files]
    return sorted(found)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def cmdline(pid):
    with open("/proc/%d/cmdline" % pid, "rb") as f:
        return [a.decode() for a in f.read().split(b"\0")[:-1]]


class InstallTest(harness.TirrelTestCase):

    @classmethod
    def setUpClass(cls):
        # the folder of the program under test is its build folder
        build = os.path.dirname(os.path.realpath(harness.tirrel_bin()))
        if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
            raise harness.HarnessError("no build folder at %s" % build)
        cls.scratch = tempfile.mkdtemp(prefix="tirrel-e2e-install-")
        cls.prefix = os.path.join(cls.scratch, ODD, "pre fix")
        done = subprocess.run(["cmake", "--install", build, "--prefix", cls.prefix],
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT)
        if done.returncode != 0:
            raise harness.HarnessError("cmake --install failed:\n%s" % done.stdout.decode())
        cls.launcher = os.path.join(cls.prefix, "bin", "tirrel")
        cls.program = os.path.join(cls.prefix, "libexec", "tirrel", "tirrel")
        cls.factory = os.path.join(cls.prefix, "share", "tirrel", "factory")

    @classmethod
    def tearDownClass(cls):
        if not os.environ.get("TIRREL_E2E_KEEP"):
            shutil.rmtree(cls.scratch, ignore_errors=True)

    def launched(self, t, data_home=None, args=(), unset=(), cwd=None, launcher=None):
        """Starts the installed launcher (or another) in session t from a folder of its own (or
        cwd) with XDG_DATA_HOME set to data_home (None: left unset); t's log and user folder
        become the working folder's. Returns the working folder the program should run in."""
        elsewhere = cwd or t.path("else where")
        os.makedirs(elsewhere, exist_ok=True)
        env = {} if data_home is None else {"XDG_DATA_HOME": data_home}
        work = os.path.join(data_home if data_home and data_home.startswith("/")
                            else os.path.join(t.home, ".local", "share"), "tirrel")
        t.log_path = os.path.join(work, harness.LOG_NAME)
        t.user_dir = os.path.join(work, "user")
        t.start(extra_env=env, unset=tuple(unset) + (() if data_home is not None else
                                                     ("XDG_DATA_HOME",)),
                command=[launcher or self.launcher] + list(args), cwd=elsewhere)
        return work

    def assertNothingRan(self, t):
        for root, dirs, files in os.walk(t.workdir):
            self.assertNotIn("RAN", files + dirs, "a path was run as a command in %s" % root)

    def test_install_holds_the_launcher_the_program_and_the_whole_factory(self):
        self.assertTrue(os.access(self.launcher, os.X_OK))
        self.assertTrue(os.access(self.program, os.X_OK))
        self.assertEqual(read_bytes(self.program), read_bytes(harness.tirrel_bin()))
        shipped = os.path.join(harness.source_dir(), "factory")
        names = installed_files(shipped)
        self.assertIn("setup-user-dir.tcl", names)
        self.assertIn(os.path.join("country", "index"), names)
        self.assertEqual(installed_files(self.factory), names)
        for name in names:
            self.assertEqual(read_bytes(os.path.join(self.factory, name)),
                             read_bytes(os.path.join(shipped, name)), name)

    def test_from_another_folder_it_plays_in_the_data_folder_and_keeps_user_files(self):
        t = self.session(audio=True)
        data = t.path("da ta", ODD)
        work = self.launched(t, data, args=["one arg", "--two", "$(touch RAN)"])
        t.window()
        real_work = os.path.realpath(work)
        copied = len(installed_files(self.factory)) - 1  # all but the set-up script
        t.wait_log("+++ copied %d shipped files into %s/user/ +++" % (copied, real_work))
        # the installed program, not the build's, in the working folder, with the arguments
        self.assertEqual(os.path.realpath("/proc/%d/exe" % t.pid), os.path.realpath(self.program))
        self.assertEqual(os.path.realpath("/proc/%d/cwd" % t.pid), real_work)
        self.assertEqual(cmdline(t.pid)[1:], ["one arg", "--two", "$(touch RAN)"])
        self.assertEqual(os.readlink(os.path.join(work, "factory")), os.path.realpath(self.factory))
        self.assertEqual(os.listdir(t.path("else where")), [], "the calling folder is left alone")
        for name in ("init.tcl", "settings.tcl", os.path.join("country", "Italy")):
            self.assertEqual(t.read_user(name), harness.factory_text(name), name)

        t.wait_log("+++ | Tirrel 27a  is now streaming audio +++")
        t.focus()
        t.mousemove(300, 600 - 1 - (120 + 150))  # on the board, half way up
        heard = t.heard("voice", 1.0, lead=0.5)
        self.assertGreater(harness.rms(heard), 0.01, "the installed copy sounds")
        self.assertEqual(t.close_and_wait(), 0)

        # the user's edits and own files survive the next start, which copies nothing
        own_init = t.read_user("init.tcl") + "# my own line\n"
        t.write_user("init.tcl", own_init)
        t.write_user("mine.txt", "mine\n")
        self.launched(t, data)
        t.window()
        t.wait_log("+++ loaded TIR settings (settings.tcl) +++")
        self.assertEqual(t.close_and_wait(), 0)
        self.assertFalse([l for l in t.log_lines() if l.startswith("+++ copied ")])
        self.assertEqual(t.read_user("init.tcl"), own_init)
        self.assertEqual(t.read_user("mine.txt"), "mine\n")
        self.assertNothingRan(t)

    def test_the_working_folder_follows_the_data_folder_rules(self):
        # (label, XDG_DATA_HOME or None for unset, where the working folder lands under HOME or
        # the scratch folder); without a display the program prepares user/ and then ends
        cases = [
            ("set", "DATA", "DATA"),
            ("unset", None, "HOME"),
            ("empty", "", "HOME"),
            ("relative", "rel/data", "HOME"),
        ]
        for label, given, where in cases:
            with self.subTest(label):
                t = self.session(display=False, name="data-" + label)
                data = t.path("data " + ODD) if given == "DATA" else given
                work = self.launched(t, data)
                t.wait_exit()
                expected = (os.path.join(data, "tirrel") if where == "DATA" else
                            os.path.join(t.home, ".local", "share", "tirrel"))
                self.assertEqual(work, expected)
                self.assertEqual(os.stat(work).st_mode & 0o777, 0o700)
                self.assertLogHas(t, "!!! started Tirrel !!!")
                self.assertTrue(os.path.isfile(os.path.join(t.user_dir, "init.tcl")))
                self.assertEqual(os.listdir(t.path("else where")), [])
                self.assertNothingRan(t)

    def test_no_home_and_no_data_folder_is_refused(self):
        t = self.session(display=False)
        self.launched(t, None, unset=("HOME",))
        self.assertEqual(t.wait_exit(), 1)
        self.assertIn("tirrel: HOME is not set to a folder, nor XDG_DATA_HOME", t.stderr())
        self.assertEqual(os.listdir(t.path("else where")), [])

    def test_another_install_reaches_an_existing_working_folder(self):
        # an installed tree moved elsewhere still starts, and a working folder made by the first
        # install follows the second: its link is set anew, a default only the second ships is
        # copied into user/, and what the user changed stays
        other = os.path.join(self.scratch, "other " + ODD)
        shutil.rmtree(other, ignore_errors=True)
        shutil.copytree(self.prefix, other, symlinks=True)
        with open(os.path.join(other, "share", "tirrel", "factory", "newer.scale"), "w") as f:
            f.write("num_notes 2\nnotes 1 2\n")
        t = self.session(display=False)
        data = t.path("data")
        work = self.launched(t, data)
        t.wait_exit()
        t.write_user("init.tcl", "# mine\n")

        self.launched(t, data, launcher=os.path.join(other, "bin", "tirrel"))
        t.wait_exit()
        self.assertEqual(os.readlink(os.path.join(work, "factory")),
                         os.path.realpath(os.path.join(other, "share", "tirrel", "factory")))
        self.assertLogHas(t, "+++ copied 1 shipped files into %s/user/ +++" % os.path.realpath(work))
        self.assertEqual(t.read_user("newer.scale"), "num_notes 2\nnotes 1 2\n")
        self.assertEqual(t.read_user("init.tcl"), "# mine\n")

        # a link to an install that is gone is replaced as well
        shutil.rmtree(other)
        self.launched(t, data)
        t.wait_exit()
        self.assertEqual(os.readlink(os.path.join(work, "factory")), os.path.realpath(self.factory))
        self.assertNothingRan(t)

    def test_an_install_without_its_defaults_says_so(self):
        broken = os.path.join(self.scratch, "broken " + ODD)
        shutil.rmtree(broken, ignore_errors=True)
        shutil.copytree(self.prefix, broken, symlinks=True, ignore=shutil.ignore_patterns("share"))
        t = self.session(display=False)
        self.launched(t, t.path("data"), cwd=t.home, launcher=os.path.join(broken, "bin", "tirrel"))
        self.assertEqual(t.wait_exit(), 1)
        self.assertIn("tirrel: the shipped defaults are missing: ", t.stderr())
        self.assertFalse(os.path.exists(t.path("data")))

    def test_a_factory_folder_of_its_own_is_left_alone(self):
        t = self.session(display=False)
        data = t.path("data")
        own = os.path.join(data, "tirrel", "factory")
        os.makedirs(own)
        with open(os.path.join(own, "kept.txt"), "w") as f:
            f.write("kept\n")
        self.launched(t, data)
        self.assertEqual(t.wait_exit(), 1)
        self.assertIn("is not a link to the shipped defaults; move it away", t.stderr())
        self.assertEqual(os.listdir(own), ["kept.txt"])
        self.assertFalse(os.path.exists(t.log_path), "the program did not start")


if __name__ == "__main__":
    harness.main()
