#!/usr/bin/env python3
"""Plays one level-0 board in a real window: starts Xvfb and the game, taps "animal" and then every pair
with xdotool, reading where the cards are from the game's scene dump, and checks the level-pass window on
the screen. Exit code 0 when the board was played and passed."""
import os
import shutil
import subprocess
import sys
import time

from xsession import XSession, visible_with

binary = sys.argv[1]
s = XSession("e2e", binary, "1280x720", ["--seed", "5"])
fail = s.fail


def mean_colour(picture, x, y, size):
    """The mean colour (0-255 each) of a size x size square of the picture with its top left at x, y."""
    out = subprocess.run(["convert", picture, "-crop", f"{size}x{size}+{int(x)}+{int(y)}", "+repage",
                          "-scale", "1x1!", "-format", "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]",
                          "info:"], capture_output=True, text=True, timeout=20).stdout.split()
    if len(out) != 3:
        fail(f"could not read the colours of {picture} at {x}, {y}")
    return [int(v) for v in out]


def check_panel(d, picture):
    """The pass window's panel (cream, #fff6e0) is on the screen where the dump puts it, brighter than the
    dimmed board beside it."""
    panels = [n for n in d["nodes"] if n["visible"] and n["path"].endswith("passwindow/tw/panel")]
    if not panels:
        fail("the dump has no visible pass window panel")
    _, w, h = s.window()
    dw, dh = d["design"]
    px, py, pw, ph = panels[0]["rect"]
    sx, sy = w / dw, h / dh
    size = max(4, int(pw * sx * 0.04))
    # left of the stars, between them and the buttons: bare panel
    inside = mean_colour(picture, (px + pw * 0.06) * sx, (py + ph * 0.5) * sy - size / 2, size)
    beside = mean_colour(picture, (px - pw * 0.06) * sx - size, (py + ph * 0.5) * sy - size / 2, size)
    if any(abs(a - b) > 24 for a, b in zip(inside, (255, 246, 224))):
        fail(f"no pass window panel where the dump puts it: colour {inside} at its left side")
    if sum(beside) > 0.7 * sum(inside):
        fail(f"the board beside the pass window is not dimmed: {beside} beside, {inside} on the panel")


with s:
    def category(d):
        hits = [n for n in visible_with(d, "ZelClickComponent") if n["path"].endswith("btnAnimal")]
        return hits[0] if hits else None

    button = s.wait_for("the main menu's animal button", category)
    time.sleep(1.5)  # let the buttons pop in
    button = s.wait_for("the animal button", category)
    s.tap(button["rect"])

    def cards(d):
        found = visible_with(d, "PicListItem")
        return found if len(found) == 6 else None

    board = s.wait_for("six cards of the level-0 board", cards)
    time.sleep(1.0)  # cards pop in
    board = s.wait_for("the cards", cards)
    # Card nodes share their name, so a card is known by where it sits on the screen.
    def key(n):
        return tuple(round(v) for v in n["rect"])

    by_picture = {}
    for c in board:
        by_picture.setdefault(c["components"]["PicListItem"]["index"], []).append(c)
    if sorted(len(v) for v in by_picture.values()) != [2, 2, 2]:
        fail(f"the board is not three pairs: {sorted(by_picture)}")

    for picture, pair in by_picture.items():
        for card in pair:
            s.tap(card["rect"])
            time.sleep(0.6)  # the flip takes 0.42 s
        time.sleep(0.6)  # the compare waits 0.3 s
        keys = {key(c) for c in pair}

        def pair_open(d, keys=keys):
            nodes = [n for n in visible_with(d, "PicListItem") if key(n) in keys]
            return len(nodes) == 2 and all(n["components"]["PicListItem"].get("isOpen") for n in nodes) or None

        s.wait_for(f"pair {picture} to stay open", pair_open, timeout=5)

    def pass_shown(d):
        for n in d["nodes"]:
            pw = n["components"].get("PassWindow")
            if pw is not None and pw.get("isShowing") and n["visible"]:
                return n
        return None

    s.wait_for("the level-pass window", pass_shown, timeout=10)
    time.sleep(1.5)  # stars pop in
    picture = os.path.join(s.work, "pass.png")
    s.shot(picture)
    if s.colours(picture) < 50:
        fail(f"the screenshot of the pass window looks empty ({s.colours(picture)} colours)")
    check_panel(s.read_dump(), picture)
    kept = os.path.join(os.path.dirname(binary), "e2e-pass.png")
    shutil.copy(picture, kept)
    print(f"e2e: passed: a level-0 board played in a real window; screenshot {kept}")
    s.done()
