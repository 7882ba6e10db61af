#!/usr/bin/env bash
# The Vorbis decoder, the picture decoders and libcurl are not linked into the game, the menu opens no
# picture decoder, a board that plays its sounds opens libvorbisfile, and SDL2_mixer is never opened.
#   tests/engine/app/late_libraries.sh <tinsu>
set -euo pipefail
tinsu=${1:?tinsu binary}
scratch=$(mktemp -d /tmp/tinsu-late.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "late_libraries: FAILED: $*" >&2; exit 1; }

needed=$(readelf -d "$tinsu" | grep NEEDED || true)
for lib in libSDL2_mixer libvorbisfile libSDL2_image libcurl; do
    ! grep -q "$lib" <<<"$needed" || fail "$tinsu links $lib"
done

# Which libraries the loader opens in the game's own process while it runs (LD_DEBUG writes them to
# stderr, each line led by the process id; the download helper's lines have its own).
opened() {
    local log="$scratch/$1.ld"
    LD_DEBUG=files SDL_AUDIODRIVER=dummy "$tinsu" --headless --fixed-clock --data-dir "$scratch/$1" "${@:2}" \
        2>"$log" >/dev/null &
    local pid=$!
    wait "$pid" || fail "the game failed ($1)"
    grep -E "^ *$pid:" "$log" | grep -o 'file=lib[^ ]*' | sort -u
}
# Nor does it open libcurl or a TLS library: its launch downloads go through the download helper
# (tinsu-fetch), which maps them in its own process.
menu=$(opened menu --frames 120)
grep -q libSDL2_ttf <<<"$menu" || fail "no loader lines of the game's own process"
for lib in libSDL2_mixer libSDL2_image libcurl libssl libcrypto libgnutls; do
    ! grep -q "$lib" <<<"$menu" || fail "the menu opens $lib"
done
board=$(opened board --autoplay --seed 3 --frames 900)
grep -q libvorbisfile <<<"$board" || fail "a board played without opening libvorbisfile"
! grep -q libSDL2_mixer <<<"$board" || fail "a board opened SDL2_mixer"

echo "late_libraries: ok"
