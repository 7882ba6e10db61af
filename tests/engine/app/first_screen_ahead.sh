#!/usr/bin/env bash
# The menu's background is drawn and the files it reads are parsed while SDL starts: the real game's first
# frame takes them all, whatever the window's shape; a scene that is not the menu starts none.
#   tests/engine/app/first_screen_ahead.sh <tinsu>
set -euo pipefail
tinsu=${1:?tinsu binary}
scratch=$(mktemp -d /tmp/tinsu-ahead.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "first_screen_ahead: FAILED: $*" >&2; exit 1; }

ahead() {  # the start-up trace's tally of the rasters drawn ahead, for a headless run with these options
    TINSU_TRACE_STARTUP=1 SDL_AUDIODRIVER=dummy "$tinsu" --headless --fixed-clock --frames 3 \
        --data-dir "$scratch/$1" "${@:2}" 2>&1 >/dev/null | grep -o 'rasters ahead: .*' || true
}
for window in "" "--window 1000x1000" "--window 801x1333"; do
    # shellcheck disable=SC2086
    got=$(ahead "d${window// /}" $window)
    [[ $got == "rasters ahead: 1 started, 1 taken; files parsed ahead: 9, 9 taken" ]] ||
        fail "menu ${window:-default window}: '$got'"
done
got=$(ahead gallery --gallery)
[[ $got == "rasters ahead: 0 started, 0 taken; files parsed ahead: 0, 0 taken" ]] || fail "gallery: '$got'"
echo "first_screen_ahead: ok"
