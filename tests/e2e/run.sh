#!/usr/bin/env bash
# End-to-end: the real game in an Xvfb window, driven with xdotool like a person with a mouse: a level-0
# board played, a board resized mid-game, and the window showing what the game's own screenshot shows.
#   tests/e2e/run.sh <build dir>
set -euo pipefail
build=$(cd "${1:?build dir}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (./build.sh deps installs it)"; exit 1; }
done
python3 "$here/play_level0.py" "$build/tinsu"
python3 "$here/resize_board.py" "$build/tinsu"
python3 "$here/window_shows_frame.py" "$build/tinsu"
exec python3 "$here/gallery_shot.py" "$build/tinsu"
