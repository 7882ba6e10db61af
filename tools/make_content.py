#!/usr/bin/env python3
"""Writes the sample content server under content/: the switch table and the cross-promotion catalogue for
every store folder, and one JPEG icon per promoted app (drawn with ImageMagick's convert).
Run from the repository root: tools/make_content.py [content]"""
import json, os, subprocess, sys

out = sys.argv[1] if len(sys.argv) > 1 else "content"
stores = ["Google", "HuaWei", "Vivo", "TapTap", "C360", "XiaoMi", "SamSung", "MeiZu", "ALi", "BaiDu"]
switch_stores = stores[:8]  # the switch table is read for the entry's eight stores only

# Every switch on, for this game (7) and a sibling app, so a run against this server shows everything.
switches = {"list": [
    {"id": 7, "name": "Tinsu memory", "isShowInter": 1, "isShowBanner": 1, "isShowVideo": 1, "isShowSelfAd": 1, "isParentCtrl": 1},
    {"id": 6, "name": "Tinsu puzzle", "isShowInter": 1, "isShowBanner": 1, "isShowVideo": 1, "isShowSelfAd": 1, "isParentCtrl": 1},
]}

def temp(*ids):
    return json.dumps({"listInt": list(ids)}, separators=(",", ":"))

# (id, en, cn, weight, state, adIcon, group, pos, filterApp, colour, glyph)
apps = [
    (11, "Puzzle Zoo", "拼图动物园", 10, 1, 0, 1, temp(1, 2), temp(), "#ff9f43", "circle"),
    (12, "Compose Songs", "儿歌创作", 20, 2, 1, 1, temp(2), temp(), "#54a0ff", "note"),
    (13, "Color Cars", "涂色汽车", 30, 0, 0, 2, temp(2), temp(), "#10ac84", "square"),
    (14, "Little Chef", "小厨师", 40, 1, 0, 2, temp(1, 2), temp(), "#ee5253", "triangle"),
    (15, "Star Count", "数星星", 50, 0, 1, 1, temp(2), temp(), "#5f27cd", "star"),
    (16, "Ocean Friends", "海洋朋友", 60, 2, 0, 3, temp(2), temp(7), "#0abde3", "circle"),  # not in this game
    (7, "Tinsu Memory", "记忆翻翻乐", 5, 0, 0, 1, temp(1), temp(7), "#feca57", "square"),
]

def record(a, store):
    id_, en, cn, weight, state, ad, group, pos, filt, _, _ = a
    slug = en.lower().replace(" ", "")
    return {"id": id_, "web": f"https://tinsu.example/apps/{slug}", "cn": cn, "web_and":
            f"https://play.google.com/store/apps/details?id=com.tinsu.{slug}", "en": en, "hant": cn,
            "weight": weight, "filterApp": filt, "state": state, "andID": f"com.tinsu.{slug}", "adIcon": ad,
            "pos": pos, "tapId": str(200000 + id_), "group": group}

def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")

for s in stores:
    write(f"{out}/table/Android/{s}/InterpolateNew.txt", {"list": [record(a, s) for a in apps]})
    if s in switch_stores:
        write(f"{out}/table/Android/{s}/NetParams.txt", switches)

shapes = {
    "circle": ["-draw", "circle 128,128 128,52"],
    "square": ["-draw", "roundrectangle 62,62 194,194 24,24"],
    "triangle": ["-draw", "polygon 128,48 212,200 44,200"],
    "star": ["-draw", "polygon 128,40 150,104 218,104 163,144 184,210 128,170 72,210 93,144 38,104 106,104"],
    "note": ["-draw", "circle 100,180 100,150", "-draw", "rectangle 122,60 136,180", "-draw", "rectangle 122,60 180,80"],
}
os.makedirs(f"{out}/InterpolateIcon", exist_ok=True)
for a in apps:
    id_, colour, glyph = a[0], a[9], a[10]
    subprocess.run(["convert", "-size", "256x256", f"radial-gradient:white-{colour}", "-fill", "white",
                    "-stroke", "#00000033", "-strokewidth", "6", *shapes[glyph], "-strip", "-quality", "80",
                    f"{out}/InterpolateIcon/{id_}.jpg"], check=True)
