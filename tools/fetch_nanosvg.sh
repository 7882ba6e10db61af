#!/usr/bin/env bash
# Copies the single-header SVG parser and rasteriser (nanosvg.h, nanosvgrast.h, zlib licence, by Mikko
# Mononen) that SDL2_image embeds from Debian's source package of SDL2_image into third_party/nanosvg/,
# so the game draws its SVG pictures exactly as SDL2_image does without loading SDL2_image's other image
# formats. Reproducible: the package version and the source tarball's checksum are fixed below; apt
# checks the download against the archive's signed index. Adds a deb-src entry for the Debian archive
# the machine already uses when there is none (needs root and apt).
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$ROOT/third_party/nanosvg"
VERSION="2.6.3+dfsg-1"
ORIG="libsdl2-image_2.6.3+dfsg.orig.tar.gz"
ORIG_SHA256="6ab05c624f6c7a5d2701e36d6b16079be8c6445fca29f6f0a85eb8e746b4b3d6"
SOURCES=/etc/apt/sources.list.d/tinsu-deb-src.sources

if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  cat > "$SOURCES" <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  apt-get update -qq
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get source --download-only -qq "libsdl2-image=$VERSION")
echo "$ORIG_SHA256  $work/$ORIG" | sha256sum -c --quiet -
tar -xzf "$work/$ORIG" -C "$work" SDL2_image-2.6.3/nanosvg.h SDL2_image-2.6.3/nanosvgrast.h

mkdir -p "$OUT"
cp "$work/SDL2_image-2.6.3/nanosvg.h" "$work/SDL2_image-2.6.3/nanosvgrast.h" "$OUT/"
# One alteration, marked in the header as its licence asks: a "url(" value without its ")" is read past
# the end of the text (found by fuzz/SvgRasterFuzz; later nanosvg releases stop at the end the same way).
grep -q "while (i < 63 && \*str != ')') {" "$OUT/nanosvg.h"
sed -i "s/while (i < 63 \&\& \*str != ')') {/while (i < 63 \&\& *str \&\& *str != ')') {/" "$OUT/nanosvg.h"
sed -i '1i /* Altered for Tinsu (tools/fetch_nanosvg.sh): nsvg__parseUrl stops at the end of its text. */' "$OUT/nanosvg.h"
# The licence both headers carry at their top, on its own.
sed -n '2,/^ \*\/$/p' "$work/SDL2_image-2.6.3/nanosvg.h" | sed -e '/^ \*\/$/d' -e 's/^ \* \{0,1\}//' > "$OUT/LICENSE.txt"
cat > "$OUT/README.md" <<TXT
# nanosvg

\`nanosvg.h\` and \`nanosvgrast.h\` as Debian's source package \`libsdl2-image\` $VERSION carries them
(SDL2_image embeds them for its SVG support), copied by \`tools/fetch_nanosvg.sh\`, with one alteration
marked at the top of \`nanosvg.h\`: \`nsvg__parseUrl\` stops at the end of its text (a \`url(\` without
its \`)\` was read past the end of the document). Licence: zlib,
in LICENSE.txt and at the top of each header. The game compiles them once, in
\`src/engine/render/NanoSvg.c\`, with the same settings SDL2_image uses.
TXT
echo "nanosvg: copied into $OUT"
