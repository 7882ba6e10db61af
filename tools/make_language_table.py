#!/usr/bin/env python3
"""Writes the text table resources/table/Language.json from the sources in tools/language/*.tsv.

Each .tsv file is one area of the game (core.tsv: message boxes, quit question, share texts; add your own
file for a new window so that merges stay apart). Its first line names the columns: "key" and the table's
members in any order; FLB and YD may be left out, they take the English text. Every other row is one key
and its texts, separated by tabs; blank lines and lines starting with "#" are skipped.

The picture book's names come from tools/make_lllbook_table.py (its language rows) when that file exists.

    python3 tools/make_language_table.py            # writes the table
    python3 tools/make_language_table.py --check    # fails when the table is not up to date

A key given twice, a row with a missing or empty text, or an unknown column stops the script with the
file and line."""
import glob
import importlib.util
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The members of a row, in the order they are written (the order of the Language record).
MEMBERS = ["key", "en", "HANT", "cn", "JPN", "KOR", "HL", "RUS", "ALB", "FLB", "YN", "PTY", "YD"]
ENGLISH_COPIES = ["FLB", "YD"]  # no device language selects them; they show the English text


def fail(where, why):
    sys.exit(f"make_language_table: {where}: {why}")


def read_tsv(path):
    rows = []
    header = None
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n").rstrip("\r")
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.split("\t")
            where = f"{os.path.relpath(path, ROOT)}:{n}"
            if header is None:
                header = cells
                for c in header:
                    if c not in MEMBERS:
                        fail(where, f"unknown column {c!r} (columns: {', '.join(MEMBERS)})")
                if "key" not in header or "en" not in header:
                    fail(where, "the header needs the columns key and en")
                continue
            if len(cells) != len(header):
                fail(where, f"{len(cells)} cells for {len(header)} columns")
            rows.append((where, dict(zip(header, cells))))
    return rows


def book_rows():
    script = os.path.join(ROOT, "tools", "make_lllbook_table.py")
    if not os.path.exists(script):
        return []
    found = importlib.util.spec_from_file_location("make_lllbook_table", script)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    by_lower = {m.lower(): m for m in MEMBERS}
    rows = []
    for i, row in enumerate(module.language_rows(), 1):
        rows.append((f"tools/make_lllbook_table.py row {i}", {by_lower.get(k.lower(), k): v for k, v in row.items()}))
    return rows


def table():
    sources = []
    for path in sorted(glob.glob(os.path.join(ROOT, "tools", "language", "*.tsv"))):
        sources += read_tsv(path)
    sources += book_rows()
    seen = {}
    out = []
    for where, row in sources:
        for m in ENGLISH_COPIES:
            row.setdefault(m, row.get("en", ""))
        for m in MEMBERS:
            if not row.get(m, "").strip():
                fail(where, f"no text for {m} (key {row.get('key', '')!r})")
        key = row["key"]
        if key in seen:
            fail(where, f"key {key!r} is given twice (first at {seen[key]})")
        seen[key] = where
        out.append({m: row[m] for m in MEMBERS})
    return out


def render(rows):
    return '{ "list": [\n' + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n] }\n"


def main():
    path = os.path.join(ROOT, "resources", "table", "Language.json")
    text = render(table())
    if "--check" in sys.argv:
        with open(path, encoding="utf-8") as f:
            if f.read() != text:
                sys.exit("make_language_table: resources/table/Language.json is out of date; run the script")
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
