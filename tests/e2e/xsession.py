"""What the window tests share: an Xvfb display of their own, the game started in it with a script that dumps
its scene every few frames, and the ways a person (xdotool) and an observer (the dump, screenshots) reach it.

    with XSession("resize", binary, "1600x1200", ["--seed", "5"]) as s:
        button = s.wait_for("the menu", lambda d: ...)
        s.tap(button["rect"])

A failure prints its reason, keeps the work folder (the game's log, the dump, a screenshot) and exits 1."""
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time


def free_display():
    """A display number no X server holds (lock file or socket), tried from a random start so that tests
    running side by side do not meet."""
    start = random.randrange(100, 600)
    for n in range(start, start + 400):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return f":{n}"
    sys.exit("e2e: no free X display")


class XSession:
    def __init__(self, name, binary, screen, args, dump_every=6, dumps=4000, make_script=None):
        self.name = name
        self.work = tempfile.mkdtemp(prefix="tinsu-" + name.replace(" ", "-") + "-")
        self.dump = os.path.join(self.work, "live.json")
        self.display = free_display()
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy")
        self.env.pop("SDL_VIDEODRIVER", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.procs = []
        self._start_x(screen)
        script = os.path.join(self.work, "dumps.txt")
        with open(script, "w") as f:
            # `make_script(work folder)` gives a script of its own instead of the dumps.
            dumping = "".join(f"frames {dump_every}\ndump {self.dump}\n" for _ in range(dumps))
            f.write(make_script(self.work) if make_script else dumping)
        log = open(os.path.join(self.work, "game.log"), "w")
        try:
            self.game = subprocess.Popen([binary, "--data-dir", os.path.join(self.work, "data"), "--script",
                                          script, *args], env=self.env, stdout=log, stderr=log)
        except OSError as e:
            self.fail(f"the game did not start: {e}")
        self.procs.append(self.game)

    def _start_x(self, screen):
        x = subprocess.Popen(["Xvfb", self.display, "-screen", "0", f"{screen}x24", "-nolisten", "tcp"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(x)
        socket = f"/tmp/.X11-unix/X{self.display[1:]}"
        end = time.time() + 10
        while not os.path.exists(socket):
            if x.poll() is not None or time.time() > end:
                self.fail(f"Xvfb did not start on {self.display}")
            time.sleep(0.05)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()
        return False

    def fail(self, why):
        print(f"{self.name}: FAILED: {why}")
        if self.procs and self.procs[0].poll() is None:
            self.shot(os.path.join(self.work, "failure.png"))
        print(f"{self.name}: files kept in {self.work}")
        self.__exit__()
        sys.exit(1)

    def done(self):
        """The work folder goes once everything held."""
        shutil.rmtree(self.work, ignore_errors=True)

    def read_dump(self):
        try:
            with open(self.dump) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None

    def wait_for(self, what, predicate, timeout=20.0):
        """The first truthy value of predicate(dump) within timeout seconds."""
        end = time.time() + timeout
        while time.time() < end:
            d = self.read_dump()
            result = predicate(d) if d is not None else None
            if result:
                return result
            if self.game.poll() is not None:
                self.fail(f"the game exited ({self.game.returncode}) while waiting for {what}")
            time.sleep(0.1)
        self.fail(f"timed out waiting for {what}")

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=20).stdout

    def window(self):
        """(window id, width, height) of the game's window."""
        out = self.xdotool("search", "--sync", "--onlyvisible", "--name", "Tinsu").split()
        if not out:
            self.fail("no window named Tinsu")
        geo = dict(l.split("=") for l in self.xdotool("getwindowgeometry", "--shell", out[0]).split() if "=" in l)
        return out[0], int(geo["WIDTH"]), int(geo["HEIGHT"])

    def tap(self, rect, dump=None):
        """A click in the middle of a rect given in design units (the dump's)."""
        d = dump or self.read_dump()
        wid, w, h = self.window()
        dw, dh = d["design"]
        x, y = (rect[0] + rect[2] / 2) * w / dw, (rect[1] + rect[3] / 2) * h / dh
        self.xdotool("mousemove", "--window", wid, str(int(x)), str(int(y)), "click", "1")

    def shot(self, path):
        subprocess.run(["import", "-display", self.display, "-window", "root", path], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20)

    def colours(self, picture):
        """How many colours the picture has (a blank window has one or two)."""
        out = subprocess.run(["identify", "-format", "%k", picture], capture_output=True, text=True).stdout.strip()
        return int(out) if out.isdigit() else 0


def visible_with(d, component):
    return [n for n in d["nodes"] if n["visible"] and component in n["components"] and "rect" in n]
