#!/usr/bin/python3
"""Writes our own interface artwork into resources/ui/, in the flat style of
the Fluent Emoji pictures: solid colours, rounded corners, no filters, masks
or text (SDL2_image draws SVG through nanosvg, which also wants gradient
coordinates in percent). ui/star_off.svg is the fetched ui/star.svg in grey,
so run tools/fetch_artwork.sh first."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
UI = os.path.join(ROOT, "resources", "ui")
NS = 'xmlns="http://www.w3.org/2000/svg"'


def svg(viewbox, body):
    return '<svg %s viewBox="%s">%s</svg>\n' % (NS, viewbox, body)


def small_star(cx, cy, r, fill):
    """A five-pointed star of radius r as a path, rounded by its stroke."""
    import math
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.radians(-90 + 36 * i)
        pts.append("%.1f %.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return ('<path fill="%s" stroke="%s" stroke-width="%.1f" stroke-linejoin="round" d="M%sZ"/>'
            % (fill, fill, r * 0.25, "L".join(pts)))


def card_back():
    # sky-blue card, white inset line, a big friendly question mark, small stars
    body = (
        '<rect x="8" y="8" width="240" height="240" rx="28" fill="#5eb8f2" stroke="#2f8fd0" stroke-width="8"/>'
        '<rect x="26" y="26" width="204" height="204" rx="18" fill="none" stroke="#c9e8fc" stroke-width="5"/>'
        '<path d="M94 98C94 72 110 58 130 58C152 58 166 72 166 92C166 118 130 120 130 150"'
        ' fill="none" stroke="#ffffff" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>'
        '<circle cx="130" cy="192" r="16" fill="#ffffff"/>'
        + small_star(56, 56, 13, "#ffe066") + small_star(200, 200, 13, "#ffe066")
        + small_star(200, 58, 9, "#ffffff") + small_star(56, 198, 9, "#ffffff")
    )
    return svg("0 0 256 256", body)


def card_front():
    return svg("0 0 256 256",
               '<rect x="6" y="6" width="244" height="244" rx="28" fill="#fffaf0" stroke="#e8dcc6" stroke-width="6"/>')


def next_button():
    # like the fetched back arrow: rounded square, here green with a white play arrow
    return svg("0 0 32 32",
               '<path fill="#00d26a" d="M2 6a4 4 0 0 1 4-4h20a4 4 0 0 1 4 4v20a4 4 0 0 1-4 4H6a4 4 0 0 1-4-4z"/>'
               '<path fill="#ffffff" stroke="#ffffff" stroke-width="2" stroke-linejoin="round"'
               ' d="M12 9.5v13c0 .8.9 1.3 1.6.8l9.5-6.5c.6-.4.6-1.2 0-1.6l-9.5-6.5c-.7-.5-1.6 0-1.6.8z"/>')


def star_off():
    src = os.path.join(UI, "star.svg")
    if not os.path.isfile(src):
        sys.exit("make_ui_art: %s missing, run tools/fetch_artwork.sh first" % src)
    text = open(src).read()
    grey, n = re.subn(r'fill="#[0-9a-fA-F]{3,6}"', 'fill="#c9c5cf"', text)
    if n == 0:
        sys.exit("make_ui_art: no fill colour found in %s" % src)
    return grey if grey.endswith("\n") else grey + "\n"


def cloud(x, y, s):
    """A cloud of overlapping circles, scale s (1 = about 240 wide)."""
    parts = [(-38, 14, 38), (4, -6, 52), (60, -34, 66), (118, -12, 54), (156, 14, 38)]
    c = "".join('<circle cx="%.0f" cy="%.0f" r="%.0f"/>' % (x + dx * s, y + dy * s, r * s)
                for dx, dy, r in parts)
    c += '<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" rx="%.0f"/>' % (
        x - 60 * s, y + 2 * s, 238 * s, 50 * s, 25 * s)
    return c


def background(busy):
    defs = ('<defs><linearGradient id="sky" x1="0%%" y1="0%%" x2="0%%" y2="100%%">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient></defs>') % (("#7fcdf7", "#d9f2ff") if busy else ("#a9dcf7", "#e6f6ff"))
    body = defs + '<rect width="1920" height="1080" fill="url(#sky)"/>'
    if busy:
        body += ('<circle cx="1640" cy="190" r="150" fill="#fff3b0"/>'
                 '<circle cx="1640" cy="190" r="110" fill="#ffd93d"/>')
        clouds = [(260, 210, 1.3), (820, 140, 1.0), (1180, 300, 0.8)]
    else:
        clouds = [(220, 150, 0.9), (1500, 120, 0.8)]
    body += '<g fill="#ffffff">' + "".join(cloud(*c) for c in clouds) + "</g>"
    # hills: far (pale) and near (bright), then a grass strip
    body += ('<path fill="%s" d="M0 800C240 640 520 620 760 720C980 810 1180 600 1460 620'
             'C1660 635 1800 700 1920 760V1080H0Z"/>') % ("#9fe08a" if busy else "#c2ebb0")
    body += ('<path fill="%s" d="M0 930C300 820 620 840 900 900C1180 960 1440 820 1920 880'
             'V1080H0Z"/>') % ("#5cc95c" if busy else "#8fd98a")
    if busy:
        # a few flowers on the near hill
        for x, y, col in [(180, 960, "#ff6b9a"), (420, 920, "#ffd93d"), (1320, 930, "#ff8c42"),
                          (1600, 900, "#ff6b9a"), (1780, 950, "#ffffff")]:
            body += "".join('<circle cx="%d" cy="%d" r="13" fill="%s"/>' % (x + dx, y + dy, col)
                            for dx, dy in [(-14, 0), (14, 0), (0, -14), (0, 14)])
            body += '<circle cx="%d" cy="%d" r="10" fill="#ffb703"/>' % (x, y)
    return svg("0 0 1920 1080", body)


def panel():
    return svg("0 0 512 384",
               '<rect x="8" y="20" width="496" height="356" rx="40" fill="#e0a458"/>'
               '<rect x="8" y="8" width="496" height="356" rx="40" fill="#fff6e0" stroke="#f2b84b" stroke-width="10"/>'
               '<rect x="34" y="34" width="444" height="304" rx="24" fill="none" stroke="#fde3a7" stroke-width="5"/>')


def button():
    return svg("0 0 256 96",
               '<rect x="4" y="14" width="248" height="78" rx="32" fill="#d9731f"/>'
               '<rect x="4" y="4" width="248" height="78" rx="32" fill="#ff9f43"/>'
               '<rect x="24" y="14" width="208" height="16" rx="8" fill="#ffc68a"/>')


def sound_off():
    # Sound switched off, to read at a glance on a small button: a dark speaker crossed by a thick red
    # bar with a white rim, so the bar stands out on the speaker and on the white button alike.
    speaker = ('<path fill="#3d4466" d="M5 11.5C5 10.7 5.7 10 6.5 10H12.5L21.8 3.4C22.8 2.6 24.5 3.3 24.5 4.6'
               'V27.4C24.5 28.7 22.8 29.4 21.8 28.6L12.5 22H6.5C5.7 22 5 21.3 5 20.5Z"/>')
    bar = ('<path d="M4 4L28 28" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'
           '<path d="M4 4L28 28" stroke="#e5262b" stroke-width="4.5" stroke-linecap="round"/>')
    return svg("0 0 32 32", speaker + bar)


FILES = {
    "card_back": card_back, "card_front": card_front, "next": next_button,
    "star_off": star_off, "bg_main": lambda: background(True),
    "bg_game": lambda: background(False), "panel": panel, "button": button, "sound_off": sound_off,
}


def main():
    os.makedirs(UI, exist_ok=True)
    for name, make in FILES.items():
        text = make()
        path = os.path.join(UI, name + ".svg")
        with open(path, "w") as f:
            f.write(text)
        if os.path.getsize(path) == 0:
            sys.exit("make_ui_art: failed to write " + path)
    print("make_ui_art: wrote %d files" % len(FILES))


if __name__ == "__main__":
    main()
