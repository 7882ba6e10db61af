#!/usr/bin/env python3
"""Tinsu's start-up phase by phase beside lmemory, in one Xvfb run (1280 x 720): each build and lmemory are
started in turn (interleaved rounds, as bench/compare_lmemory.py does) through firstframe, which polls the
window's pixels for the first drawn frame and gives the game its clock (FIRSTFRAME_TRACE), so that the
game's start-up trace (TINSU_TRACE_STARTUP: main, SDL started, window open, first scene built, first frame
painted and drawn ...) counts from the moment the process was started. Prints the median of each phase per
build, and the polled first frame with its ratio to lmemory's.
    bench/startup_phases.py build-bench/firstframe NAME=BUILD/tinsu [NAME=BUILD/tinsu ...]
Env: PHASE_ROUNDS (9).
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from procinfo import end_xvfb, xvfb

firstframe = os.path.abspath(sys.argv[1])
builds = dict(a.split("=", 1) for a in sys.argv[2:])
lmemory = shutil.which("lmemory") or "/usr/games/lmemory"
ROUNDS = int(os.environ.get("PHASE_ROUNDS", 9))
POLLED = "first drawn frame (polled)"
work = tempfile.mkdtemp(prefix="tinsu-phases-")


def gone(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split()[2] == "Z"
    except OSError:
        return True


def run(display, cmd):
    """Starts cmd through firstframe; returns {phase: ms} once its first frame is drawn, then stops it."""
    home = tempfile.mkdtemp(dir=work)
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", HOME=home, FIRSTFRAME_TRACE="1")
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("WAYLAND_DISPLAY", None)
    with open(os.path.join(home, "stderr"), "w+") as err:
        p = subprocess.Popen([firstframe, *cmd(home)], env=env, stdout=subprocess.PIPE, stderr=err, text=True)
        out = p.stdout.readline().split()
        p.wait()
        if len(out) < 2:
            sys.exit("startup_phases: no first frame from " + " ".join(cmd(home)))
        pid = int(out[0])
        time.sleep(0.5)  # the trace's last lines are written
        try:
            os.kill(pid, 15)
        except ProcessLookupError:
            pass
        for _ in range(50):
            if gone(pid):
                break
            time.sleep(0.05)
        else:
            os.kill(pid, 9)
        err.seek(0)
        phases = {}
        for line in err:
            m = re.search(r"startup ([+-][\d.]+) ms: (.*)", line)
            if m:
                phases[m.group(2)] = float(m.group(1))
    phases[POLLED] = float(out[1])
    return phases


games = {name: (lambda b: lambda home: [os.path.abspath(b), "--data-dir", os.path.join(home, "data")])(b)
         for name, b in builds.items()}
games["lmemory"] = lambda home: [lmemory]
seen = {g: {} for g in games}
server, display = xvfb("1280x720")
try:
    for _ in range(ROUNDS):
        for g, cmd in games.items():
            for phase, ms in run(display, cmd).items():
                seen[g].setdefault(phase, []).append(ms)
finally:
    end_xvfb(server)
    shutil.rmtree(work, ignore_errors=True)

base = statistics.median(seen["lmemory"][POLLED])
for g, phases in seen.items():
    print(g)
    for phase, values in phases.items():
        ratio = f"   ratio to lmemory {statistics.median(values) / base:.2f}" if phase == POLLED else ""
        print(f"  {statistics.median(values):7.2f} ms  {phase}{ratio}")
