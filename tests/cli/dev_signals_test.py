"""./dev's steps end with ./dev: a SIGHUP, SIGINT or SIGTERM sent to ./dev alone ends
every process of the running step, and ./dev ends by that signal; otherwise its output
and exit status are its steps'. ./dev check runs on stand-ins for cmake and ctest, with
every Debian package taken as installed.
    dev_signals_test.py DEV
"""

import contextlib
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

DEV = sys.argv.pop(1)

# What ./dev check starts, by DEV_TEST_STEP: a step that fails, one that passes with
# ./dev's input echoed, or one that hangs in a grandchild until signalled.
STAND_INS = {
    "dpkg-query": "printf 'install ok installed'\n",
    "cmake": """
case "$DEV_TEST_STEP" in
    fail) echo "cmake $*"; exit 3 ;;
    pass) echo "cmake $*" ;;
    hang) echo $$ >"$DEV_TEST_STATE/step.new" && mv "$DEV_TEST_STATE/step.new" "$DEV_TEST_STATE/step"
          sh -c 'echo $$ >"$DEV_TEST_STATE/grandchild.new" &&
                 mv "$DEV_TEST_STATE/grandchild.new" "$DEV_TEST_STATE/grandchild" && exec sleep 600' ;;
esac
""",
    "ctest": 'read -r line; echo "ctest $* read $line"\n',
}


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def end_if_left(pid, state):
    """Kills the stand-in's process pid if it is still there, and still the test's own:
    its number may have gone to another process since."""
    try:
        with open(f"/proc/{pid}/environ", "rb") as environ:
            ours = f"DEV_TEST_STATE={state}".encode() in environ.read().split(b"\0")
    except OSError:
        return
    if ours and alive(pid):
        os.kill(pid, signal.SIGKILL)


class DevSignals(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.addCleanup(self.work.cleanup)
        bin_dir = os.path.join(self.work.name, "bin")
        os.mkdir(bin_dir)
        for name, body in STAND_INS.items():
            path = os.path.join(bin_dir, name)
            with open(path, "w") as script:
                script.write("#!/bin/sh\n" + body)
            os.chmod(path, 0o755)
        self.env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"],
                        DEV_TEST_STATE=self.work.name)

    def start(self, step):
        return subprocess.Popen([DEV, "check"], env=dict(self.env, DEV_TEST_STEP=step),
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)

    def pid_of(self, name):
        path = os.path.join(self.work.name, name)
        for _ in range(200):
            if os.path.exists(path):
                with open(path) as file:
                    return int(file.read())
            time.sleep(0.05)
        self.fail(f"the step never started its {name}")

    def test_a_signal_to_dev_ends_the_step_and_dev(self):
        for sig in (signal.SIGHUP, signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=sig.name):
                for name in ("step", "grandchild"):
                    with contextlib.suppress(FileNotFoundError):
                        os.remove(os.path.join(self.work.name, name))
                dev = self.start("hang")
                step, grandchild = self.pid_of("step"), self.pid_of("grandchild")
                # A ./dev that leaves them running leaves them to no one else.
                for pid in (step, grandchild):
                    self.addCleanup(end_if_left, pid, self.work.name)
                dev.send_signal(sig)
                dev.wait(timeout=20)
                for pipe in (dev.stdin, dev.stdout, dev.stderr):
                    pipe.close()
                self.assertEqual(dev.returncode, -sig)
                for _ in range(100):
                    if not alive(step) and not alive(grandchild):
                        break
                    time.sleep(0.05)
                self.assertFalse(alive(step), "the step outlived ./dev")
                self.assertFalse(alive(grandchild), "the step's child outlived ./dev")

    def test_a_failing_step_gives_dev_its_status(self):
        dev = self.start("fail")
        out, err = dev.communicate(timeout=20)
        self.assertEqual((dev.returncode, out, err), (3, "", ""))

    def test_the_steps_keep_devs_input_and_output(self):
        dev = self.start("pass")
        out, err = dev.communicate("typed\n", timeout=20)
        self.assertEqual((dev.returncode, err), (0, ""))
        jobs = len(os.sched_getaffinity(0))
        self.assertEqual(out, f"cmake --build --preset test\nctest --preset check -j {jobs} read typed\n")


if __name__ == "__main__":
    unittest.main()
