#!/usr/bin/env python3
"""Resizes the real window mid-board: starts Xvfb and the game, taps "animal", then makes the window a
tall portrait one with xdotool (as a person dragging its corner) and checks from the game's scene dump
that the design size followed the window, that every card lies inside it, and that a tap on a card
still turns it. Then back to a wide window, the same checks. Exit code 0 when all held."""
import json
import os
import subprocess
import sys
import tempfile
import time

binary = sys.argv[1]
work = tempfile.mkdtemp(prefix="tinsu-resize-")
dump = os.path.join(work, "live.json")
display = f":{190 + os.getpid() % 100}"
env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
env.pop("SDL_VIDEODRIVER", None)
env.pop("WAYLAND_DISPLAY", None)
procs = []


def fail(why):
    print(f"resize: FAILED: {why}")
    print(f"resize: files kept in {work}")
    sys.exit(1)


def read_dump():
    try:
        with open(dump) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def wait_for(what, predicate, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        d = read_dump()
        result = predicate(d) if d is not None else None
        if result:
            return result
        if procs[-1].poll() is not None:
            fail(f"the game exited ({procs[-1].returncode}) while waiting for {what}")
        time.sleep(0.1)
    fail(f"timed out waiting for {what}")


def xdotool(*args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, timeout=20).stdout


def window():
    out = xdotool("search", "--sync", "--onlyvisible", "--name", "Tinsu").split()
    if not out:
        fail("no window named Tinsu")
    geo = dict(l.split("=") for l in xdotool("getwindowgeometry", "--shell", out[0]).split() if "=" in l)
    return out[0], int(geo["WIDTH"]), int(geo["HEIGHT"])


def tap(d, rect):
    wid, w, h = window()
    dw, dh = d["design"]
    x, y = (rect[0] + rect[2] / 2) * w / dw, (rect[1] + rect[3] / 2) * h / dh
    xdotool("mousemove", "--window", wid, str(int(x)), str(int(y)), "click", "1")


def cards(d):
    return [n for n in d["nodes"] if n["visible"] and "PicListItem" in n["components"] and "rect" in n]


def check_board_fits(size):
    w, h = size
    want_design = [1440.0, 1440.0 * h / w] if w / h < 4 / 3 else [1080.0 * w / h, 1080.0]

    def settled(d):
        ok = abs(d["design"][0] - want_design[0]) < 2 and abs(d["design"][1] - want_design[1]) < 2
        return d if ok and len(cards(d)) == 6 else None

    d = wait_for(f"the design size {want_design} of a {w}x{h} window", settled)
    dw, dh = d["design"]
    for c in cards(d):
        x, y, cw, ch = c["rect"]
        if x < 0 or y < 0 or x + cw > dw + 0.5 or y + ch > dh + 0.5:
            fail(f"a card at {c['rect']} is outside the {dw}x{dh} window")
    closed = [c for c in cards(d) if not c["components"]["PicListItem"].get("isOpen")]
    if not closed:
        fail("no closed card left to tap")
    target = closed[0]
    tap(d, target["rect"])
    key = tuple(round(v) for v in target["rect"])

    def turned(d):
        hit = [c for c in cards(d) if tuple(round(v) for v in c["rect"]) == key]
        return hit and hit[0]["components"]["PicListItem"].get("isOpen")

    wait_for(f"the tapped card to turn in the {w}x{h} window", turned, timeout=5)
    time.sleep(1.2)  # a lone card, or a wrong pair, turns back


try:
    procs.append(subprocess.Popen(["Xvfb", display, "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    time.sleep(1.0)
    script = os.path.join(work, "dumps.txt")
    with open(script, "w") as f:
        f.write("".join(f"frames 6\ndump {dump}\n" for _ in range(3000)))
    log = open(os.path.join(work, "game.log"), "w")
    procs.append(subprocess.Popen([binary, "--data-dir", os.path.join(work, "data"), "--seed", "5",
                                   "--window", "1280x720", "--script", script], env=env, stdout=log, stderr=log))

    def animal(d):
        hits = [n for n in d["nodes"] if n["visible"] and n["path"].endswith("btnAnimal/btnAnimal")]
        return hits[0] if hits else None

    wait_for("the main menu", animal)
    time.sleep(1.5)  # the buttons pop in
    tap(read_dump(), wait_for("the animal button", animal)["rect"])
    wait_for("the level-0 board", lambda d: len(cards(d)) == 6)
    time.sleep(1.0)  # the cards pop in

    for size in [(600, 1000), (1400, 700)]:
        wid, _, _ = window()
        xdotool("windowsize", "--sync", wid, str(size[0]), str(size[1]))
        check_board_fits(size)
    print("resize: passed: the board followed the window to 600x1000 and 1400x700, and cards still turn")
finally:
    for p in reversed(procs):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
