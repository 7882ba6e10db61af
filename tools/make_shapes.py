#!/usr/bin/python3
"""Writes the ten shape cards, resources/shape/1..10.svg, in the flat style of
the other pictures: one bright fill and a bold darker outline, each shape as
large as the 256x256 box allows. tools/frame_pictures.py then frames them like
every other card picture (centred, filling the box)."""
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "shape")
C = 128  # centre of the 256x256 box
STROKE = 24  # bold enough to read on a small card


def darker(hex_colour, f=0.62):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


def polygon(n, radius, rotate_deg=-90.0, cy=C):
    pts = []
    for i in range(n):
        a = math.radians(rotate_deg + 360.0 * i / n)
        pts.append((C + radius * math.cos(a), cy + radius * math.sin(a)))
    return pts


def star(outer, inner, cy=C):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + 36 * i)
        pts.append((C + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def centred(pts):
    """Moves the points so that their bounding box is centred in the box."""
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    dx, dy = C - (min(xs) + max(xs)) / 2, C - (min(ys) + max(ys)) / 2
    return [(x + dx, y + dy) for x, y in pts]


def poly_el(pts):
    return '<polygon points="%s"/>' % " ".join("%.1f,%.1f" % p for p in centred(pts))


HEART = ("M128 216C60 168 26 132 26 92C26 60 50 38 80 38C101 38 118 50 128 68"
         "C138 50 155 38 176 38C206 38 230 60 230 92C230 132 196 168 128 216Z")

SHAPES = [
    # (name, colour, element)
    ("circle", "#ff595e", '<circle cx="128" cy="128" r="98"/>'),
    ("square", "#3a86ff", '<rect x="43" y="43" width="170" height="170" rx="14"/>'),
    ("triangle", "#ff8c42", poly_el(polygon(3, 128))),
    ("rectangle", "#43c465", '<rect x="22" y="60" width="212" height="136" rx="12"/>'),
    ("oval", "#9d6bff", '<ellipse cx="128" cy="128" rx="108" ry="74"/>'),
    ("star", "#ffcc1f", poly_el(star(116, 52))),
    ("heart", "#ff6bb5", '<path d="%s"/>' % HEART),
    ("diamond", "#1fc8c8", poly_el([(128, 18), (216, 128), (128, 238), (40, 128)])),
    ("pentagon", "#a8d62b", poly_el(polygon(5, 110))),
    ("hexagon", "#b07445", poly_el(polygon(6, 108, rotate_deg=0))),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, (name, colour, el) in enumerate(SHAPES, 1):
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">'
               '<!-- %s -->'
               '<g fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round">%s</g>'
               '</svg>\n') % (name, colour, darker(colour), STROKE, el)
        path = os.path.join(OUT, "%d.svg" % i)
        with open(path, "w") as f:
            f.write(svg)
    missing = [i for i in range(1, 11) if not os.path.getsize(os.path.join(OUT, "%d.svg" % i))]
    if missing:
        sys.exit("make_shapes: failed to write %s" % missing)
    print("make_shapes: wrote %d shapes" % len(SHAPES))


if __name__ == "__main__":
    main()
