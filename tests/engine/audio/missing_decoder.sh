#!/usr/bin/env bash
# Without a usable Ogg Vorbis decoder the game plays a board in silence: one clear log line, no crash.
# A libvorbisfile.so.3 with none of the decoder's functions stands in front of the real one.
#   tests/engine/audio/missing_decoder.sh <tinsu>
set -euo pipefail
tinsu=${1:?tinsu binary}
scratch=$(mktemp -d /tmp/tinsu-nodecoder.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "missing_decoder: FAILED: $*" >&2; exit 1; }

echo 'int tinsu_not_a_decoder;' | ${CC:-cc} -shared -fPIC -x c - -o "$scratch/libvorbisfile.so.3"
LD_LIBRARY_PATH="$scratch" SDL_AUDIODRIVER=dummy "$tinsu" --headless --fixed-clock --autoplay --seed 3 \
    --frames 900 --data-dir "$scratch/data" >/dev/null 2>"$scratch/err" || fail "the game failed: $(tail -n 5 "$scratch/err")"
lines=$(grep -c "audio: no sound device (no Ogg Vorbis decoder" "$scratch/err" || true)
[ "$lines" = 1 ] || fail "expected one line about the missing decoder, got $lines: $(grep audio "$scratch/err" | head -n 3)"
grep -q "ov_open_callbacks" "$scratch/err" || fail "the line does not say what is missing"
echo "missing_decoder: ok"
