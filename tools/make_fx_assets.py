#!/usr/bin/env python3
"""Writes the framework's effect art and data: the frame animations of the packaged promotion list
(resources/Sprite/<id>/: numbered frame templates and their pictures), the list itself
(resources/table/Interpolate.txt), the pictures of the sprite-list animation and the effects
(resources/fx/) and the burst effect template (resources/Bowns/bown1.json)."""
import json, math, os, sys

out = sys.argv[1] if len(sys.argv) > 1 else "resources"


def write(path, text):
    full = os.path.join(out, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def svg(body, size=256):
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {size} {size}">{body}</svg>\n'


def tile_bg(fill, rim):
    return (f'<rect x="8" y="14" width="240" height="236" rx="48" fill="{rim}"/>'
            f'<rect x="8" y="6" width="240" height="236" rx="48" fill="{fill}"/>')


def star_path(cx, cy, outer, inner, turn, points=5):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / points - 90)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


# --- the three promoted apps: each a short loop of numbered frames --------------------------------

def ball_frame(i, n):
    t = i / n
    h = abs(math.sin(math.pi * t))             # 0 on the floor, 1 at the top
    y = 176 - 104 * h
    squash = 1 + 0.28 * (1 - h) ** 6            # flattens as it lands
    rx, ry = 42 * squash, 42 / squash
    shadow = 30 + 26 * (1 - h)
    return svg(tile_bg("#bfe9ff", "#7cc3e8") +
               f'<ellipse cx="128" cy="214" rx="{shadow:.1f}" ry="9" fill="#5aa0c8" opacity="0.45"/>'
               f'<ellipse cx="128" cy="{y + 42 - ry:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="#ff6b6b"/>'
               f'<ellipse cx="{128 - rx * 0.35:.1f}" cy="{y + 42 - ry * 1.45:.1f}" rx="{rx * 0.28:.1f}" '
               f'ry="{ry * 0.2:.1f}" fill="#ffd1d1"/>'
               f'<path d="M{128 - rx:.1f},{y + 42 - ry:.1f} Q128,{y + 42 - ry + 26:.1f} {128 + rx:.1f},'
               f'{y + 42 - ry:.1f}" stroke="#ffffff" stroke-width="7" fill="none" opacity="0.8"/>')


def star_frame(i, n):
    turn = 72 * i / n
    pulse = 1 + 0.12 * math.sin(2 * math.pi * i / n)
    rays = "".join(
        f'<line x1="128" y1="124" x2="{128 + 104 * math.cos(math.radians(a + turn * 2)):.1f}" '
        f'y2="{124 + 104 * math.sin(math.radians(a + turn * 2)):.1f}" stroke="#fff3b0" stroke-width="10" '
        f'stroke-linecap="round" opacity="0.7"/>' for a in range(0, 360, 45))
    return svg(tile_bg("#6c5ce7", "#4b3fb4") + rays +
               f'<polygon points="{star_path(128, 128, 78 * pulse, 34 * pulse, turn)}" fill="#fdcb6e" '
               f'stroke="#e17055" stroke-width="8" stroke-linejoin="round"/>'
               f'<circle cx="110" cy="118" r="7" fill="#2d3436"/><circle cx="146" cy="118" r="7" fill="#2d3436"/>'
               f'<path d="M108,142 Q128,160 148,142" stroke="#2d3436" stroke-width="6" fill="none" '
               f'stroke-linecap="round"/>')


def fish_frame(i, n):
    wag = 16 * math.sin(2 * math.pi * i / n)
    bob = 6 * math.sin(2 * math.pi * i / n + 1)
    bubbles = "".join(f'<circle cx="{62 + k * 22}" cy="{(200 - 40 * k - i * 9) % 170 + 36:.1f}" r="{6 + k * 2}" '
                      f'fill="#ffffff" opacity="0.6"/>' for k in range(3))
    y = 128 + bob
    return svg(tile_bg("#55efc4", "#00b894") + bubbles +
               f'<polygon points="196,{y:.1f} 236,{y - 34 + wag:.1f} 236,{y + 34 + wag:.1f}" fill="#e17055"/>'
               f'<ellipse cx="134" cy="{y:.1f}" rx="74" ry="50" fill="#fab1a0"/>'
               f'<path d="M120,{y - 48:.1f} Q140,{y - 84:.1f} 170,{y - 42:.1f}" fill="#e17055"/>'
               f'<circle cx="96" cy="{y - 10:.1f}" r="14" fill="#ffffff"/>'
               f'<circle cx="92" cy="{y - 10:.1f}" r="7" fill="#2d3436"/>'
               f'<path d="M140,{y - 30:.1f} Q156,{y:.1f} 140,{y + 30:.1f}" stroke="#e17055" stroke-width="6" '
               f'fill="none"/>')


apps = [
    (101, 12, ball_frame, "弹跳球", "Bouncy Ball", "彈跳球", "https://example.com/tinsu/bouncy-ball"),
    (102, 12, star_frame, "快乐星星", "Happy Star", "快樂星星", "https://example.com/tinsu/happy-star"),
    (103, 10, fish_frame, "小鱼游游", "Little Fish", "小魚游游", "https://example.com/tinsu/little-fish"),
]
rows = []
for app_id, count, frame, cn, en, hant, link in apps:
    for i in range(count):
        number = f"0{i:02d}"  # resources_path "Sprite/<id>/0" + the frame number padded to two digits
        write(f"Sprite/{app_id}/pic/{number}.svg", frame(i, count))
        write(f"Sprite/{app_id}/{number}.json", json.dumps(
            {"name": number, "components": [{"type": "SpriteRenderer", "sprite": f"Sprite/{app_id}/pic/{number}"}]}) + "\n")
    rows.append({"id": app_id, "web": link, "cn": cn, "web_and": link, "en": en, "hant": hant})
write("table/Interpolate.txt", json.dumps({"list": rows}, ensure_ascii=False, indent=1) + "\n")

# --- pictures of the sprite-list animation: a flower that opens and closes ------------------------
for i in range(8):
    k = math.sin(math.pi * i / 7)  # 0 closed .. 1 open .. 0
    petals = "".join(
        f'<ellipse cx="128" cy="{128 - 40 - 26 * k:.1f}" rx="{18 + 12 * k:.1f}" ry="{34 + 14 * k:.1f}" '
        f'fill="#ff7eb6" transform="rotate({a + 20 * k:.1f} 128 128)"/>' for a in range(0, 360, 60))
    write(f"fx/flower{i}.svg", svg(
        '<rect x="118" y="150" width="20" height="96" rx="10" fill="#4cae4c"/>'
        f'<ellipse cx="{96 - 10 * k:.1f}" cy="212" rx="30" ry="12" fill="#5cb85c" transform="rotate(-25 96 212)"/>'
        + petals + f'<circle cx="128" cy="128" r="{26 + 6 * k:.1f}" fill="#ffd93d"/>'))

# --- effect pieces ---------------------------------------------------------------------------------
write("fx/spark.svg", svg(f'<polygon points="{star_path(32, 32, 30, 12, 0, 4)}" fill="#ffffff"/>', 64))
write("fx/dot.svg", svg('<circle cx="32" cy="32" r="28" fill="#ff9f43" stroke="#ffffff" stroke-width="6"/>', 64))
write("fx/joybase.svg", svg('<circle cx="128" cy="128" r="122" fill="#dfe6e9" stroke="#b2bec3" stroke-width="8"/>'
                            '<circle cx="128" cy="128" r="70" fill="none" stroke="#b2bec3" stroke-width="4" '
                            'stroke-dasharray="10 10"/>'))
write("fx/joyknob.svg", svg('<circle cx="128" cy="134" r="118" fill="#0984e3"/>'
                            '<circle cx="128" cy="122" r="118" fill="#74b9ff"/>'
                            '<circle cx="96" cy="86" r="30" fill="#ffffff" opacity="0.5"/>'))
write("fx/bulb.svg", svg('<circle cx="128" cy="104" r="84" fill="#ffffff"/>'
                         '<rect x="92" y="170" width="72" height="44" rx="10" fill="#ffffff"/>'
                         '<rect x="100" y="220" width="56" height="22" rx="10" fill="#ffffff"/>'))
write("fx/bee.svg", svg('<ellipse cx="88" cy="96" rx="40" ry="30" fill="#dff9fb" opacity="0.9"/>'
                        '<ellipse cx="168" cy="96" rx="40" ry="30" fill="#dff9fb" opacity="0.9"/>'
                        '<ellipse cx="128" cy="140" rx="54" ry="78" fill="#fed330"/>'
                        '<rect x="74" y="132" width="108" height="18" fill="#2d3436"/>'
                        '<rect x="78" y="170" width="100" height="16" fill="#2d3436"/>'
                        '<circle cx="108" cy="84" r="9" fill="#2d3436"/><circle cx="148" cy="84" r="9" fill="#2d3436"/>'))

# --- the burst effect: a template with the particle it copies --------------------------------------
write("Bowns/bown1.json", json.dumps(
    {"name": "bown1", "rect": {"size": [10, 10]},
     "components": [{"type": "SimpleBownEffect", "eff": "p", "effCount": 30, "radius": 24, "range": [0.6, 1.4],
                     "moveDistance": [80, 150], "bownTime": 0.9, "minScale": [0.3, 0.3, 0.3]},
                    {"type": "BownEffect"}],
     "children": [{"name": "p", "rect": {"size": [30, 30]},
                   "components": [{"type": "Image", "sprite": "fx/spark", "raycastTarget": False}]}]},
    indent=1) + "\n")
