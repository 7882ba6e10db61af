#!/usr/bin/env bash
# The soak: the real game headless on the virtual clock, the bot and random taps, drags and keys, every
# frame checked (src/game/Soak.h). Fails on a broken rule (exit 3), a crash, or a sanitizer report.
#   tests/app/soak.sh <tinsu> [frames] [seed]
set -euo pipefail
tinsu=${1:?tinsu binary}
frames=${2:-100000}
seed=${3:-7}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
start=$(date +%s)
"$tinsu" --headless --soak "$frames" --seed "$seed" --data-dir "$data" 2>"$data/log" || {
    code=$?
    tail -n 20 "$data/log"
    echo "soak: FAILED (exit $code)"
    exit 1
}
grep -q "soak: $frames frames clean" "$data/log" || { cat "$data/log"; echo "soak: no summary"; exit 1; }
grep "soak:" "$data/log"
echo "soak: $(($(date +%s) - start)) s"
