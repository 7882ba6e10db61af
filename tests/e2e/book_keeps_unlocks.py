#!/usr/bin/env python3
"""The picture book fills up as a child plays and keeps it: the real game plays boards on its own
(--autoplay) with a fresh data folder, quits, and a second launch with the same folder opens the book
from the menu's button. The pairs found in the first launch show unlocked there, the others locked.

    tests/e2e/book_keeps_unlocks.py <tinsu binary>"""
import json
import os
import subprocess
import sys
import tempfile


def run(binary, data, *args):
    cmd = [binary, "--headless", "--fixed-clock", "--seed", "3", "--lang", "en", "--data-dir", data, *args]
    subprocess.run(cmd, check=True, timeout=120, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as data:
        run(binary, data, "--autoplay", "--frames", "1500")
        stored = json.load(open(os.path.join(data, "prefs.json")))["values"].get("LLLBook", {}).get("s", "")
        ids = [int(p) for p in stored.split("|")[:-1]]
        if not ids:
            sys.exit("book_keeps_unlocks: the first launch unlocked nothing (stored %r)" % stored)
        script = os.path.join(data, "open_book.txt")
        dump = os.path.join(data, "book.json")
        with open(script, "w") as f:
            f.write("wait 1\ntap 1809 101\nwait 1\ndump %s\nquit\n" % dump)
        run(binary, data, "--script", script, "--frames", "600")
        nodes = json.load(open(dump))["nodes"]
        book = [n for n in nodes if n["path"].endswith("/lllbookwindow")]
        if not book or not book[0]["components"]["LllBookWindow"]["isShowing"]:
            sys.exit("book_keeps_unlocks: the book did not open")
        entries = [n["components"]["LllBookPicListItem"] for n in nodes
                   if "LllBookPicListItem" in n["components"] and n["visible"]]
        if len(entries) != 10:
            sys.exit("book_keeps_unlocks: %d entries shown, not 10" % len(entries))
        wrong = [e for e in entries if e["unlocked"] != (e["id"] in ids)]
        if wrong:
            sys.exit("book_keeps_unlocks: entries not as stored (%s): %s" % (stored, wrong))
        print("book_keeps_unlocks: %d pictures found, %d of them in the first tab, kept" %
              (len(ids), sum(e["unlocked"] for e in entries)))


if __name__ == "__main__":
    main()
