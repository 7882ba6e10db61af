#!/usr/bin/env python3
"""Measures the real binary: start-up time (headless, one frame, median of 10) and resident memory after
120 headless frames. Prints a JSON list of figures for print_table.py.

    bench/measure_app.py build/tinsu
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

binary = sys.argv[1]
data = tempfile.mkdtemp(prefix="tinsu-bench-")
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")


def run(args):
    start = time.perf_counter()
    proc = subprocess.Popen([binary, "--headless", "--data-dir", data, *args], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    return time.perf_counter() - start, usage.ru_maxrss / 1024.0  # ru_maxrss is in KiB on Linux


run(["--frames", "1"])  # warm the file cache
startup = statistics.median(run(["--frames", "1"])[0] * 1000 for _ in range(10))
_, rss = run(["--frames", "120", "--fixed-clock"])
print(json.dumps([
    {"name": "start-up, headless, --frames 1 (median of 10)", "value": startup, "unit": "ms", "goal": 150},
    {"name": "resident memory after 120 headless frames (peak)", "value": rss, "unit": "MiB", "goal": 40},
]))
