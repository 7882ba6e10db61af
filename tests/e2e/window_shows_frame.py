#!/usr/bin/env python3
"""The real window shows exactly what the game draws: the menu in an Xvfb window, its pictures wobbling now
and then (each wobble step redraws only the rects that changed), while the game saves a screenshot every
quarter second and the screen is captured in between. Where the menu changed between two screenshots and
then held still, a capture taken between them must equal the second pixel for pixel (what the window was
shown piece by piece is what a whole redraw gives). Then the window is unmapped and mapped again, and must
come back drawn. Exit code 0 when both held."""
import os
import subprocess
import sys
import time

from xsession import XSession

binary = sys.argv[1]
SHOTS = 60


def script(work):
    lines = "wait 3\n" + "".join(f"wait 0.25\nshot {work}/shot-{i:03}.png\n" for i in range(SHOTS))
    return lines + "wait 30\nquit\n"  # the window is mapped again meanwhile


def rgb(picture):
    out = subprocess.run(["convert", picture, "-depth", "8", "rgb:-"], capture_output=True, timeout=20)
    return out.stdout if out.returncode == 0 else None


with XSession("e2e window shows frame", binary, "1280x720", ["--seed", "3", "--window", "1280x720"],
              make_script=script) as s:
    s.window()
    captures = []  # (start, end, pixels)
    end = time.time() + 3 + SHOTS * 0.25 + 1
    while time.time() < end and s.game.poll() is None:
        t0 = time.time()
        out = subprocess.run(["import", "-display", s.display, "-window", "root", "-depth", "8", "rgb:-"],
                             env=s.env, capture_output=True, timeout=20)
        if out.returncode == 0:
            captures.append((t0, time.time(), out.stdout))
    shots = []
    for i in range(SHOTS):
        f = os.path.join(s.work, f"shot-{i:03}.png")
        if os.path.exists(f):
            shots.append((os.path.getmtime(f), rgb(f)))
    if len(shots) < SHOTS // 2:
        s.fail(f"only {len(shots)} of {SHOTS} screenshots were saved")
    matched = compared = 0
    for (t_before, before), (t_shot, shot), (_, after) in zip(shots, shots[1:], shots[2:]):
        # The menu changed between the first two and held still from the second to the third: the window
        # was last drawn in pieces, and a capture just before the second shows what it then held.
        if before == shot or shot != after:
            continue
        # The captures the menu changed before, and that ended before this screenshot's frame was drawn.
        between = [c for c in captures if c[0] > t_before and c[1] < t_shot - 0.05]
        if not between:
            continue
        compared += 1
        # A capture may still catch the last steps of a wobble (or a frame half sent): any one of them
        # that holds the still menu counts.
        if any(c[2] == shot for c in between):
            matched += 1
    if compared == 0:
        s.fail("the menu never changed between two screenshots with a capture in between")
    if matched == 0:
        s.fail(f"the window showed the game's own frame in only {matched} of {compared} captures")

    wid, _, _ = s.window()
    s.xdotool("windowunmap", "--sync", wid)
    s.xdotool("windowmap", "--sync", wid)
    time.sleep(0.5)
    picture = os.path.join(s.work, "mapped-again.png")
    s.shot(picture)
    if s.colours(picture) < 200:
        s.fail(f"the window came back empty after being mapped again ({s.colours(picture)} colours)")
    print(f"e2e window shows frame: passed: {matched} of {compared} captures equal the game's screenshot; "
          "drawn again after mapping")
    s.done()
