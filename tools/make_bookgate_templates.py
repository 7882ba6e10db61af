#!/usr/bin/env python3
"""Writes the templates of the picture book and the parent gate as JSON:

  resources/lllbookwindow.json                   the book: home button, title, category tabs, scrolling grid
  resources/ui/lllbookitem.json                  one entry of the book's grid (unlocked face, locked face)
  resources/UI/Window/parentcenterenterwindow.json  the gate: question, answer box, number pad, close

Both windows are created hidden: only Show brings a window up."""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources")

ORANGE = [1, 0.62, 0.2, 1]
BROWN = [0.55, 0.33, 0.1, 1]
INK = [0.22, 0.24, 0.36, 1]


def img(sprite=None, **kw):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    c.update(kw)
    return c


def text(value, size, color, **kw):
    c = {"type": "Text", "text": value, "fontSize": size, "bold": True, "alignment": "MiddleCenter",
         "color": color, "raycastTarget": False}
    c.update(kw)
    return c


def lang(key):
    """The label shows the text of `key` in the current language, and follows every change."""
    return {"type": "ZelLanguageComponent", "key": key}


def stretch():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def inset(x0, y0, x1, y1):
    return {"anchorMin": [x0, y0], "anchorMax": [x1, y1], "size": [0, 0]}


def icon(sprite, box=(0.18, 0.18, 0.82, 0.82)):
    return {"name": "icon", "rect": inset(*box),
            "components": [img(sprite, preserveAspect=True, raycastTarget=False)]}


def book_item():
    pic = inset(0.12, 0.27, 0.88, 0.93)
    return {"name": "item", "rect": {"size": [250, 310]},
            "components": [img("ui/card_front"), {"type": "Button"},
                           {"type": "TweenScale", "enabled": False, "from": [0.86, 0.86, 1], "to": [1, 1, 1],
                            "duration": 0.3, "method": "backOut"},
                           {"type": "LllBookPicListItem", "forward": "face", "BeselectedTexture": "face/pic",
                            "txt": "name", "lockFace": "locked", "silhouette": "locked/shadow", "tw": "",
                            "isNeedUnlock": True}],
            "children": [
                {"name": "face", "active": False, "rect": stretch(),
                 "children": [{"name": "pic", "rect": pic,
                               "components": [img(preserveAspect=True, raycastTarget=False)]}]},
                # Still to be found: a cool grey card, the picture as a dark shape, a padlock on it.
                {"name": "locked", "active": False, "rect": stretch(),
                 "children": [
                     {"name": "bg", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-12, -12]},
                      "components": [img(color=[0.84, 0.87, 0.95, 1], cornerRadius=24, raycastTarget=False)]},
                     {"name": "shadow", "rect": pic,
                      "components": [img(preserveAspect=True, color=[0.1, 0.11, 0.22, 0.42],
                                         raycastTarget=False)]},
                     {"name": "lock", "rect": {"anchorMin": [0.5, 0.6], "anchorMax": [0.5, 0.6], "size": [96, 96]},
                      "components": [img("ui/lock", preserveAspect=True, raycastTarget=False)]}]},
                {"name": "name", "rect": inset(0.06, 0.03, 0.94, 0.26),
                 "components": [text("???", 40, INK, bestFit=True, minSize=20, maxSize=40)]}]}


def tab_button():
    return {"name": "tabSrc", "rect": {"size": [300, 110]},
            "components": [img(color=[1, 1, 1, 0]), {"type": "Toggle", "graphic": "on"},
                           {"type": "ZelTabElement", "bg": "bg", "txt": "txt", "toggle": "",
                            "offsetObject": "txt", "selectedPosOffset": [0, 4, 0]}],
            "children": [
                {"name": "bg", "rect": stretch(),
                 "components": [img(color=[1, 1, 1, 0.94], cornerRadius=40, outlineWidth=6,
                                    outlineColor=ORANGE, raycastTarget=False)]},
                {"name": "on", "rect": stretch(),
                 "components": [img(color=[1, 0.72, 0.25, 1], cornerRadius=40, outlineWidth=6,
                                    outlineColor=[0.9, 0.45, 0.08, 1], raycastTarget=False)]},
                {"name": "txt", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-56, -20]},
                 "components": [text("", 50, BROWN, bestFit=True, minSize=24, maxSize=50, wrap=False)]}]}


def book_window():
    home = {"name": "btnHome", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                        "pos": [36, -26], "size": [140, 140]},
            "components": [img(color=[1, 1, 1, 0.92], cornerRadius=40, outlineWidth=6, outlineColor=ORANGE),
                           {"type": "ZelClickComponent"}],
            "children": [icon("ui/home")]}
    title = {"name": "lab_title", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                           "pos": [0, -36], "size": [1000, 130]},
             "components": [text("图鉴", 88, [1, 0.5, 0.12, 1], wrap=False, bestFit=True, minSize=40, maxSize=88),
                            lang("图鉴")]}
    tab = {"name": "Tab", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                   "pos": [0, -186], "size": [1260, 110]},
           "components": [{"type": "ToggleGroup"},
                          {"type": "ZelTab", "elementSrc": "tabSrc", "elementWidth": 300, "elementHeight": 110,
                           "space": 20, "defaultIndex": 0}],
           "children": [tab_button()]}
    grid = {"name": "content", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                        "pos": [0, -28], "size": [1380, 650]},
            "components": [{"type": "GridLayoutGroup", "cellSize": [250, 310], "spacing": [26, 30],
                            "constraint": "FixedColumnCount", "constraintCount": 5,
                            "childAlignment": "UpperCenter"},
                           {"type": "ZelGrid", "columnLimit": 5}],
            "children": [{"name": "item", "template": "ui/lllbookitem", "active": False}]}
    view = {"name": "listView", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pos": [0, -156],
                                         "size": [1400, -352]},
            "components": [img(color=[1, 1, 1, 0.55], cornerRadius=36),
                           {"type": "ScrollRect", "content": "content", "horizontal": False,
                            "movementType": "Elastic"},
                           {"type": "ListView", "sv": "", "grid": "content", "zelGrid": "content",
                            "itemSources": "content/item"}],
            "children": [grid]}
    return {"name": "lllbookwindow", "active": False, "rect": stretch(),
            "components": [{"type": "ZelPanel"}, img("ui/bg_main")],
            "children": [{"name": "top", "rect": stretch(), "children": [home, title]}, tab, view]}


def key_button(name, pos, child, color=None, sprite="ui/key"):
    comps = [img(sprite) if color is None else img(color=color, cornerRadius=40), {"type": "ZelClickComponent"}]
    node = {"name": name, "rect": {"size": [160, 125]}, "components": comps, "children": [child]}
    if pos is not None:
        node["rect"]["pos"] = pos
    return node


def digit(d, pos=None):
    label = {"name": "txt", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pos": [0, 4], "size": [0, 0]},
             "components": [text(str(d), 84, [1, 1, 1, 1], wrap=False)]}
    return key_button("btn_%d" % d, pos, label)


def gate_window():
    grid = {"name": "Grid", "rect": {"pos": [300, 72], "size": [520, 415]},
            "components": [{"type": "GridLayoutGroup", "cellSize": [160, 125], "spacing": [20, 20],
                            "constraint": "FixedColumnCount", "constraintCount": 3,
                            "childAlignment": "MiddleCenter"}],
            "children": [digit(d) for d in range(1, 10)]}
    answer_box = {"name": "sp_input", "rect": {"pos": [-300, -110], "size": [460, 150]},
                  "components": [img(color=[1, 1, 1, 1], cornerRadius=34, outlineWidth=6, outlineColor=ORANGE,
                                     raycastTarget=False)],
                  "children": [{"name": "lab_answer", "rect": stretch(),
                                "components": [text("", 100, INK, wrap=False)]}]}
    panel = {"name": "Sprite", "rect": {"size": [1320, 780]},
             "components": [{"type": "TweenScale", "enabled": False, "from": [0.6, 0.6, 1], "to": [1, 1, 1],
                             "duration": 0.3, "method": "backOut"},
                            img("ui/panel")],
             "children": [
                 {"name": "lab_title", "rect": {"pos": [-300, 272], "size": [600, 90]},
                  "components": [text("家长验证", 60, BROWN, wrap=False, bestFit=True, minSize=30, maxSize=60),
                                 lang("家长验证")]},
                 {"name": "lab_hint", "rect": {"pos": [-300, 196], "size": [600, 70]},
                  "components": [text("请回答问题以继续", 34, [0.45, 0.4, 0.35, 1], bold=False, bestFit=True,
                                      minSize=18, maxSize=34), lang("请回答问题以继续")]},
                 {"name": "lab_question", "rect": {"pos": [-300, 60], "size": [600, 170]},
                  "components": [text("", 120, [0.2, 0.36, 0.7, 1], wrap=False)]},
                 answer_box,
                 grid,
                 key_button("btn_x", [120, -218], icon("ui/delete", (0.2, 0.14, 0.8, 0.86)),
                            color=[0.56, 0.64, 0.8, 1]),
                 digit(0, [300, -218]),
                 key_button("btn_yes", [480, -218], icon("ui/ok", (0.22, 0.1, 0.78, 0.9)),
                            color=[0.32, 0.78, 0.4, 1])]}
    close = {"name": "btn_Close", "rect": {"pos": [634, 364], "size": [120, 120]},
             "components": [img("ui/close", preserveAspect=True), {"type": "ZelClickComponent"}]}
    # The backdrop takes every tap that misses the pad, so nothing below the gate can be reached.
    return {"name": "parentcenterenterwindow", "active": False, "rect": stretch(),
            "components": [{"type": "ZelPanel"}, img(color=[0.07, 0.1, 0.25, 0.62])],
            "children": [panel, close]}


def write(path, tree):
    full = os.path.join(OUT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


write("lllbookwindow", book_window())
write("ui/lllbookitem", book_item())
write("UI/Window/parentcenterenterwindow", gate_window())
