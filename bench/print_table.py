#!/usr/bin/env python3
"""Prints the benchmark figures as one table. Benchmark names carry their goal: BM_Name_goal200us."""
import json
import re
import sys

UNIT_NS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


def goal_of(name):
    m = re.search(r"_goal(\d+(?:\.\d+)?)(ns|us|ms|MiB|pct|ins)", name)
    return (float(m.group(1)), m.group(2)) if m else (None, "")


def fmt(value, unit):
    # Three significant digits below 100 (a CPU share of 0.26 % or a ratio of 0.91 beside its goal), else
    # one decimal, and none from 1000 on.
    if abs(value) < 100:
        return f"{value:#.3g} {unit}"
    return f"{value:,.1f} {unit}" if value < 1000 else f"{value:,.0f} {unit}"


rows = []
bench = json.load(open(sys.argv[1]))
for b in bench.get("benchmarks", []):
    if b.get("run_type") == "aggregate":
        continue
    name = b["name"]
    goal, gunit = goal_of(name)
    title = re.sub(r"^BM_|_goal.*$", "", name)
    figures = [(k[7:], v) for k, v in b.items() if k.startswith("figure_")]
    if gunit == "ins":  # a count with its goal; the figures are the result, not the time
        for k, v in figures:
            rows.append((f"{title}: {k}", fmt(v, ""), f"= {goal:g}"))
        continue
    # A "seconds_per_item" counter is the figure when present, else the time per iteration.
    per = [b["seconds_per_item"]] if "seconds_per_item" in b else []
    if per and gunit in UNIT_NS:
        value = per[0] * 1e9 / UNIT_NS[gunit]
    elif gunit in UNIT_NS:
        value = b["real_time"] * UNIT_NS[b["time_unit"]] / UNIT_NS[gunit]
    else:
        value = b["real_time"]
        gunit = b["time_unit"]
    for k, v in figures:
        rows.append((f"{title}: {k}", fmt(v, ""), ""))
    rows.append((title, fmt(value, gunit), f"< {goal:g} {gunit}" if goal else ""))

for extra in sys.argv[2:]:
    for r in json.load(open(extra)):
        rows.append((r["name"], fmt(r["value"], r["unit"]), f"< {r['goal']:g} {r['unit']}" if r.get("goal") else ""))

w = max(len(r[0]) for r in rows) + 2
print(f"{'figure':<{w}}{'measured':>16}   goal")
print("-" * (w + 30))
for name, value, goal in rows:
    print(f"{name:<{w}}{value:>16}   {goal}")
