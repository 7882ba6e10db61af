#!/usr/bin/env python3
"""Writes the more-games window template (resources/morewindow.json): a panel with a title and a close
button, a sideways scrolling row of house-ad tiles (icon, badges, title, install button) and the empty
state "noApps". Run from the repository root: tools/make_more_window.py [resources]"""
import json, os, sys
out = sys.argv[1] if len(sys.argv) > 1 else "resources"

def stretch(inset=0): return {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-inset, -inset]}
def text(t, size, color, bold=False, align="MiddleCenter"):
    return {"type": "Text", "text": t, "fontSize": size, "bold": bold, "alignment": align, "wrap": False,
            "bestFit": True, "minSize": 20, "maxSize": size, "color": color, "raycastTarget": False}

def lang(key): return {"type": "ZelLanguageComponent", "key": key}  # the label shows the key's text

def badge(name, label, color, pos, size=(112, 52), active=False):
    return {"name": name, "active": active, "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "pos": pos, "size": list(size)},
            "components": [{"type": "Image", "color": color, "cornerRadius": 24, "raycastTarget": False}],
            "children": [{"name": "label", "rect": stretch(), "components": [text(label, 30, [1, 1, 1, 1], bold=True)]}]}

tile = {"name": "item", "rect": {"size": [300, 500]},
        "components": [{"type": "Image", "color": [1, 1, 1, 1], "cornerRadius": 36, "outlineWidth": 6, "outlineColor": [1, 0.78, 0.45, 1]},
                       {"type": "InterpolateNewComponent", "title": "title", "rawImg": "icon", "state1": "badgeNew",
                        "state2": "badgeHot", "adIcon": "ad", "pos": "MainPage", "btnInstall": "btnInstall"},
                       {"type": "MoreGameItem", "interCom": ""}],
        "children": [
            {"name": "icon", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -30], "size": [240, 240]},
             "components": [{"type": "RawImage", "color": [0.93, 0.95, 1, 1], "raycastTarget": False}]},
            badge("badgeNew", "NEW", [0.16, 0.72, 0.35, 1], [8, 14]),
            badge("badgeHot", "HOT", [0.93, 0.3, 0.25, 1], [8, 14]),
            {"name": "ad", "active": False, "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "pos": [-12, -12], "size": [64, 40]},
             "components": [{"type": "Image", "color": [0.25, 0.25, 0.3, 0.75], "cornerRadius": 12, "raycastTarget": False}],
             "children": [{"name": "label", "rect": stretch(), "components": [text("AD", 24, [1, 1, 1, 1], bold=True)]}]},
            {"name": "title", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -290], "size": [270, 70]},
             "components": [text("", 38, [0.36, 0.25, 0.2, 1], bold=True)]},
            {"name": "btnInstall", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "pos": [0, 28], "size": [230, 96]},
             "components": [{"type": "Image", "color": [1, 0.62, 0.2, 1], "cornerRadius": 44}, {"type": "ZelClickComponent"}],
             "children": [{"name": "label", "rect": stretch(), "components": [text("Get", 42, [1, 1, 1, 1], bold=True), lang("获取")]}]}]}

window = {"name": "morewindow", "active": False, "rect": stretch(),
    "components": [{"type": "ZelPanel"}, {"type": "Image", "color": [0.07, 0.1, 0.25, 0.6]}],
    "children": [
        {"name": "panel", "rect": {"pos": [0, -10], "size": [1660, 900]},
         "components": [{"type": "Image", "sprite": "ui/panel"}]},
        {"name": "top", "rect": {"pos": [0, -10], "size": [1660, 900]}, "children": [
            {"name": "title", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -88], "size": [900, 100]},
             "components": [text("More Games", 76, [1, 0.5, 0.12, 1], bold=True), lang("更多游戏")]},
            {"name": "btnCloseR", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pos": [-70, -70], "size": [120, 120]},
             "components": [{"type": "Image", "color": [1, 1, 1, 0.95], "cornerRadius": 60, "outlineWidth": 6, "outlineColor": [1, 0.62, 0.2, 1]},
                            {"type": "ZelClickComponent"}],
             "children": [{"name": "icon", "rect": {"anchorMin": [0.2, 0.2], "anchorMax": [0.8, 0.8], "size": [0, 0]},
                           "components": [{"type": "Image", "sprite": "ui/back", "preserveAspect": True, "raycastTarget": False}]}]}]},
        {"name": "sv", "rect": {"pos": [0, -70], "size": [1420, 580]},
         "components": [{"type": "RectMask2D"}, {"type": "ScrollRect", "content": "content", "horizontal": True, "vertical": False,
                                                  "movementType": "Elastic"}, {"type": "ListView"}],
         "children": [{"name": "content", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "size": [0, 0]},
                       "components": [{"type": "HorizontalLayoutGroup", "padding": [30, 30, 40, 40], "spacing": 40, "childAlignment": "MiddleLeft"},
                                      {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}],
                       "children": [tile]}]},
        {"name": "noApps", "active": False, "rect": {"pos": [0, -70], "size": [1200, 300]},
         "children": [{"name": "label", "rect": stretch(), "components": [text("No more games right now", 56, [0.45, 0.4, 0.5, 1]), lang("暂时没有更多游戏")]}]}]}

os.makedirs(out, exist_ok=True)
with open(os.path.join(out, "morewindow.json"), "w") as f:
    json.dump(window, f, indent=1)
    f.write("\n")
