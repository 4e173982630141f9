#!/usr/bin/env bash
# The Debian package as Debian checks it: lintian with no error and no warning, and what the
# package installs passes appstreamcli validate and desktop-file-validate. Then its layout: the
# game in /usr/games finding its content in /usr/share/games/whiskerleap from its own folder, the
# icon, metadata, manual page, copyright and changelog, and the dependencies apt must fetch.
set -euo pipefail
for tool in lintian appstreamcli desktop-file-validate dpkg-deb; do
    command -v "$tool" >/dev/null || {
        echo "SKIPPED: $tool is missing (packaging/deb/install-tools installs it)"
        exit 77
    }
done
fail() { echo "FAIL: $*" >&2; exit 1; }
source_root="$(cd "$WL_TEST_SOURCE_DIR/.." && pwd)"
version=$(sed -n 's/^project(WhiskerLeap VERSION \([0-9][0-9.]*\) .*/\1/p' "$source_root/CMakeLists.txt")
deb="${WL_DEB:-$source_root/dist/whiskerleap_${version}_amd64.deb}"
[[ -f "$deb" ]] || fail "no $deb: packaging/deb/build did not make it"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "== lintian $(basename "$deb")"
# Errors and warnings fail; the informational tags are shown for the record.
lintian --fail-on error,warning --info --display-info "$deb" || fail "lintian reports errors or warnings"
echo "lintian: no error, no warning"

dpkg-deb -x "$deb" "$tmp/root"
echo "== appstreamcli validate"
appstreamcli validate --no-net --explain "$tmp/root/usr/share/metainfo/"*.metainfo.xml ||
    fail "appstreamcli validate failed"
echo "== desktop-file-validate"
desktop-file-validate "$tmp/root/usr/share/applications/"*.desktop || fail "desktop-file-validate failed"
echo "desktop-file-validate: no complaint"

echo "== layout"
for f in usr/games/whiskerleap usr/share/games/whiskerleap/data/title.bmp \
         usr/share/games/whiskerleap/data/map4.dat usr/share/games/whiskerleap/data/00.mid \
         usr/share/applications/whiskerleap.desktop usr/share/metainfo/whiskerleap.metainfo.xml \
         usr/share/icons/hicolor/128x128/apps/whiskerleap.png usr/share/man/man6/whiskerleap.6.gz \
         usr/share/doc/whiskerleap/copyright usr/share/doc/whiskerleap/changelog.gz; do
    [[ -f "$tmp/root/$f" ]] || fail "the package has no /$f"
done
[[ $(find "$tmp/root/usr/share/games/whiskerleap/data" -maxdepth 1 -type f | wc -l) == 43 ]] ||
    fail "the package does not hold every content file"
[[ $(ls "$tmp/root/usr/share/games/whiskerleap/data/en" | wc -l) == 11 ]] ||
    fail "the package does not hold the English pictures"
[[ ! -e "$tmp/root/usr/bin" && ! -e "$tmp/root/usr/share/whiskerleap" ]] ||
    fail "the package uses the places of a non-game program"
# The copyright file is in the machine-readable format and names each licence it uses in full.
head -1 "$tmp/root/usr/share/doc/whiskerleap/copyright" |
    grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "the copyright file is not machine-readable"
for licence in $(sed -n 's/^License: //p' "$tmp/root/usr/share/doc/whiskerleap/copyright" | sort -u); do
    grep -qx "License: $licence" "$tmp/root/usr/share/doc/whiskerleap/copyright" ||
        fail "the copyright file uses $licence without its text"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in "libsdl2-2.0-0 (>= " "libsdl2-ttf-2.0-0 (>= " "libfluidsynth3 (>= " "libfontconfig1 (>= " \
              "fonts-ipafont-gothic" "timgm6mb-soundfont | fluid-soundfont-gm"; do
    [[ "$depends" == *"$needed"* ]] || fail "Depends lacks '$needed'"
done

# Unpacked anywhere, the game finds its content from its own folder: a short headless run from
# an empty working directory shows no missing-content message.
mkdir -p "$tmp/empty" "$tmp/home"
set +e
(cd "$tmp/empty" && HOME="$tmp/home" "$tmp/root/usr/games/whiskerleap" --headless --frames 30 \
    2>"$tmp/stderr.txt")
code=$?
set -e
[[ $code == 1 ]] || { cat "$tmp/stderr.txt" >&2; fail "the unpacked game ended with exit code $code"; }
echo "deb package test passed"
