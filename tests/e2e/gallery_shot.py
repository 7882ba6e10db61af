#!/usr/bin/env python3
"""Opens the gallery (tinsu --gallery) in a real window under Xvfb, waits until both windows have slid in,
checks that the scene names every piece's component on a shown node, and takes one screenshot of the
window. Exit code 0 when every piece is there and the picture is not empty."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

binary = sys.argv[1]
work = tempfile.mkdtemp(prefix="tinsu-e2e-gallery-")
dump = os.path.join(work, "live.json")
display = f":{190 + os.getpid() % 100}"
env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
env.pop("SDL_VIDEODRIVER", None)
env.pop("WAYLAND_DISPLAY", None)
procs = []
PIECES = ["GalleryLeftWindow", "GalleryRightWindow", "ZelSpriteAnimation", "ZelSpriteAnimationResources",
          "InterpolateComponent", "PathMove", "ShootLine", "ZelJoy", "LightComponent", "SimpleBownEffect"]


def fail(why):
    print(f"e2e gallery: FAILED: {why}")
    print(f"e2e gallery: files kept in {work}")
    sys.exit(1)


def read_dump():
    try:
        with open(dump) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def missing(d):
    shown = set()
    for n in d["nodes"]:
        if n["visible"]:
            shown.update(n["components"])
    return [p for p in PIECES if p not in shown]


def slid_in(d):
    for n in d["nodes"]:
        w = n["components"].get("GalleryRightWindow")
        if w and w.get("isShowing") and n["components"].get("TweenPosition", {}).get("factor") == 1:
            return True
    return False


try:
    procs.append(subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    time.sleep(1.0)
    script = os.path.join(work, "dumps.txt")
    with open(script, "w") as f:
        for _ in range(2000):
            f.write(f"frames 6\ndump {dump}\n")
    log = open(os.path.join(work, "game.log"), "w")
    procs.append(subprocess.Popen([binary, "--gallery", "--data-dir", os.path.join(work, "data"), "--seed", "3",
                                   "--script", script], env=env, stdout=log, stderr=log))
    end = time.time() + 30
    d = None
    while time.time() < end:
        d = read_dump()
        if d and slid_in(d) and not missing(d):
            break
        if procs[-1].poll() is not None:
            fail(f"the game exited ({procs[-1].returncode})")
        time.sleep(0.1)
    else:
        fail(f"the gallery did not come up; missing {missing(d) if d else 'the dump'}")
    picture = os.path.join(work, "gallery.png")
    subprocess.run(["import", "-display", display, "-window", "root", picture], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20)
    colours = subprocess.run(["identify", "-format", "%k", picture], capture_output=True, text=True).stdout
    if not colours.strip().isdigit() or int(colours) < 200:
        fail(f"the screenshot of the gallery looks empty ({colours} colours)")
    shutil.copy(picture, os.path.join(os.path.dirname(binary), "e2e-gallery.png"))
    print(f"e2e gallery: passed: every piece shown in a real window; screenshot {picture}")
finally:
    for p in reversed(procs):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
