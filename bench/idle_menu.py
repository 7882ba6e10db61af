#!/usr/bin/env python3
"""Idle cost at the menu of several builds side by side, in one Xvfb run (1280 x 720): CPU (all threads)
and wakeups (context switches of all threads) a second while the menu's pictures wobble, and the
write calls a second (each drawn frame writes its image request to the X server once) with the CPU each
costs. The wobbles' timing is random even from one seed (other users of the shared generator draw at
times that depend on the machine), so CPU per write is the steadier figure. Each build is
started with the same seed, so their wobbles follow the same draws; the builds run at the same time and
so meet the same machine. Rounds are medians over fresh starts.
    bench/idle_menu.py NAME=BUILD/tinsu [NAME=BUILD/tinsu ...]
env IDLE_SECONDS (30), IDLE_ROUNDS (3), IDLE_SEED (7; empty: a random seed each start), IDLE_ARGS (more
arguments for the game, e.g. "--autoplay" to measure the bot playing instead).
"""
import os
import statistics
import subprocess
import sys
import random
import tempfile
import time

from procinfo import cpu_seconds, end_xvfb, named_builds, switches, xvfb

SECONDS = float(os.environ.get("IDLE_SECONDS", 30))
ROUNDS = int(os.environ.get("IDLE_ROUNDS", 3))
SEED = os.environ.get("IDLE_SEED", "7")

builds = named_builds(sys.argv[1:], __doc__)

work = tempfile.mkdtemp(prefix="tinsu-idle-")
server, display = xvfb("1280x720", random.randint(300, 500))
results = {name: {"cpu": [], "wakeups": [], "writes": [], "per": []} for name, _ in builds}


def writes(pid):
    with open(f"/proc/{pid}/io") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("syscw:"))


try:
    for r in range(ROUNDS):
        procs = {}
        for name, path in builds:
            home = tempfile.mkdtemp(dir=work, prefix=name)
            env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", HOME=home)
            env.pop("SDL_VIDEODRIVER", None)
            cmd = [path, "--data-dir", os.path.join(home, "data")] + (["--seed", SEED] if SEED else [])
            cmd += os.environ.get("IDLE_ARGS", "").split()
            procs[name] = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
        time.sleep(3.0)
        c0 = {n: cpu_seconds(p.pid) for n, p in procs.items()}
        s0 = {n: switches(p.pid) for n, p in procs.items()}
        w0 = {n: writes(p.pid) for n, p in procs.items()}
        t0 = time.perf_counter()
        time.sleep(SECONDS)
        dt = time.perf_counter() - t0
        for n, p in procs.items():
            results[n]["cpu"].append((cpu_seconds(p.pid) - c0[n]) / dt * 100)
            results[n]["wakeups"].append((switches(p.pid) - s0[n]) / dt)
            w = writes(p.pid) - w0[n]
            results[n]["writes"].append(w / dt)
            results[n]["per"].append((results[n]["cpu"][-1] / 100 * dt) / max(w, 1) * 1e6)
            p.terminate()
        for p in procs.values():
            p.wait(timeout=10)
finally:
    end_xvfb(server)
    subprocess.run(["rm", "-rf", work])

print(f"idle menu over {SECONDS:g} s, {ROUNDS} rounds, seed {SEED or 'random'}")
print(f"{'build':<14}{'CPU % (median)':>16}{'wakeups/s':>12}{'writes/s':>10}{'µs CPU/write':>14}   CPU each round")
med = statistics.median
for name, _ in builds:
    r = results[name]
    print(f"{name:<14}{med(r['cpu']):>16.3f}{med(r['wakeups']):>12.1f}{med(r['writes']):>10.1f}{med(r['per']):>14.0f}   "
          + " ".join(f"{c:.3f}" for c in r["cpu"]))
