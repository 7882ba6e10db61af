#!/usr/bin/env bash
# Runs each fuzz target for a while (default 30 s each) from its seed folder.
#   fuzz/run_all.sh <build dir> [seconds]
set -euo pipefail
build=${1:?build dir}
seconds=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
status=0
for target in "$build"/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    [ -d "$here/seeds/${name#fuzz_}" ] && cp -n "$here/seeds/${name#fuzz_}"/* "$corpus"/ 2>/dev/null || true
    echo "== $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -max_len=8192 "$corpus" 2>&1 | tail -n 3 || status=1
done
exit $status
