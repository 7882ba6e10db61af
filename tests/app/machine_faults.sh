#!/usr/bin/env bash
# Faults of the machine: a data folder that is read-only, unreadable, missing or full, damaged or missing
# resources, no sound device, no display, a first scene that does not load, taps far off the screen. Each
# must give a clear line and let the game go on (exit 0), or, where nothing can be shown (the main text
# font, the first scene), stop with one line and exit 1; and nothing already stored may be lost.
#   tests/app/machine_faults.sh <tinsu>        prints what the game said for each fault
set -uo pipefail
tinsu=$(cd "$(dirname "${1:?tinsu binary}")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
resources=$(cd "$here/../../resources" && pwd)
work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    mountpoint -q "$work/full" 2>/dev/null && umount "$work/full"
    chmod -R u+rwx "$work" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
stored='{"tinsu-prefs":1,"values":{"Tinsu_IsOpenSe":{"i":0},"kept":{"s":"the child'"'"'s"}}}'
printf 'wait 1\ntap 400 96\nwait 0.5\ntap 810 620\nwait 2\n' >"$work/taps.txt"  # the sound switch, a category

# As someone other than root where the test runs as root (root reads and writes past permissions).
as_user() {
    if [ "$(id -u)" -eq 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"; else "$@"; fi
}

# check <name> <want exit> <want text> <command...>: runs it, shows what it said, checks code and text.
check() {
    local name=$1 want=$2 text=$3
    shift 3
    local out code
    out=$("$@" 2>&1)
    code=$?
    local said
    said=$(printf '%s\n' "$out" | grep -v '^\[info\]' | head -n 3 | tr '\n' ' ')
    if [ "$code" -ne "$want" ] || { [ -n "$text" ] && ! printf '%s' "$out" | grep -qF -- "$text"; }; then
        echo "FAILED  $name: exit $code (want $want), said: $said"
        failed=1
    else
        echo "ok      $name: exit $code, said: $said"
    fi
}

# kept <name> <file>: the stored preferences are still there, byte for byte.
kept() {
    if [ "$(cat "$2" 2>/dev/null)" != "$stored" ]; then
        echo "FAILED  $1: the stored preferences changed or went"
        failed=1
    fi
}

run() { "$tinsu" --headless --fixed-clock --frames 240 "$@"; }

# The data folder.
mkdir -p "$work/ro" && printf '%s' "$stored" >"$work/ro/prefs.json"
chmod 444 "$work/ro/prefs.json" && chmod 555 "$work/ro" && chmod 755 "$work"
check "read-only data folder" 0 "save failed" as_user "$tinsu" --headless --fixed-clock --frames 240 \
    --data-dir "$work/ro" --script "$work/taps.txt" --resources "$resources"
kept "read-only data folder" "$work/ro/prefs.json"

mkdir -p "$work/locked" && printf '%s' "$stored" >"$work/locked/prefs.json" && chmod 000 "$work/locked/prefs.json"
chmod 777 "$work/locked"
check "unreadable prefs" 0 "keeping it" as_user "$tinsu" --headless --fixed-clock --frames 240 \
    --data-dir "$work/locked" --script "$work/taps.txt" --resources "$resources"
chmod 644 "$work/locked/prefs.json"
kept "unreadable prefs" "$work/locked/prefs.json"

check "data folder cannot be made" 0 "cannot make the data folder" run --data-dir /proc/tinsu-data \
    --script "$work/taps.txt"

mkdir -p "$work/full"
if mount -t tmpfs -o size=64k tmpfs "$work/full" 2>/dev/null; then
    printf '%s' "$stored" >"$work/full/prefs.json"
    dd if=/dev/zero of="$work/full/filler" bs=1k count=200 2>/dev/null
    check "full data folder" 0 "No space left" run --data-dir "$work/full" --script "$work/taps.txt"
    kept "full data folder" "$work/full/prefs.json"
    umount "$work/full"
else
    echo "skipped full data folder: no tmpfs mount here (needs root with mount rights)"
fi

# Resources: damaged or missing pieces.
damaged() {  # damaged <name>: a copy of the resources folder
    mkdir -p "$work/res-$1" && cp -rL "$resources/." "$work/res-$1/"
    echo "$work/res-$1"
}
r=$(damaged picture) && echo "not a picture" >"$r/animal/1.svg" && printf '<svg' >"$r/animal/2.svg"
check "damaged picture" 0 "texture decode failed" run --resources "$r" --data-dir "$work/d1" --script "$work/taps.txt"
r=$(damaged sound) && echo "not a sound" >"$r/sound/0.ogg" && echo "not a sound" >"$r/sound/1.ogg"
check "damaged sound" 0 "cannot decode" run --resources "$r" --data-dir "$work/d2" --script "$work/taps.txt"
# The fonts come from the font packages unless the resources hold a copy, which is taken first. A machine
# without the packages: an empty folder over the system fonts, seen by the one game process only (a mount
# namespace of its own, which needs root).
system_fonts=/usr/share/fonts/truetype
no_font_packages() {
    unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs "$0" && exec "$@"' "$system_fonts" "$@"
}
r=$(damaged badfont) && mkdir -p "$r/fonts" && echo "not a font" >"$r/fonts/main.ttf"
check "damaged main font" 1 "is damaged" run --resources "$r" --data-dir "$work/d5"
if [ -f "$system_fonts/noto/NotoSans-Bold.ttf" ] && no_font_packages true 2>/dev/null; then
    r=$(damaged font) && mkdir -p "$r/fonts" && cp "$system_fonts/noto/NotoSans-Bold.ttf" "$r/fonts/main.ttf"
    echo "not a font" >"$r/fonts/cjk.ttc"
    check "missing and damaged fallback fonts" 0 "font not found: fonts/arabic" no_font_packages \
        "$tinsu" --headless --fixed-clock --frames 90 --resources "$r" --data-dir "$work/d3"
    check "missing main font" 1 "main text font \"fonts/main\" is missing" no_font_packages \
        "$tinsu" --headless --fixed-clock --frames 90 --data-dir "$work/d4"
else
    echo "skipped missing fonts: the font packages are not installed, or no mount namespace here (needs root)"
fi
r=$(damaged scene) && rm "$r/firstscene.json"
check "missing first scene" 1 "first scene could not be loaded" run --resources "$r" --data-dir "$work/d6"
r=$(damaged brokenscene) && printf '{"name": "firstscene", "children": [' >"$r/firstscene.json"
check "broken first scene" 1 "first scene could not be loaded" run --resources "$r" --data-dir "$work/d7"

# Input and devices.
printf 'tap 3e9 -3e9\ntap -1e30 1e30\nwait 0.5\n' >"$work/far.txt"
check "taps far off the screen" 0 "" run --data-dir "$work/d8" --script "$work/far.txt"
check "no display" 0 "no display found, running headless" env -u DISPLAY -u WAYLAND_DISPLAY \
    "$tinsu" --fixed-clock --frames 60 --data-dir "$work/d9"
check "a display that does not answer" 0 "no display answered, running headless" env -u WAYLAND_DISPLAY DISPLAY=:4242 \
    "$tinsu" --fixed-clock --frames 60 --data-dir "$work/d10"
if command -v Xvfb >/dev/null; then
    Xvfb :57 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    check "no sound device" 0 "no sound device" env DISPLAY=:57 SDL_AUDIODRIVER=nosuchdevice \
        "$tinsu" --fixed-clock --frames 240 --data-dir "$work/d11" --script "$work/taps.txt"
else
    echo "skipped no sound device: no Xvfb"
fi

exit $failed
