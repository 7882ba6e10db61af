#!/usr/bin/env bash
# Screenshots of the main menu, a 4 x 5 board and the level-pass window at the window shapes a player
# meets (16:9, 4:3, a wide phone, a tall phone, a small window), for looking at after layout changes.
#   tools/window_shots.sh <build dir> <out dir>
set -euo pipefail
bin="${1:?build dir}/tinsu"
out=${2:?out dir}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for size in 1280x720 1024x768 2340x1080 1080x2340 800x600; do
    run() { "$bin" --headless --fixed-clock --seed 3 --window "$size" --data-dir "$data/$size" "$@" >/dev/null; }
    run --frames 120 --screenshot "$out/menu-$size.png"
    # The bot (same seed, same game) passes a 3 x 4 board by frame 3100 and is midway on a 4 x 5 at 3800.
    run --autoplay --frames 3100 --screenshot "$out/pass-$size.png"
    run --autoplay --frames 3800 --screenshot "$out/board-$size.png"
done
echo "window_shots: $(ls "$out" | wc -l) pictures in $out"
