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

# Which libraries the loader opens while the game runs (LD_DEBUG writes them to stderr).
opened() {
    LD_DEBUG=files SDL_AUDIODRIVER=dummy "$tinsu" --headless --fixed-clock --data-dir "$scratch/$1" "${@:2}" \
        2>&1 >/dev/null | grep -o 'file=lib[^ ]*' | sort -u
}
menu=$(opened menu --frames 120)
for lib in libSDL2_mixer libSDL2_image; do
    ! grep -q "$lib" <<<"$menu" || fail "the menu opens $lib"
done
board=$(opened board --autoplay --seed 3 --frames 900)
grep -q libvorbisfile <<<"$board" || fail "a board played without opening libvorbisfile"
! grep -q libSDL2_mixer <<<"$board" || fail "a board opened SDL2_mixer"

echo "late_libraries: ok"
