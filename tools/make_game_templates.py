#!/usr/bin/env python3
"""Writes the memory game's window templates (main menu, game window) as JSON."""
import json, sys, os
out = sys.argv[1] if len(sys.argv) > 1 else "resources"

def img(sprite=None, **kw):
    c = {"type": "Image"}
    if sprite: c["sprite"] = sprite
    c.update(kw)
    return c

def stretch(): return {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}

def round_btn(name, icon, rect, extra=()):
    return {"name": name, "rect": rect,
            "components": [img(color=[1, 1, 1, 0.92], cornerRadius=40, outlineWidth=6,
                               outlineColor=[1, 0.62, 0.2, 1]), {"type": "ZelClickComponent"}, *extra],
            "children": [{"name": "icon", "rect": {"anchorMin": [0.18, 0.18], "anchorMax": [0.82, 0.82], "size": [0, 0]},
                          "components": [img(icon, preserveAspect=True, raycastTarget=False)]}]}

def header_left(active_more=True, active_star=True):
    def at(x): return {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pos": [x, 0], "size": [128, 128]}
    slots = iter([64, 214, 364])
    more = round_btn("btnMoreGame", "ui/more", at(next(slots) if active_more else 64))
    star = round_btn("btnStar", "ui/star", at(next(slots) if active_star else 214))
    se = round_btn("btn_se", "ui/sound_on", at(next(slots)), extra=[{"type": "SeBtn", "noSe": "noSe", "btnSe": ""}])
    # The mark shown while sound effects are off covers the button's own icon completely; its red rim and
    # red bar read at a glance.
    se["children"].append({"name": "noSe", "active": False, "rect": stretch(),
                           "components": [img(color=[1, 1, 1, 1], cornerRadius=40, outlineWidth=6,
                                              outlineColor=[0.9, 0.2, 0.17, 1], raycastTarget=False)],
                           "children": [{"name": "icon", "rect": {"anchorMin": [0.18, 0.18], "anchorMax": [0.82, 0.82], "size": [0, 0]},
                                         "components": [img("ui/sound_off", preserveAspect=True, raycastTarget=False)]}]})
    if not active_more: more["active"] = False
    if not active_star: star["active"] = False
    return {"name": "topLeftP", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "pos": [36, -26], "size": [440, 140]},
            "children": [{"name": "left", "rect": stretch(),
                          "components": [{"type": "TweenPosition", "enabled": False, "from": [-480, 0, 0], "to": [0, 0, 0],
                                          "duration": 0.4, "method": "EaseOut"}],
                          "children": [more, star, se]}]}

def main_menu():
    # Four cards that still fit a 4:3 screen (design width 1440): 4 x 320 plus three gaps of 40.
    cats = [("btnAnimal", "animal/1", -540, "动物"), ("btnShape", "shape/8", -180, "形状"),
            ("btnTraffic", "traffic/1", 180, "交通工具"), ("btnFood", "food/1", 540, "食物")]
    games = []
    for name, pic, x, title_key in cats:
        games.append({"name": name, "rect": {"pos": [x, -80], "size": [320, 320]},
            "components": [{"type": "TweenScale", "enabled": False, "from": [0, 0, 1], "to": [1, 1, 1], "duration": 0.45, "method": "backOut"}],
            "children": [{"name": name, "rect": stretch(),
                "components": [img("ui/card_front"), {"type": "ZelClickComponent"}, {"type": "FocusStart"}],
                "children": [{"name": "pic", "rect": {"anchorMin": [0.16, 0.16], "anchorMax": [0.84, 0.84], "size": [0, 0]},
                    "components": [img(pic, preserveAspect=True, raycastTarget=False),
                        {"type": "TweenRotation", "enabled": False, "from": [0, 0, -9], "to": [0, 0, 9], "duration": 0.8,
                         "curve": [[0, 0.5], [0.25, 1], [0.75, 0], [1, 0.5]]},
                        {"type": "CgRandomTween", "tweener": "", "tweenCd": [2.5, 5.5], "tweenPercent": 45}]}]},
                # The category's name under its card, in the current language.
                {"name": "caption", "rect": {"pos": [0, -204], "size": [300, 74]},
                 "components": [img(color=[1, 1, 1, 0.95], cornerRadius=37, raycastTarget=False)],
                 "children": [{"name": "txt", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-24, -8]},
                     "components": [{"type": "Text", "text": title_key, "fontSize": 46, "bold": True, "alignment": "MiddleCenter",
                                     "wrap": False, "bestFit": True, "minSize": 24, "maxSize": 46,
                                     "color": [0.55, 0.3, 0.08, 1], "raycastTarget": False},
                                    {"type": "ZelLanguageComponent", "key": title_key}]}]}]})
    return {"name": "kidmainwindow", "rect": stretch(),
        "components": [{"type": "ZelPanel"}, img("ui/bg_main", fillCrop=True)],
        "children": [
            {"name": "title", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -50], "size": [500, 180]},
             "components": [{"type": "Text", "text": "Tinsu", "fontSize": 140, "bold": True, "alignment": "MiddleCenter", "wrap": False,
                             "color": [1, 0.5, 0.12, 1], "raycastTarget": False},
                            {"type": "ZelLanguageComponent", "key": "Tinsu"}]},
            {"name": "games", "rect": stretch(),
             "components": [{"type": "TwGroups", "tws": [c[0] for c in cats], "cd": 0.15}],
             "children": games},
            {"name": "top", "rect": stretch(), "children": [
                header_left(),
                {"name": "right", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "pos": [-36, -26], "size": [150, 150]},
                 "children": [round_btn("btn_tujian", "ui/book", stretch())]}]}]}

def grid(name, cols, cell, spacing, pos_y):
    return {"name": name, "active": False,
            "rect": {"pos": [0, pos_y], "size": [cols * cell + (cols - 1) * spacing, 900]},
            "components": [{"type": "GridLayoutGroup", "cellSize": [cell, cell], "spacing": [spacing, spacing],
                            "constraint": "FixedColumnCount", "constraintCount": cols, "childAlignment": "MiddleCenter"},
                           {"type": "ListView"}],
            "children": [{"name": "item", "template": "ui/piccard", "active": False}]}

def game_window():
    stars = []
    for i, rate in enumerate([0, 0.3, 0.6]):
        stars.append({"name": f"s{i+1}", "rect": {"anchorMin": [rate if rate > 0 else 0.03, 0.5], "anchorMax": [rate if rate > 0 else 0.03, 0.5], "size": [76, 76]},
                      "components": [img("ui/star_off", preserveAspect=True, raycastTarget=False),
                                     {"type": "GameStar", "light": "light", "openValueRate": rate}],
                      "children": [{"name": "light", "rect": stretch(),
                                    "components": [img("ui/star", preserveAspect=True, raycastTarget=False)]}]})
    slider = {"name": "slider", "rect": {"pos": [-40, 0], "size": [620, 44]},
        "components": [{"type": "Slider", "interactable": False, "fillRect": "Fill Area/Fill"},
                       {"type": "CutDownBar", "bar": "", "txt": "time"},
                       {"type": "GameStarList", "stars": ["stars/s1", "stars/s2", "stars/s3"]}],
        "children": [
            {"name": "Background", "rect": stretch(),
             "components": [img(color=[1, 1, 1, 0.9], cornerRadius=22, outlineWidth=5, outlineColor=[0.36, 0.6, 0.9, 1], raycastTarget=False)]},
            {"name": "Fill Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-16, -16]},
             "children": [{"name": "Fill", "rect": stretch(),
                           "components": [img(color=[0.45, 0.82, 0.35, 1], cornerRadius=14, raycastTarget=False)]}]},
            {"name": "stars", "rect": stretch(), "children": stars},
            {"name": "time", "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [0, 0.5], "pos": [34, 0], "size": [160, 90]},
             "components": [{"type": "Text", "text": "60", "fontSize": 60, "bold": True, "alignment": "MiddleLeft",
                             "wrap": False, "color": [0.2, 0.36, 0.7, 1], "raycastTarget": False}]}]}
    # Created hidden: only Show brings a window up (an early read of inst() must not cover the menu).
    return {"name": "kidgamewindow", "active": False, "rect": stretch(),
        "components": [{"type": "ZelPanel"}, img("ui/bg_game", fillCrop=True)],
        "children": [
            {"name": "games", "rect": stretch(),
             "components": [{"type": "TwGroups", "cd": 0}],
             "children": [grid("list2_3", 3, 300, 40, -70), grid("list3_4", 4, 240, 30, -75), grid("list4_5", 5, 190, 20, -80)]},
            {"name": "Image", "active": False, "rect": stretch(), "components": [img(color=[1, 1, 1, 0])]},
            {"name": "top", "rect": stretch(), "children": [
                header_left(active_more=False, active_star=False),
                {"name": "topLeftP (1)", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -46], "size": [800, 100]},
                 "children": [slider]},
                {"name": "btnHome", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "pos": [-36, -26], "size": [140, 140]},
                 "components": [img(color=[1, 1, 1, 0.92], cornerRadius=40, outlineWidth=6, outlineColor=[1, 0.62, 0.2, 1]),
                                {"type": "ZelClickComponent"}],
                 "children": [{"name": "icon", "rect": {"anchorMin": [0.18, 0.18], "anchorMax": [0.82, 0.82], "size": [0, 0]},
                               "components": [img("ui/home", preserveAspect=True, raycastTarget=False)]}]}]}]}

def write(name, tree):
    with open(os.path.join(out, name + ".json"), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")

write("kidmainwindow", main_menu())
write("kidgamewindow", game_window())
