#!/usr/bin/env python3
"""Resizes the real window mid-board: starts Xvfb and the game, taps "animal", then makes the window a
tall portrait one with xdotool (as a person dragging its corner) and checks from the game's scene dump
that the design size followed the window, that every card lies inside it, and that a tap on a card
still turns it. Then back to a wide window, the same checks. Exit code 0 when all held."""
import sys
import time

from xsession import XSession

binary = sys.argv[1]
s = XSession("resize", binary, "1600x1200", ["--seed", "5", "--window", "1280x720"], dumps=3000)
fail = s.fail


def cards(d):
    return [n for n in d["nodes"] if n["visible"] and "PicListItem" in n["components"] and "rect" in n]


def check_board_fits(size):
    w, h = size
    want_design = [1440.0, 1440.0 * h / w] if w / h < 4 / 3 else [1080.0 * w / h, 1080.0]

    def settled(d):
        ok = abs(d["design"][0] - want_design[0]) < 2 and abs(d["design"][1] - want_design[1]) < 2
        return d if ok and len(cards(d)) == 6 else None

    d = s.wait_for(f"the design size {want_design} of a {w}x{h} window", settled)
    dw, dh = d["design"]
    for c in cards(d):
        x, y, cw, ch = c["rect"]
        if x < 0 or y < 0 or x + cw > dw + 0.5 or y + ch > dh + 0.5:
            fail(f"a card at {c['rect']} is outside the {dw}x{dh} window")
    closed = [c for c in cards(d) if not c["components"]["PicListItem"].get("isOpen")]
    if not closed:
        fail("no closed card left to tap")
    target = closed[0]
    s.tap(target["rect"], d)
    key = tuple(round(v) for v in target["rect"])

    def turned(d):
        hit = [c for c in cards(d) if tuple(round(v) for v in c["rect"]) == key]
        return hit and hit[0]["components"]["PicListItem"].get("isOpen")

    s.wait_for(f"the tapped card to turn in the {w}x{h} window", turned, timeout=5)
    time.sleep(1.2)  # a lone card, or a wrong pair, turns back


with s:
    def animal(d):
        hits = [n for n in d["nodes"] if n["visible"] and n["path"].endswith("btnAnimal/btnAnimal")]
        return hits[0] if hits else None

    s.wait_for("the main menu", animal)
    time.sleep(1.5)  # the buttons pop in
    s.tap(s.wait_for("the animal button", animal)["rect"])
    s.wait_for("the level-0 board", lambda d: len(cards(d)) == 6)
    time.sleep(1.0)  # the cards pop in

    for size in [(600, 1000), (1400, 700)]:
        wid, _, _ = s.window()
        s.xdotool("windowsize", "--sync", wid, str(size[0]), str(size[1]))
        check_board_fits(size)
    print("resize: passed: the board followed the window to 600x1000 and 1400x700, and cards still turn")
    s.done()
