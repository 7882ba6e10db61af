#!/usr/bin/env python3
"""Writes the gallery scene (tinsu --gallery): its first scene, the gallery window with one cell per moving
part of the framework, and the two windows that slide in from either side (resources/gallery/)."""
import json, os, sys

out = sys.argv[1] if len(sys.argv) > 1 else "resources"
INK = [0.35, 0.22, 0.1, 1]
SOFT = [0.55, 0.42, 0.3, 1]
CELL = [340, 400]
COLS = [-760, -380, 0, 380, 760]
ROWS = [150, -300]


def write(path, tree):
    full = os.path.join(out, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def stretch():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def img(sprite=None, **kw):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    c.update(kw)
    return c


def text(t, size, colour=INK, bold=False):
    return {"type": "Text", "text": t, "fontSize": size, "bold": bold, "alignment": "MiddleCenter",
            "wrap": False, "color": colour, "raycastTarget": False}


def cell(name, col, row, title, what, children, extra=(), fill=(1, 0.97, 0.9, 1)):
    """A card with a title on top and the name of the component it shows at the bottom."""
    return {"name": name, "rect": {"pos": [COLS[col], ROWS[row]], "size": CELL},
            "components": [img(color=list(fill), cornerRadius=36, outlineWidth=6,
                               outlineColor=[0.95, 0.68, 0.25, 1]), *extra],
            "children": [
                {"name": "title", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                           "pos": [0, -18], "size": [320, 52]},
                 "components": [text(title, 34, bold=True)]},
                {"name": "what", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                          "pos": [0, 16], "size": [320, 36]},
                 "components": [text(what, 21, SOFT)]},
                *children]}


def slot(name, col):
    """Where a sliding window's card comes to rest, drawn faintly beneath it."""
    return {"name": name, "rect": {"pos": [COLS[col], ROWS[0]], "size": CELL},
            "components": [img(color=[1, 1, 1, 0.35], cornerRadius=36, outlineWidth=4,
                               outlineColor=[0.95, 0.68, 0.25, 0.6], raycastTarget=False)]}


def slide_window(name, col, title, arrow):
    card = cell("card", col, 0, title, "WindowTf_Move · tap: again", [
        {"name": "arrow", "rect": {"pos": [0, 10], "size": [300, 200]}, "components": [text(arrow, 150, [1, 0.5, 0.12, 1], True)]},
    ], extra=[{"type": "ZelClickComponent"}], fill=(0.92, 0.97, 1, 1))
    return {"name": name, "rect": stretch(), "components": [{"type": "ZelPanel"}], "children": [card]}


def gallery_window():
    flowers = [f"fx/flower{i}" for i in range(8)]
    cells = [
        slot("slotLeft", 0),
        slot("slotRight", 1),
        cell("sprites", 2, 0, "Sprite list", "ZelSpriteAnimation", [
            {"name": "ani", "rect": {"pos": [0, -10], "size": [230, 230]},
             "components": [img(flowers[0], preserveAspect=True, raycastTarget=False),
                            {"type": "ZelSpriteAnimation", "sps": flowers, "Fps": 10, "IsLoop": True}]}]),
        cell("frames", 3, 0, "Numbered frames", "ZelSpriteAnimationResources", [
            {"name": "ani", "rect": {"pos": [0, -10], "size": [230, 230]},
             "components": [img("Sprite/103/pic/000", preserveAspect=True, raycastTarget=False),
                            {"type": "ZelSpriteAnimationResources", "resources_path": "Sprite/103/0", "IntPos": 2,
                             "Fps": 12, "IsLoop": True}]}]),
        cell("tile", 4, 0, "Promotion tile", "InterpolateComponent", [
            {"name": "tile", "rect": {"pos": [0, -14], "size": [250, 280]},
             "components": [img(color=[1, 1, 1, 1], cornerRadius=28, outlineWidth=4, outlineColor=[0.85, 0.8, 0.7, 1]),
                            {"type": "ZelButton"},
                            {"type": "InterpolateComponent", "btn": "", "ani": "icon", "txt": "name"}],
             "children": [
                 {"name": "icon", "rect": {"pos": [0, 28], "size": [200, 200]},
                  "components": [img("Sprite/101/pic/000", preserveAspect=True, raycastTarget=False),
                                 {"type": "ZelSpriteAnimationResources", "resources_path": "Sprite/101/0", "IntPos": 2,
                                  "Fps": 12, "IsLoop": False}]},
                 {"name": "name", "rect": {"pos": [0, -106], "size": [240, 44]}, "components": [text("", 28, INK, True)]}]}]),
        cell("path", 0, 1, "Path mover", "PathMove", [
            {"name": "bee", "rect": {"pos": [0, 110], "size": [90, 90]},
             "components": [img("fx/bee", preserveAspect=True, raycastTarget=False),
                            {"type": "PathMove", "paths": [[0, 0], [120, -110], [0, -220], [-120, -110], [0, 0]],
                             "speed": 170, "moveType": "Loop", "isPlayAwake": True, "isFreezeRotation": False}]}]),
        cell("aim", 1, 1, "Aim line", "ShootLine", [
            {"name": "dots", "rect": {"pos": [0, -140], "size": [10, 10]},
             "children": [{"name": "dot", "active": False, "rect": {"size": [30, 30]},
                           "components": [img("fx/dot", raycastTarget=False)]}]},
            {"name": "line", "rect": {"pos": [0, -140], "size": [10, 10]},
             "components": [{"type": "ShootLine", "sources": "/cells/aim/dots/dot", "ballParent": "/cells/aim/dots",
                             "MaxL": 230, "StartY": 24, "maxBall": 12, "speed": 2, "minScale": 0.45,
                             "BallRadius": 15, "width": 300, "halfWidth": 150}]}]),
        cell("joy", 2, 1, "Joystick", "ZelJoy · aims the line", [
            {"name": "joy", "rect": {"pos": [0, -6], "size": [240, 240]},
             "components": [img("fx/joybase"),
                            {"type": "ZelJoy", "content": "knob", "movementType": "Unrestricted", "inertia": False,
                             "overSize": 20}],
             "children": [{"name": "knob", "rect": {"size": [100, 100]}, "components": [img("fx/joyknob")]}]}]),
        cell("light", 3, 1, "Colour switch", "LightComponent · ColorList", [
            {"name": "bulb", "rect": {"pos": [0, -6], "size": [200, 200]},
             "components": [img("fx/bulb", preserveAspect=True, color=[0.55, 0.55, 0.55, 1], raycastTarget=False),
                            {"type": "LightComponent", "isTween": True, "tweenDuration": 0.4,
                             "close": [0.55, 0.55, 0.55, 1]},
                            {"type": "ColorList", "colors": [[1, 0.85, 0.2, 1], [1, 0.45, 0.65, 1],
                                                             [0.4, 0.85, 0.45, 1], [0.35, 0.7, 1, 1]]}]}]),
        cell("burst", 4, 1, "Burst", "SimpleBownEffect · tap me", [
            {"name": "at", "rect": {"pos": [0, -6], "size": [10, 10]}}], extra=[{"type": "ZelClickComponent"}]),
    ]
    return {"name": "gallerywindow", "rect": stretch(),
            "components": [{"type": "ZelPanel"}, img("ui/bg_main")],
            "children": [
                {"name": "title", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                           "pos": [0, -28], "size": [1400, 110]},
                 "components": [text("Gallery", 84, [1, 0.5, 0.12, 1], True)]},
                {"name": "cells", "rect": stretch(), "children": cells}]}


write("gallery/firstscene", {"name": "Gallery", "components": [
    {"type": "GalleryEntry", "TargetFrame": 60}, {"type": "Tinsu"}]})
write("gallery/gallerywindow", gallery_window())
write("gallery/slideleft", slide_window("slideleft", 0, "From the left", "→"))
write("gallery/slideright", slide_window("slideright", 1, "From the right", "←"))
