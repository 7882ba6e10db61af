#!/usr/bin/env bash
# Copies the Fluent Emoji pictures the game uses (flat style) from the npm
# package into resources/, renamed by category and index, and writes the
# attribution file. Needs npm and network access to the npm registry.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
RES="$ROOT/resources"
PKG="fluentui-emoji@1.3.0"

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

(cd "$TMP" && npm pack --silent "$PKG" >/dev/null)
tar -xzf "$TMP"/fluentui-emoji-*.tgz -C "$TMP"
SRC="$TMP/package/icons/flat"
[ -d "$SRC" ] || { echo "error: $SRC not found in $PKG" >&2; exit 1; }

# destination (without .svg) = source name in icons/flat
MAP=(
  animal/1=cat-face animal/2=dog-face animal/3=rabbit-face animal/4=pig-face
  animal/5=cow-face animal/6=lion animal/7=panda animal/8=monkey-face
  animal/9=frog animal/10=elephant
  traffic/1=automobile traffic/2=bus traffic/3=locomotive traffic/4=airplane
  traffic/5=bicycle traffic/6=ship traffic/7=rocket traffic/8=helicopter
  traffic/9=fire-engine traffic/10=tractor
  food/1=red-apple food/2=banana food/3=grapes food/4=strawberry
  food/5=watermelon food/6=carrot food/7=pizza food/8=cherries
  food/9=pear food/10=pineapple
  ui/star=star ui/home=house ui/sound_on=speaker-high-volume
  ui/book=open-book ui/more=puzzle-piece
  ui/back=left-arrow
)

LIST=""
ATTR="$RES/ATTRIBUTION.txt"
MARK="=== Fonts ==="
# keep the fonts section (the fonts come from Debian packages; see there)
FONTS_PART=""
if [ -f "$ATTR" ] && grep -qx "$MARK" "$ATTR"; then
  FONTS_PART="$(sed -n "/^$MARK\$/,\$p" "$ATTR")"
fi
for entry in "${MAP[@]}"; do
  dst="${entry%%=*}"; name="${entry#*=}"
  f="$SRC/$name.svg"
  [ -s "$f" ] || { echo "error: missing $name.svg in $PKG" >&2; exit 1; }
  mkdir -p "$RES/$(dirname "$dst")"
  cp "$f" "$RES/$dst.svg"
  LIST+="  $dst.svg  <-  icons/flat/$name.svg"$'\n'
done

{
  cat <<'TXT'
Tinsu resources: credits and licences
=====================================

=== Pictures ===

Fluent Emoji © Microsoft Corporation, MIT licence.
Taken from the npm package fluentui-emoji 1.3.0 (flat style), which
repackages Microsoft's Fluent Emoji under the same licence.

Files and their source names:
TXT
  printf '%s' "$LIST"
  cat <<'TXT'

shape/1..10.svg and ui/card_back, card_front, next, star_off, bg_main,
bg_game, panel, button and sound_off (.svg) are our own, made by tools/make_shapes.py
and tools/make_ui_art.py. The sounds in sound/ are our own, synthesised by
tools/make_sounds.sh.

MIT License

Copyright (c) Microsoft Corporation.

TXT
  # the licence body as shipped in the package, without its copyright line
  sed '1,/^Copyright/d' "$TMP/package/LICENSE" | sed '1{/^$/d}'
  echo
  echo "The npm package itself: $(grep -m1 '^Copyright' "$TMP/package/LICENSE"), same MIT licence."
  if [ -n "$FONTS_PART" ]; then echo; printf '%s\n' "$FONTS_PART"; fi
} > "$ATTR"

n=$(printf '%s' "$LIST" | grep -c 'icons/flat')
echo "fetch_artwork: copied $n pictures"
