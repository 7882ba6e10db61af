#!/usr/bin/env python3
"""Instructions per frame while the autoplay bot plays, counted by callgrind (repeatable on a noisy
machine): the game runs headless on the virtual clock to frame FROM and, separately, to frame TO; the
difference is the cost of frames [FROM, TO). Several builds are counted side by side, with the functions
whose own cost changed most between the first build and each other one.
    bench/callgrind_autoplay.py FROM TO NAME=BUILD/tinsu [NAME=BUILD/tinsu ...]
env AUTOPLAY_SEED (3), AUTOPLAY_WINDOW (1280x720), CALLGRIND_TOP (12: functions listed per build).
"""
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from procinfo import named_builds

if len(sys.argv) < 4:
    sys.exit(__doc__)
first, last = int(sys.argv[1]), int(sys.argv[2])
if last <= first:
    sys.exit("TO must come after FROM")
builds = named_builds(sys.argv[3:], __doc__)
SEED = os.environ.get("AUTOPLAY_SEED", "3")
WINDOW = os.environ.get("AUTOPLAY_WINDOW", "1280x720")
TOP = int(os.environ.get("CALLGRIND_TOP", 12))
work = tempfile.mkdtemp(prefix="tinsu-cg-")


def run(job):
    name, path, frames = job
    out = os.path.join(work, f"{name}-{frames}.out")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", HOME=os.path.join(work, f"home-{name}-{frames}"))
    cmd = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", path, "--headless", "--fixed-clock",
           "--frames", str(frames), "--autoplay", "--seed", SEED, "--window", WINDOW,
           "--data-dir", os.path.join(work, f"data-{name}-{frames}")]
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, check=True)
    return out


def own_costs(out):
    """Total and each function's own instructions in one callgrind file."""
    text = subprocess.run(["callgrind_annotate", "--threshold=100", out], capture_output=True, text=True,
                          check=True).stdout
    total, costs = 0, {}
    for line in text.splitlines():
        m = re.match(r"\s*([\d,]+)\s+\([^)]*\)\s+(.*)", line)
        if not m:
            continue
        value, what = int(m.group(1).replace(",", "")), m.group(2)
        if "PROGRAM TOTALS" in what:
            total = value
            continue
        # the function, without its file ("???:" or "path/file.c:") and object
        what = re.sub(r"^(\?\?\?|[\w./+-]+\.\w+):", "", what.split(" [")[0])
        costs[what] = costs.get(what, 0) + value
    return total, costs


jobs = [(name, path, n) for name, path in builds for n in (first, last)]
with ThreadPoolExecutor(max_workers=4) as pool:
    outs = list(pool.map(run, jobs))
frames = last - first
results = {}
for i, (name, _) in enumerate(builds):
    (t0, c0), (t1, c1) = own_costs(outs[2 * i]), own_costs(outs[2 * i + 1])
    results[name] = ((t1 - t0) / frames, {k: (c1.get(k, 0) - c0.get(k, 0)) / frames for k in set(c0) | set(c1)})
subprocess.run(["rm", "-rf", work])

base_name = builds[0][0]
base_total, base = results[base_name]
print(f"callgrind, autoplay seed {SEED}, {WINDOW}, frames {first}-{last}: instructions per frame")
for name, _ in builds:
    total, costs = results[name]
    print(f"{name:<12}{total:>14,.0f}{'' if name == base_name else f'   {total / base_total:.3f} x {base_name}'}")
for name, _ in builds[1:]:
    _, costs = results[name]
    changes = sorted(((costs.get(k, 0) - base.get(k, 0), k) for k in set(costs) | set(base)),
                     key=lambda c: -abs(c[0]))
    print(f"\nlargest changes, {name} against {base_name} (instructions per frame):")
    for delta, what in changes[:TOP]:
        print(f"{delta:>+12,.0f}  {base.get(what, 0):>10,.0f} -> {costs.get(what, 0):>10,.0f}  {what[:90]}")
