#!/usr/bin/env python3
"""Measures the real binary in an Xvfb window, like a person starting the game:
  - start-up until the first frame of the main menu is drawn (median of 5);
  - resident memory at the main menu, and during a 4 x 5 board (the autoplay bot plays up to one);
  - CPU used while idle at the main menu for 10 s.
Prints a JSON list of figures for print_table.py.   bench/measure_window.py build/tinsu
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

from procinfo import cpu_seconds, end_xvfb, status, xvfb

binary = os.path.abspath(sys.argv[1])
work = tempfile.mkdtemp(prefix="tinsu-window-")
server, display = xvfb("1280x720", first=150)
env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", TINSU_TRACE_STARTUP="1")
env.pop("SDL_VIDEODRIVER", None)


def rss_mib(pid):
    return status(pid, "VmRSS")


def start(args=()):
    t0 = time.perf_counter()
    p = subprocess.Popen([binary, "--data-dir", os.path.join(work, "data"), *args], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    for line in p.stderr:
        if "first frame drawn" in line:
            return p, (time.perf_counter() - t0) * 1000
    return p, float("nan")


def stop(p):
    p.terminate()
    try:
        p.wait(timeout=5)
    except subprocess.TimeoutExpired:
        p.kill()


figures = []
try:
    times = []
    for _ in range(5):
        p, ms = start()
        times.append(ms)
        stop(p)
    figures.append({"name": "window: start-up to the first drawn menu frame (median of 5)",
                    "value": statistics.median(times), "unit": "ms", "goal": 80})

    p, _ = start()
    time.sleep(3.0)  # the menu's buttons have popped in; nothing moves any more
    figures.append({"name": "window: resident memory at the main menu", "value": rss_mib(p.pid), "unit": "MiB",
                    "goal": 30})
    c0, t0 = cpu_seconds(p.pid), time.perf_counter()
    time.sleep(10.0)
    idle = (cpu_seconds(p.pid) - c0) / (time.perf_counter() - t0) * 100
    figures.append({"name": "window: CPU idle at the main menu over 10 s", "value": idle, "unit": "% core",
                    "goal": 1})
    stop(p)

    dump = os.path.join(work, "live.json")
    script = os.path.join(work, "dumps.txt")
    with open(script, "w") as f:
        f.write("".join(f"frames 10\ndump {dump}\n" for _ in range(3000)))
    p, _ = start(["--autoplay", "--seed", "3", "--script", script])
    peak = 0.0
    end = time.time() + 240
    while time.time() < end and p.poll() is None:
        time.sleep(0.3)
        try:
            with open(dump) as f:
                d = json.load(f)
        except (OSError, ValueError):
            continue
        cards = [n for n in d["nodes"] if n["visible"] and "PicListItem" in n["components"]]
        if len(cards) == 20:
            time.sleep(2.0)
            peak = max(peak, rss_mib(p.pid))
            break
    stop(p)
    figures.append({"name": "window: resident memory during a 4 x 5 board", "value": peak, "unit": "MiB",
                    "goal": 40})
finally:
    end_xvfb(server)
print(json.dumps(figures))
