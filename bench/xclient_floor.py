#!/usr/bin/env python3
"""The machine's price of a frame for any X11 client, beside the game's CPU goals: bench/xclient_floor
(built from xclient_floor.c) in a fresh Xvfb (1280 x 720) at the frame counts the game needs: about 10
frames a second with a wobbling card's image (150 x 150) at the idle menu, 60 with a turning card's image
(110 x 120) on a board, and both rates with no image (only the wake and the read of the connection).
Medians of ROUNDS runs of SECONDS each. Prints a JSON list for print_table.py.
    bench/xclient_floor.py BUILD/xclient_floor
env FLOOR_SECONDS (10), FLOOR_ROUNDS (3).
"""
import json
import os
import statistics
import subprocess
import sys

from procinfo import end_xvfb, xvfb

if len(sys.argv) != 2:
    sys.exit(__doc__)
probe = os.path.abspath(sys.argv[1])
SECONDS = os.environ.get("FLOOR_SECONDS", "10")
ROUNDS = int(os.environ.get("FLOOR_ROUNDS", 3))
CASES = [  # (what, rate, width, height, the game's goal at that rate)
    ("10 frames/s, no image", 10, 0, 0, None),
    ("10 frames/s, a 150 x 150 image each (the idle menu's wobble)", 10, 150, 150, 0.15),
    ("60 frames/s, no image", 60, 0, 0, None),
    ("60 frames/s, a 110 x 120 image each (a board's turning card)", 60, 110, 120, 1.0),
]

server, display = xvfb("1280x720", 520)
figures = []
try:
    env = dict(os.environ, DISPLAY=display)
    for what, rate, w, h, goal in CASES:
        cpu = []
        for _ in range(ROUNDS):
            out = subprocess.run([probe, str(rate), str(w), str(h), SECONDS], env=env, check=True,
                                 capture_output=True, text=True).stdout.split()
            cpu.append(float(out[1]))
        note = f" (the game's goal there: {goal} %)" if goal else ""
        figures.append({"name": f"X client floor, CPU doing nothing but frames: {what}{note}",
                        "value": statistics.median(cpu), "unit": "% core"})
finally:
    end_xvfb(server)
print(json.dumps(figures))
