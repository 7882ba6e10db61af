#!/usr/bin/env bash
# The game as a parent gets it: installed into a scratch folder (cmake --install, or the Debian package
# unpacked with dpkg -x), started from there headless for a few frames, with its data under a scratch
# XDG data folder; its desktop entry and AppStream metadata are validated.
#   tests/packaging/install_test.sh <build dir>            cmake --install --prefix <scratch>
#   tests/packaging/install_test.sh --deb <tinsu_*.deb>     dpkg -x into <scratch>, prefix /usr
set -euo pipefail
scratch=$(mktemp -d /tmp/tinsu-install.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install_test: FAILED: $*" >&2; exit 1; }

if [ "${1:-}" = "--deb" ]; then
    deb=${2:?deb file}
    dpkg-deb --field "$deb" Depends | grep -q libsdl2-2.0-0 || fail "the package does not depend on SDL2"
    # Opened while the game runs, not linked: dpkg-shlibdeps cannot find these itself.
    for late in libvorbisfile3 libsdl2-image-2.0-0 libcurl4; do
        dpkg-deb --field "$deb" Depends | grep -q "$late" || fail "the package does not depend on $late"
    done
    # The fonts are Debian's own packages, not copies inside ours.
    for fonts in fonts-noto-core fonts-wqy-microhei; do
        dpkg-deb --field "$deb" Depends | grep -qw "$fonts" || fail "the package does not depend on $fonts"
    done
    dpkg-deb --contents "$deb" | grep -Eq '\.(ttf|otf|ttc)$' && fail "the package carries font files of its own"
    size=$(dpkg-deb --field "$deb" Installed-Size)
    [ "$size" -le 2441 ] || fail "the package installs $size KiB (at most 2.5 MB)"
    for dep in $(dpkg-deb --field "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/:.*//'); do
        case "$dep" in
            *-dev | cmake | gcc | g++ | gcc-[0-9]* | g++-[0-9]* | ninja-build | pkg-config | make)
                fail "the package depends on the build tool $dep" ;;
        esac
    done
    dpkg -x "$deb" "$scratch/root"
    prefix="$scratch/root/usr"
else
    cmake --install "${1:?build dir}" --prefix "$scratch/root" >/dev/null
    prefix="$scratch/root"
fi

for f in bin/tinsu share/tinsu/resources/firstscene.json share/applications/tinsu.desktop \
         share/icons/hicolor/scalable/apps/tinsu.svg share/icons/hicolor/48x48/apps/tinsu.png \
         share/icons/hicolor/256x256/apps/tinsu.png share/metainfo/io.github.tinsu.Tinsu.metainfo.xml; do
    [ -s "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/libexec/tinsu/tinsu-fetch" ] || fail "the download helper libexec/tinsu/tinsu-fetch is not installed"
head -c 8 "$prefix/share/icons/hicolor/48x48/apps/tinsu.png" | grep -q PNG || fail "the 48 px icon is not a PNG"

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (./build.sh test installs it)"
desktop-file-validate --no-hints "$prefix/share/applications/tinsu.desktop" || fail "the desktop entry is not valid"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --explain "$prefix/share/metainfo/io.github.tinsu.Tinsu.metainfo.xml" >/dev/null ||
        fail "the AppStream metadata is not valid"
fi

# From elsewhere, with nothing of the source tree in reach: the resources come from the prefix and the
# preferences go to the XDG data folder.
mkdir -p "$scratch/home" "$scratch/xdg"
cd "$scratch"
log="$scratch/game.log"
env HOME="$scratch/home" XDG_DATA_HOME="$scratch/xdg" "$prefix/bin/tinsu" --headless --fixed-clock --frames 30 \
    --screenshot "$scratch/shot.png" >"$log" 2>&1 || { cat "$log"; fail "the installed game did not run"; }
[ -s "$scratch/shot.png" ] || fail "the installed game drew nothing"
# Arabic and CJK texts find their fallback fonts too (a missing one is logged as an error, caught below).
for lang in ar zh-Hans; do
    env HOME="$scratch/home" XDG_DATA_HOME="$scratch/xdg" "$prefix/bin/tinsu" --headless --fixed-clock \
        --frames 30 --lang "$lang" >>"$log" 2>&1 || { cat "$log"; fail "the installed game did not run in $lang"; }
done
# The ad placements' events ("Reward ad loaded") are logged at error level by design; they are not faults.
if grep -Ev '^\[error\] (Banner|Interpolate|Reward) ad ' "$log" | grep -Eiq 'not found|cannot|error'; then
    cat "$log"; fail "the installed game reported errors"
fi
# Its launch downloads found the installed download helper (the shipped server does not resolve here,
# so they fail, but in the helper).
! grep -q "download helper" "$log" || { cat "$log"; fail "the installed game did not find its download helper"; }
[ -f "$scratch/xdg/Tinsu/Tinsu/prefs.json" ] || fail "no preferences under the XDG data folder"
echo "install_test: passed ($prefix)"
