#!/usr/bin/env bash
# Runs each fuzz target for a while from its seed folder; any crash, leak or sanitizer report fails.
#   fuzz/run_all.sh <build dir> [seconds each]      (default: $FUZZ_SECONDS, else 60)
# The input cap (FUZZ_MAX_LEN, 1 MiB) is large enough for the nesting faults (50,000 levels deep).
set -euo pipefail
build=$(cd "${1:?build dir}" && pwd)
seconds=${2:-${FUZZ_SECONDS:-60}}
max_len=${FUZZ_MAX_LEN:-1048576}
here=$(cd "$(dirname "$0")" && pwd)
status=0
found=0
for target in "$build"/fuzz_*; do
    [ -x "$target" ] && [ -f "$target" ] || continue
    found=1
    name=$(basename "$target")
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    seeds="$here/seeds/${name#fuzz_}"
    [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
    log="$build/$name.log"
    if (cd "$build" && "$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
            -rss_limit_mb=2560 -print_final_stats=1 "$corpus" >"$log" 2>&1); then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
        cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*' || echo "?")
        echo "fuzz: $name clean, $runs runs in ${seconds}s, coverage $cov edges"
    else
        echo "fuzz: $name FAILED (log: $log)"
        grep -E "ERROR|SUMMARY|Test unit written" "$log" | head -n 5 || tail -n 20 "$log"
        status=1
    fi
done
[ $found -eq 1 ] || { echo "fuzz: no fuzz targets in $build"; exit 1; }
exit $status
