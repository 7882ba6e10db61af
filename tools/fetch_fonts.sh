#!/usr/bin/env bash
# Copies the game's fonts from Debian packages into resources/fonts/ and adds
# their licences to resources/ATTRIBUTION.txt. Installs the packages if they
# are missing (needs root and apt).
#   main.ttf   Noto Sans Bold: Latin (incl. Vietnamese), Greek, Cyrillic
#   arabic.ttf Noto Sans Arabic Bold
#   cjk.ttc    WenQuanYi Micro Hei: Chinese, Japanese kana, Korean
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$ROOT/resources/fonts"
ATTR="$ROOT/resources/ATTRIBUTION.txt"
MARK="=== Fonts ==="

NOTO=/usr/share/fonts/truetype/noto
WQY=/usr/share/fonts/truetype/wqy
need=()
[ -f "$NOTO/NotoSans-Bold.ttf" ] && [ -f "$NOTO/NotoSansArabic-Bold.ttf" ] || need+=(fonts-noto-core)
[ -f "$WQY/wqy-microhei.ttc" ] || need+=(fonts-wqy-microhei)
if [ ${#need[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi

mkdir -p "$OUT"
cp "$NOTO/NotoSans-Bold.ttf" "$OUT/main.ttf"
cp "$NOTO/NotoSansArabic-Bold.ttf" "$OUT/arabic.ttf"
cp "$WQY/wqy-microhei.ttc" "$OUT/cjk.ttc"
for f in main.ttf arabic.ttf cjk.ttc; do
  [ -s "$OUT/$f" ] || { echo "error: $OUT/$f missing" >&2; exit 1; }
done

apache=/usr/share/common-licenses/Apache-2.0
[ -f "$apache" ] || { echo "error: $apache missing" >&2; exit 1; }

# Copyright lines of the "Files: *" stanza of a Debian copyright file
copyright_of() {
  awk '/^Files: \*$/{f=1; next} f && /^License/{exit}
       f { sub(/^Copyright: */, ""); sub(/^ +/, ""); if ($0 == ".") $0 = ""
           if ($0 != "") { print "    " $0; n++ } else if (n) print "" }' \
    "/usr/share/doc/$1/copyright"
}
# the OFL text that Debian keeps in fonts-noto-core's copyright file
ofl_text() {
  awk '/^License: OFL-1.1$/{f=1; next}
       f && /^ / { sub(/^ /, ""); if ($0 == ".") $0 = ""; print; got=1; next }
       f && got { exit } { f=0 }' /usr/share/doc/fonts-noto-core/copyright
}
OFL="$(ofl_text)"
[ "$(printf '%s' "$OFL" | wc -l)" -gt 50 ] || { echo "error: OFL text not found" >&2; exit 1; }

# replace the fonts section of the attribution file, keep the rest
[ -f "$ATTR" ] || : > "$ATTR"
sed -i "/^$MARK\$/,\$d" "$ATTR"
{
  echo "$MARK"
  echo
  echo "fonts/main.ttf    NotoSans-Bold.ttf (Debian fonts-noto-core)"
  echo "fonts/arabic.ttf  NotoSansArabic-Bold.ttf (Debian fonts-noto-core)"
  echo "  Noto fonts, copyright:"
  copyright_of fonts-noto-core
  echo "  SIL Open Font License, Version 1.1 (text below)."
  echo
  echo "fonts/cjk.ttc     wqy-microhei.ttc (Debian fonts-wqy-microhei)"
  echo "  WenQuanYi Micro Hei, copyright:"
  copyright_of fonts-wqy-microhei
  echo "  Apache License, Version 2.0 (text below), or GPLv3 or later with"
  echo "  font embedding exception; used here under the Apache License."
  echo
  echo "--- SIL Open Font License, Version 1.1 ---"
  echo
  printf '%s\n' "$OFL"
  echo
  echo "--- Apache License, Version 2.0 ---"
  echo
  cat "$apache"
} >> "$ATTR"

du -ch "$OUT"/* | tail -1 | sed 's/^/fetch_fonts: fonts total /'
