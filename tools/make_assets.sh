#!/usr/bin/env bash
# Regenerates the artwork and sounds in resources/ and the menu and game
# window templates: pictures (npm fluentui-emoji), our own shapes and interface
# art, sounds (SoX), templates; then
# renders every SVG through SDL2_image to check it. The results are committed,
# so building the game does not need this.
# Usage: tools/make_assets.sh [--no-check]
set -euo pipefail
cd "$(dirname "$0")/.."

tools/fetch_artwork.sh
/usr/bin/python3 tools/make_shapes.py
/usr/bin/python3 tools/frame_pictures.py
/usr/bin/python3 tools/make_ui_art.py
/usr/bin/python3 tools/make_game_templates.py
/usr/bin/python3 tools/make_more_window.py
tools/make_sounds.sh
/usr/bin/python3 tools/make_fx_assets.py
/usr/bin/python3 tools/make_gallery.py

[ "${1:-}" = "--no-check" ] && exit 0
if ! pkg-config --exists SDL2_image; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends libsdl2-image-dev gcc pkg-config
fi
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
cc -O2 tools/svgcheck.c -o "$TMP/svgcheck" $(pkg-config --cflags --libs SDL2_image)
mkdir "$TMP/png"
shopt -s nullglob
"$TMP/svgcheck" "$TMP/png" 256 256 resources/{animal,traffic,food,shape,fx}/*.svg resources/Sprite/*/pic/*.svg \
  $(ls resources/ui/*.svg | grep -v '/bg_') > "$TMP/log"
"$TMP/svgcheck" "$TMP/png" 480 270 resources/ui/bg_*.svg >> "$TMP/log"
echo "make_assets: $(wc -l < "$TMP/log") pictures render"
if command -v montage >/dev/null && montage -version 2>/dev/null | grep -q ImageMagick; then
  montage "$TMP"/png/*.png -tile 10x -geometry 128x128+4+4 -background '#ddeeff' /tmp/assets.png
  echo "make_assets: contact sheet in /tmp/assets.png"
fi
