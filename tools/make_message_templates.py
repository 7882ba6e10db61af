#!/usr/bin/env python3
"""Writes the message box and message tip templates, resources/UI/messageBox.json and messageTip.json.

The box dims everything beneath it (and takes every tap there), pops its panel in and fades out; a mask
over it takes taps while either tween runs. The tip is a dark pill low on the screen that pops in, fades
out and takes no taps."""
import json
import os
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "resources")

INK = [0.35, 0.2, 0.06, 1]
ORANGE = [1, 0.62, 0.2, 1]


def stretch(inset=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-2 * inset, -2 * inset]}


def text(size, color, **kw):
    c = {"type": "Text", "text": "", "fontSize": size, "bold": True, "alignment": "MiddleCenter", "color": color,
         "raycastTarget": False, "bestFit": True, "minSize": max(20, size // 2), "maxSize": size}
    c.update(kw)
    return c


def button(name, x, color, caption):
    return {"name": name, "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pos": [x, 110], "size": [360, 136]},
            "components": [{"type": "Image", "color": color, "cornerRadius": 48, "outlineWidth": 6,
                            "outlineColor": [1, 1, 1, 0.9]},
                           {"type": "ZelButton"}],
            "children": [{"name": caption, "rect": stretch(18),
                          "components": [text(60, [1, 1, 1, 1], wrap=False)]}]}


def message_box():
    # "panel" fades the whole box out; "body", inside it, pops in. Both tweens set their values outright,
    # so the dim behind them is not under either.
    body = {"name": "body", "rect": stretch(),
            "components": [{"type": "Image", "color": [1, 0.99, 0.95, 1], "cornerRadius": 56, "outlineWidth": 10,
                            "outlineColor": ORANGE},
                           {"type": "TweenScale", "enabled": False, "from": [0.4, 0.4, 1], "to": [1, 1, 1],
                            "duration": 0.3, "method": "backOut"}],
            "children": [
                {"name": "title", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, -30], "size": [-80, 80]},
                 "components": [text(56, [1, 0.5, 0.12, 1], wrap=False)]},
                {"name": "content", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pos": [0, 70], "size": [-120, -300]},
                 "components": [text(64, INK, minSize=30)]},
                button("btn1", -220, [0.36, 0.75, 0.3, 1], "txt1"),
                button("btn2", 220, [0.95, 0.55, 0.2, 1], "txt2")]}
    panel = {"name": "panel", "rect": {"size": [1080, 600]},
             "components": [{"type": "TweenAlpha", "enabled": False, "from": 1, "to": 0, "duration": 0.2,
                             "includeChildren": True}],
             "children": [body]}
    p = "panel/body/"
    return {"name": "messageBox", "rect": stretch(),
            "components": [{"type": "Image", "color": [0, 0, 0, 0.45]},
                           {"type": "TweenInOutComponent", "tw_in": "panel/body", "tw_out": "panel", "maskGo": "mask"},
                           {"type": "MessageBox", "btn1": p + "btn1", "btn2": p + "btn2",
                            "txt1": p + "btn1/txt1", "txt2": p + "btn2/txt2", "contentTxt": p + "content",
                            "titleTxt": p + "title", "tween": "/"}],
            "children": [panel,
                         {"name": "mask", "active": False, "rect": stretch(),
                          "components": [{"type": "Image", "color": [0, 0, 0, 0]}]}]}


def message_tip():
    return {"name": "messageTip", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pos": [0, 150], "size": [960, 140]},
            "components": [{"type": "CutDown"},
                           {"type": "TweenAlpha", "enabled": False, "from": 1, "to": 0, "duration": 0.25,
                            "includeChildren": True},
                           {"type": "TweenInOutComponent", "tw_in": "body", "tw_out": "/"},
                           {"type": "MessageTip", "cutDown": "/", "txt": "body/txt", "tween": "/"}],
            "children": [{"name": "body", "rect": stretch(),
                          "components": [{"type": "Image", "color": [0.24, 0.18, 0.32, 1], "cornerRadius": 70,
                                          "raycastTarget": False},
                                         {"type": "TweenScale", "enabled": False, "from": [0.6, 0.6, 1], "to": [1, 1, 1],
                                          "duration": 0.25, "method": "backOut"}],
                          "children": [{"name": "txt", "rect": stretch(30),
                                        "components": [text(58, [1, 1, 1, 1], wrap=False)]}]}]}


def write(name, tree):
    os.makedirs(os.path.join(out, "UI"), exist_ok=True)
    with open(os.path.join(out, "UI", name + ".json"), "w", encoding="utf-8") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


write("messageBox", message_box())
write("messageTip", message_tip())
