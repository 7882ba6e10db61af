#!/usr/bin/env bash
# Runs every benchmark and prints one table: figure, measured value, goal.
#   bench/run_all.sh <build dir>
set -euo pipefail
build=${1:?build dir}
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$build/tinsu_bench" --benchmark_format=json --benchmark_out="$out/bench.json" \
    --benchmark_out_format=json --benchmark_min_time=0.2 >/dev/null
"$here/measure_app.py" "$build/tinsu" > "$out/app.json"
extra=("$out/app.json")
if command -v Xvfb >/dev/null; then
    "$here/measure_window.py" "$build/tinsu" > "$out/window.json" && extra+=("$out/window.json")
fi
lmemory=$(command -v lmemory || echo /usr/games/lmemory)
if command -v Xvfb >/dev/null && [ -x "$lmemory" ] && cc -O2 -o "$build/firstframe" "$here/firstframe.c" -lX11; then
    "$here/compare_lmemory.py" "$build/tinsu" "$build/firstframe" > "$out/compare.json" && extra+=("$out/compare.json")
fi
# What any X client pays for the same frames, doing nothing else: the floor under the CPU figures above.
if command -v Xvfb >/dev/null && cc -O2 -o "$build/xclient_floor" "$here/xclient_floor.c" -lX11; then
    "$here/xclient_floor.py" "$build/xclient_floor" > "$out/floor.json" && extra+=("$out/floor.json")
fi
if command -v valgrind >/dev/null; then
    "$here/callgrind_frame.sh" "$build" > "$out/callgrind.json" && extra+=("$out/callgrind.json")
fi
python3 "$here/print_table.py" "$out/bench.json" "${extra[@]}"
