#!/usr/bin/env bash
# Instructions per frame counted by callgrind (repeatable on a noisy machine), each benchmark's frame
# function alone: the 4 x 5 board with every card flipping (GameFrame, 600 frames), the board as the bot
# plays it (BotFrame, 1200 frames) and the menu with one picture wobbling (WobbleFrame, 600 frames).
#   bench/callgrind_frame.sh <bench build dir> [board|bot|wobble ...]   (default: all three)
set -euo pipefail
build=${1:?build dir}
shift
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(board bot wobble)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
command -v valgrind >/dev/null || { echo "callgrind: valgrind is missing" >&2; exit 1; }

figures=()
for c in "${cases[@]}"; do
    case $c in
        board) fn=GameFrame filter=WholeFrame frames=600 what='4 x 5 board all flipping (600 frames)' ;;
        bot) fn=BotFrame filter=BotPlaying frames=1200 what='4 x 5 board, the bot playing (1200 frames)' ;;
        wobble) fn=WobbleFrame filter=MenuOnePictureWobbling frames=600 what='menu, one picture wobbling (600 frames)' ;;
        *) echo "callgrind: unknown case $c" >&2; exit 1 ;;
    esac
    valgrind --tool=callgrind --callgrind-out-file="$out/$c.out" --toggle-collect="*$fn*" \
        "$build/tinsu_bench" --benchmark_filter="$filter" >/dev/null 2>"$out/log" || { cat "$out/log" >&2; exit 1; }
    total=$(grep -E '^(summary|totals):' "$out/$c.out" | head -1 | awk '{print $2}')
    figures+=("{'name': 'callgrind: instructions per frame, $what', 'value': $total / $frames, 'unit': 'ins'}")
    [ -z "${CALLGRIND_KEEP:-}" ] || cp "$out/$c.out" "$CALLGRIND_KEEP/$c.out"
done
python3 -c "import json; print(json.dumps([$(IFS=,; echo "${figures[*]}")]))"
