#!/usr/bin/env bash
# Instructions per frame of the 4 x 5 all-flipping board, counted by callgrind (repeatable on a noisy
# machine): only GameFrame is counted, over 600 frames.   bench/callgrind_frame.sh <bench build dir>
set -euo pipefail
build=${1:?build dir}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
command -v valgrind >/dev/null || { echo "callgrind: valgrind is missing" >&2; exit 1; }
valgrind --tool=callgrind --callgrind-out-file="$out/cg.out" --toggle-collect='*GameFrame*' \
    "$build/tinsu_bench" --benchmark_filter='WholeFrame' >/dev/null 2>"$out/log" || { cat "$out/log" >&2; exit 1; }
total=$(grep -E '^(summary|totals):' "$out/cg.out" | head -1 | awk '{print $2}')
python3 -c "import json; print(json.dumps([{'name': 'callgrind: instructions per frame, 4 x 5 board all flipping (600 frames)', 'value': $total / 600, 'unit': 'ins'}]))"
