#!/usr/bin/env python3
"""Where the memory at the idle menu goes, library by library, for one or more builds side by side.
    bench/library_rss.py NAME=BUILD/tinsu [NAME=BUILD/tinsu ...] FIRSTFRAME
Starts each build interleaved in one Xvfb (1280 x 720) through bench/firstframe, ROUNDS times
(LIBRARY_ROUNDS, default 5; LIBRARY_GAME_ARGS adds options to every game); 3 s (LIBRARY_WAIT) after the start reads VmRSS and PSS, and the Rss of every mapped file
from /proc/PID/smaps. Prints medians: first drawn frame, VmRSS, PSS, the number of shared libraries
mapped, and the libraries' Rss (the largest first, with every library one build maps and another does not).
"""
import collections
import os
import statistics
import subprocess
import sys
import tempfile
import time

import procinfo

builds = [a.split("=", 1) for a in sys.argv[1:-1]]
firstframe = os.path.abspath(sys.argv[-1])
ROUNDS = int(os.environ.get("LIBRARY_ROUNDS", 5))
WAIT = float(os.environ.get("LIBRARY_WAIT", 3))  # seconds after the start
GAME_ARGS = os.environ.get("LIBRARY_GAME_ARGS", "").split()  # such as "--server-url http://127.0.0.1:8080/"
work = tempfile.mkdtemp(prefix="tinsu-libs-")


def smaps(pid):
    """(VmRSS MiB, PSS MiB, {library: Rss KiB})"""
    libs = collections.Counter()
    name = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            first = line.split(None, 1)[0]
            if "-" in first and not first.endswith(":"):
                parts = line.split()
                name = os.path.basename(parts[5]) if len(parts) > 5 and ".so" in parts[5] else None
            elif first == "Rss:" and name:
                libs[name] += int(line.split()[1])
    return procinfo.status(pid, "VmRSS"), procinfo.pss(pid), libs


server, display = procinfo.xvfb("1280x720", first=600)
results = {name: {"first": [], "rss": [], "pss": [], "count": [], "libs": collections.defaultdict(list)}
           for name, _ in builds}
try:
    for _ in range(ROUNDS):
        for name, binary in builds:
            home = tempfile.mkdtemp(dir=work)
            env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", HOME=home)
            env.pop("SDL_VIDEODRIVER", None)
            p = subprocess.Popen([firstframe, binary, "--data-dir", home] + GAME_ARGS, env=env, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, text=True)
            out = p.stdout.readline().split()
            p.wait()
            pid, ms = int(out[0]), float(out[1])
            time.sleep(WAIT)
            rss, pss, libs = smaps(pid)
            os.kill(pid, 15)
            r = results[name]
            r["first"].append(ms)
            r["rss"].append(rss)
            r["pss"].append(pss)
            r["count"].append(len(libs))
            for lib in set(libs) | set(r["libs"]):
                r["libs"][lib].append(libs.get(lib, 0))
            time.sleep(0.3)
finally:
    server.terminate()

med = statistics.median
names = [n for n, _ in builds]
print("figure".ljust(34) + "".join(n.rjust(14) for n in names))
for key, label, unit in (("first", "first drawn frame", "ms"), ("rss", "VmRSS at the menu", "MiB"),
                         ("pss", "PSS at the menu", "MiB"), ("count", "shared libraries mapped", "")):
    print(f"{label} {unit}".ljust(34) + "".join(f"{med(results[n][key]):14.2f}" for n in names))
every = set().union(*(results[n]["libs"] for n in names))
rows = sorted(every, key=lambda l: -max(med(results[n]["libs"].get(l, [0])) for n in names))
print("\nRss of each library, KiB")
for lib in rows:
    values = [med(results[n]["libs"].get(lib, [0])) for n in names]
    if max(values) >= 64 or len(set(v > 0 for v in values)) > 1:
        print(lib[:34].ljust(34) + "".join(f"{v:14.0f}" for v in values))
