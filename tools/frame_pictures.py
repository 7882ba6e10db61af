#!/usr/bin/python3
"""Frames every card picture (resources/{animal,shape,traffic,food}/*.svg) the same way: its view box
becomes a square centred on what it draws, with the picture's longer side filling FILL of it. Fetched
emoji come with margins of their own (the pear and the pineapple sat small and off centre); after this a
card shows every picture at one size. The shapes fill their box almost to the edge, because the card
draws them at 0.8 of the picture's size. Run after tools/fetch_artwork.sh and tools/make_shapes.py;
running it again changes nothing. Needs tools/svgbox.c (built here with SDL2_image)."""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FILL = {"animal": 0.92, "traffic": 0.92, "food": 0.92, "shape": 0.98}


def main():
    tmp = tempfile.mkdtemp()
    tool = os.path.join(tmp, "svgbox")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "SDL2_image"], capture_output=True,
                           text=True, check=True).stdout.split()
    subprocess.run(["cc", "-O2", os.path.join(ROOT, "tools", "svgbox.c"), "-o", tool, *flags], check=True)
    files = [os.path.join(ROOT, "resources", folder, "%d.svg" % i) for folder in FILL for i in range(1, 11)]
    files = [f for f in files if os.path.exists(f)]
    out = subprocess.run([tool, *files], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit("frame_pictures: " + out.stderr.strip())
    for line in out.stdout.splitlines():
        path, x, y, w, h = line.rsplit(" ", 4)
        x, y, w, h = float(x), float(y), float(w), float(h)
        side = max(w, h) / FILL[os.path.basename(os.path.dirname(path))]
        box = "%.2f %.2f %.2f %.2f" % (x + w / 2 - side / 2, y + h / 2 - side / 2, side, side)
        with open(path) as f:
            text = f.read()
        framed, n = re.subn(r'viewBox="[^"]*"', 'viewBox="%s"' % box, text, count=1)
        if n != 1:
            sys.exit("frame_pictures: no view box in " + path)
        with open(path, "w") as f:
            f.write(framed)
    print("frame_pictures: framed %d pictures" % len(files))


if __name__ == "__main__":
    main()
