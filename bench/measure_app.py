#!/usr/bin/env python3
"""Measures the real binary: start-up time (headless, one frame, median of 10) and resident memory after
120 headless frames. Prints a JSON list of figures for print_table.py.

    bench/measure_app.py build/tinsu
"""
import json
import os
import socket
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

# The same start-up against a content server that is down (connection refused) and one that never
# answers (a socket that listens and never accepts): the downloads must not hold the first frame up.
down = socket.socket()
down.bind(("127.0.0.1", 0))
down_port = down.getsockname()[1]
down.close()
silent = socket.socket()
silent.bind(("127.0.0.1", 0))
silent.listen(64)
silent_port = silent.getsockname()[1]
startup_down = statistics.median(
    run(["--frames", "1", "--server-url", f"http://127.0.0.1:{down_port}/"])[0] * 1000 for _ in range(10))
startup_silent = statistics.median(
    run(["--frames", "1", "--server-url", f"http://127.0.0.1:{silent_port}/"])[0] * 1000 for _ in range(10))
silent.close()
_, rss = run(["--frames", "120", "--fixed-clock"])
print(json.dumps([
    {"name": "start-up, headless, --frames 1 (median of 10)", "value": startup, "unit": "ms", "goal": 150},
    {"name": "start-up, content server down", "value": startup_down, "unit": "ms", "goal": 150},
    {"name": "start-up, content server that never answers", "value": startup_silent, "unit": "ms", "goal": 150},
    {"name": "resident memory after 120 headless frames (peak)", "value": rss, "unit": "MiB", "goal": 40},
]))
