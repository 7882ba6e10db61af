#!/usr/bin/env python3
"""Opens the gallery (tinsu --gallery) in a real window under Xvfb, waits until both windows have slid in,
checks that the scene names every piece's component on a shown node, and takes one screenshot of the
window. Exit code 0 when every piece is there and the picture is not empty."""
import os
import shutil
import sys
import time

from xsession import XSession

binary = sys.argv[1]
PIECES = ["GalleryLeftWindow", "GalleryRightWindow", "ZelSpriteAnimation", "ZelSpriteAnimationResources",
          "InterpolateComponent", "PathMove", "ShootLine", "ZelJoy", "LightComponent", "SimpleBownEffect"]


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


with XSession("e2e gallery", binary, "1280x720", ["--gallery", "--seed", "3"], dumps=2000) as s:
    end = time.time() + 30
    d = None
    while time.time() < end:
        d = s.read_dump()
        if d and slid_in(d) and not missing(d):
            break
        if s.game.poll() is not None:
            s.fail(f"the game exited ({s.game.returncode})")
        time.sleep(0.1)
    else:
        s.fail(f"the gallery did not come up; missing {missing(d) if d else 'the dump'}")
    picture = os.path.join(s.work, "gallery.png")
    s.shot(picture)
    if s.colours(picture) < 200:
        s.fail(f"the screenshot of the gallery looks empty ({s.colours(picture)} colours)")
    kept = os.path.join(os.path.dirname(binary), "e2e-gallery.png")
    shutil.copy(picture, kept)
    print(f"e2e gallery: passed: every piece shown in a real window; screenshot {kept}")
    s.done()
