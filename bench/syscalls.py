#!/usr/bin/env python3
"""System calls a second of several builds side by side, in one Xvfb run (1280 x 720): each build is started
with the same seed and, after a warm-up, counted under `strace -c -f` (all threads), so the figures show
what a frame costs the kernel: reads of the X connection (recvmsg), waits (poll, clock_nanosleep), image
writes (writev), threads made (clone3). Counted apart from the CPU figures, since strace slows the game.
    bench/syscalls.py NAME=BUILD/tinsu [NAME=BUILD/tinsu ...]
env SYSCALL_SECONDS (10), SYSCALL_WARM (seconds before counting, 30), SYSCALL_SEED (3),
SYSCALL_ARGS (more arguments for the game, e.g. "--autoplay" for the bot's boards).
"""
import os
import random
import re
import subprocess
import sys
import tempfile
import time

from procinfo import end_xvfb, named_builds, xvfb

SECONDS = float(os.environ.get("SYSCALL_SECONDS", 10))
WARM = float(os.environ.get("SYSCALL_WARM", 30))
SEED = os.environ.get("SYSCALL_SEED", "3")
SHOWN = ["recvmsg", "poll", "writev", "clock_nanosleep", "futex", "clone3"]

builds = named_builds(sys.argv[1:], __doc__)

work = tempfile.mkdtemp(prefix="tinsu-syscalls-")
server, display = xvfb("1280x720", random.randint(300, 500))
counts = {}
try:
    procs = {}
    for name, path in builds:
        home = tempfile.mkdtemp(dir=work, prefix=name)
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", HOME=home)
        env.pop("SDL_VIDEODRIVER", None)
        cmd = [path, "--data-dir", os.path.join(home, "data"), "--seed", SEED]
        cmd += os.environ.get("SYSCALL_ARGS", "").split()
        procs[name] = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
    time.sleep(WARM)
    tracers = {}
    for name, p in procs.items():
        out = os.path.join(work, name + ".strace")
        tracers[name] = (subprocess.Popen(["strace", "-c", "-f", "-p", str(p.pid), "-o", out],
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL), out)
    time.sleep(SECONDS)
    for name, (t, out) in tracers.items():
        t.terminate()
        t.wait(timeout=10)
        calls = {}
        with open(out) as f:
            for line in f:
                m = re.match(r"\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)\s+(?:\d+\s+)?(\w+)$", line)
                if m and m.group(2) != "total":
                    calls[m.group(2)] = int(m.group(1))
        counts[name] = calls
    for p in procs.values():
        p.terminate()
        p.wait(timeout=10)
finally:
    end_xvfb(server)
    subprocess.run(["rm", "-rf", work])

print(f"system calls a second over {SECONDS:g} s after {WARM:g} s, seed {SEED}, args: "
      f"{os.environ.get('SYSCALL_ARGS', '') or '(the menu)'}")
print(f"{'build':<14}" + "".join(f"{s:>17}" for s in SHOWN + ["all"]))
for name, _ in builds:
    c = counts.get(name, {})
    row = [c.get(s, 0) / SECONDS for s in SHOWN] + [sum(c.values()) / SECONDS]
    print(f"{name:<14}" + "".join(f"{v:>17.1f}" for v in row))
