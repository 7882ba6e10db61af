#!/usr/bin/env bash
# Synthesises the game's sound effects and music with SoX, reproducibly:
#   resources/sound/0.ogg  click      soft pop
#   resources/sound/1.ogg  tap        lighter, higher tick
#   resources/sound/2.ogg  win        three-note rising chime (a pair found)
#   resources/sound/3.ogg  success    short arpeggio and chord (level passed)
#   resources/sound/4.ogg  error      gentle falling "uh-oh"
#   resources/sound/bgm0.ogg          quiet looping tune with a bass (the first
#                                     background track, "sound/bgm0")
# Every note gets its own short attack and fade; notes are placed with pad and
# mixed with sox -m. Levels: the clicks, heard on every tap, are the softest;
# the error sound is no louder than the rewards; every effect peaks well below
# full scale so that several sounding at once (the mixer adds them) do not
# clip; the music sits under the effects. Fails if a file clips, is too loud,
# does not start and end in near silence, or has the wrong length.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$ROOT/resources/sound"
if ! command -v sox >/dev/null || ! sox -h | grep -q 'vorbis'; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends sox libsox-fmt-all
fi
mkdir -p "$OUT"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

SOX=(sox -R -q)                 # -R: repeatable output
FMT=(-r 44100 -c 1 -b 16)

hz() { awk -v n="$1" 'BEGIN { printf "%.3f", 440 * 2 ^ ((n - 69) / 12) }'; }

# Notes are made at -12 dB so that sums of several stay below full scale;
# mixdown sets the final level.
# bell FILE MIDI START LEN [GAIN_DB]: sine with a soft octave overtone,
# 4 ms attack and a long fade out, starting START seconds into the mix
bell() {
  local f; f=$(hz "$2")
  local f2; f2=$(awk -v f="$f" 'BEGIN { printf "%.3f", 2 * f }')
  "${SOX[@]}" -n "${FMT[@]}" "$TMP/a.wav" synth "$4" sine "$f" gain -12
  "${SOX[@]}" -n "${FMT[@]}" "$TMP/b.wav" synth "$4" sine "$f2" gain -26
  "${SOX[@]}" -m -v 1 "$TMP/a.wav" -v 1 "$TMP/b.wav" "$1" \
    fade q 0.004 "$4" "$(awk -v l="$4" 'BEGIN { print l * 0.85 }')" gain "${5:-0}" pad "$3"
}

# soft FILE MIDI START LEN [GAIN_DB]: round bass tone, 10 ms attack, fade out
soft() {
  local f; f=$(hz "$2")
  "${SOX[@]}" -n "${FMT[@]}" "$TMP/a.wav" synth "$4" sine "$f" gain -13
  "${SOX[@]}" -n "${FMT[@]}" "$TMP/b.wav" synth "$4" triangle "$f" gain -19
  "${SOX[@]}" -m -v 1 "$TMP/a.wav" -v 1 "$TMP/b.wav" "$1" \
    fade h 0.01 "$4" "$(awk -v l="$4" 'BEGIN { print l * 0.5 }')" gain "${5:-0}" pad "$3"
}

# mixdown OUT.wav PEAK_DB FILES...: sum without scaling, then set the peak
mixdown() {
  local out="$1" peak="$2"; shift 2
  local args=()
  for f in "$@"; do args+=(-v 1 "$f"); done
  if [ $# -eq 1 ]; then cp "$1" "$TMP/sum.wav"; else "${SOX[@]}" -m "${args[@]}" "$TMP/sum.wav"; fi
  "${SOX[@]}" "$TMP/sum.wav" "$out" gain -n "$peak"
}

to_ogg() { "${SOX[@]}" "$1" -C "${3:-4}" "$OUT/$2.ogg"; }

# --- 0: click, a soft pop
"${SOX[@]}" -n "${FMT[@]}" "$TMP/c0.wav" synth 0.07 sine 900-260 fade h 0.003 0.07 0.06
mixdown "$TMP/s0.wav" -9 "$TMP/c0.wav"
to_ogg "$TMP/s0.wav" 0

# --- 1: tap, lighter and higher (kept below 2 kHz: a high tick sounds shrill)
"${SOX[@]}" -n "${FMT[@]}" "$TMP/c1.wav" synth 0.045 sine 1600-1100 fade h 0.003 0.045 0.038
mixdown "$TMP/s1.wav" -10 "$TMP/c1.wav"
to_ogg "$TMP/s1.wav" 1

# --- 2: win, C6 E6 G6 rising
bell "$TMP/w1.wav" 84 0.00 0.30
bell "$TMP/w2.wav" 88 0.08 0.30
bell "$TMP/w3.wav" 91 0.16 0.38
mixdown "$TMP/s2.wav" -5 "$TMP"/w?.wav
to_ogg "$TMP/s2.wav" 2

# --- 3: success, arpeggio C5 E5 G5 C6 E6, then a C major chord
i=0
for n in 72 76 79 84 88; do
  bell "$TMP/a$i.wav" "$n" "$(awk -v i=$i 'BEGIN { print i * 0.09 }')" 0.35 -2
  i=$((i + 1))
done
for n in 72 76 79 84; do bell "$TMP/k$n.wav" "$n" 0.48 0.72 -3; done
soft "$TMP/kb.wav" 48 0.48 0.72 -2
mixdown "$TMP/s3.wav" -5 "$TMP"/a?.wav "$TMP"/k*.wav
to_ogg "$TMP/s3.wav" 3

# --- 4: error, two soft falling notes (G4, E-flat 4) with a slight pitch droop
"${SOX[@]}" -n "${FMT[@]}" "$TMP/e1.wav" synth 0.16 triangle 392-380 gain -8 fade h 0.01 0.16 0.08
"${SOX[@]}" -n "${FMT[@]}" "$TMP/e2.wav" synth 0.28 triangle 311-262 gain -8 fade h 0.01 0.28 0.2 pad 0.17
mixdown "$TMP/s4.wav" -4 "$TMP/e1.wav" "$TMP/e2.wav"
"${SOX[@]}" "$TMP/s4.wav" "$TMP/s4l.wav" lowpass 1200
mixdown "$TMP/s4.wav" -10 "$TMP/s4l.wav"
to_ogg "$TMP/s4.wav" 4

# --- music: 8 bars of 4 beats in C major (C G Am F C F G C), melody + bass.
# The sound past the loop's end is folded back onto its start, so it loops
# without a gap or click.
BEAT=0.45
BARS=8
LOOP=$(awk -v b=$BEAT -v n=$BARS 'BEGIN { print b * 4 * n }')
# melody: "midi beats" per note, 0 = rest
MELODY="72 1 76 1 79 1 76 1  74 1 79 1 71 2  72 1 76 1 81 1 79 1  77 1 81 1 84 2
        79 1 76 1 72 1 76 1  77 1 81 1 79 1 77 1  76 1 74 1 67 1 71 1  72 3 0 1"
# bass: root and fifth, half notes
BASS="48 2 55 2  43 2 50 2  45 2 52 2  41 2 48 2  48 2 55 2  41 2 48 2  43 2 50 2  48 2 48 2"
files=()
place() { # KIND "notes" GAIN_DB LEN_EXTRA
  local kind="$1" gain="$3" extra="$4" t=0 k=0
  set -- $2
  while [ $# -ge 2 ]; do
    local n="$1" beats="$2"; shift 2
    local len; len=$(awk -v b=$BEAT -v n="$beats" -v e="$extra" 'BEGIN { print b * n + e }')
    if [ "$n" != 0 ]; then
      local f="$TMP/m_${kind}_$k.wav"
      "$kind" "$f" "$n" "$t" "$len" "$gain"
      files+=("$f"); k=$((k + 1))
    fi
    t=$(awk -v t="$t" -v b=$BEAT -v n="$beats" 'BEGIN { print t + b * n }')
  done
}
place bell "$MELODY" 0 0.35
place soft "$BASS" -1 0.05
"${SOX[@]}" -m $(printf -- '-v 1 %s ' "${files[@]}") "$TMP/full.wav"
"${SOX[@]}" "$TMP/full.wav" "$TMP/body.wav" trim 0 "$LOOP"
"${SOX[@]}" "$TMP/full.wav" "$TMP/tail.wav" trim "$LOOP"
"${SOX[@]}" -m -v 1 "$TMP/body.wav" -v 1 "$TMP/tail.wav" "$TMP/loop.wav"
"${SOX[@]}" "$TMP/loop.wav" "$TMP/music.wav" gain -n -11 trim 0 "$LOOP"
to_ogg "$TMP/music.wav" bgm0 2

# --- check: length range (s), peak, loudness (RMS, dBFS) and quiet ends
check() { # NAME MIN_S MAX_S MAX_PEAK MAX_RMS_DB
  local f="$OUT/$1.ogg"
  [ -s "$f" ] || { echo "error: $f missing" >&2; exit 1; }
  local d p r ends
  d=$(sox --i -D "$f")
  p=$(sox "$f" -n stat 2>&1 | awk '/Maximum amplitude/ { a = $3 } /Minimum amplitude/ { b = -$3 } END { print (a > b ? a : b) }')
  r=$(sox "$f" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
  # largest |sample| among the first and the last four: a sound that starts or stops with a jump clicks
  ends=$(sox "$f" -t dat - 2>/dev/null | awk '!/^;/ { v[n++] = ($2 < 0 ? -$2 : $2) }
    END { m = 0; for (i = 0; i < 4 && i < n; i++) { if (v[i] > m) m = v[i]; if (v[n-1-i] > m) m = v[n-1-i] } print m }')
  printf 'make_sounds: %-5s %6.3f s  peak %.3f  rms %6.1f dB  ends %.3f  %6d bytes\n' \
    "$1" "$d" "$p" "$r" "$ends" "$(stat -c %s "$f")"
  awk -v d="$d" -v lo="$2" -v hi="$3" -v p="$p" -v pm="$4" -v r="$r" -v rm="$5" -v e="$ends" \
    'BEGIN { exit !(d >= lo && d <= hi && p < pm && r <= rm && e < 0.05) }' \
    || { echo "error: $f: length $d s (want $2..$3), peak $p (want < $4), rms $r dB (want <= $5)" \
              "or ends $ends (want < 0.05)" >&2; exit 1; }
}
check 0    0.03 0.2  0.40 -14
check 1    0.02 0.2  0.35 -16
check 2    0.3  0.6  0.60 -14
check 3    0.9  1.4  0.60 -14
check 4    0.2  0.5  0.40 -16
check bgm0 8    16   0.30 -19
[ "$(stat -c %s "$OUT/bgm0.ogg")" -lt 307200 ] || { echo "error: bgm0.ogg over 300 KB" >&2; exit 1; }
