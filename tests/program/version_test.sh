#!/usr/bin/env bash
# One version everywhere: the one in CMakeLists.txt's project() must be what --version prints, the
# newest of the AppStream <releases>, the manual page's, NEWS's and the README's download names,
# and, in the downloads built in dist/ (./test builds them all), the page's help line, the Windows
# exe's version resource and the Debian package's version and changelog.
set -euo pipefail
root="$(cd "$WL_TEST_SOURCE_DIR/.." && pwd)"
dist="$root/dist"
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

version=$(sed -n 's/^project(WhiskerLeap VERSION \([0-9][0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "project() names no MAJOR.MINOR.PATCH version"
echo "project(): $version"
same() { # same WHERE FOUND
    [[ "$2" == "$version" ]] || fail "$1 says '$2', project() says $version"
    echo "$1: $2"
}

game="${WL_RELEASE_DIR:-}/whiskerleap"
[[ -x "$game" ]] || game="$WL_BUILD_DIR/whiskerleap"
out=$("$game" --version)
[[ "$out" == "whiskerleap "* ]] || fail "--version printed '$out'"
same "--version" "${out#whiskerleap }"
same "AppStream <releases>" "$(grep -o '<release version="[^"]*"' "$root/packaging/whiskerleap.metainfo.xml" |
    head -1 | cut -d'"' -f2)"
same "manual page" "$(sed -n 's/^\.TH .*"Whisker Leap \([^"]*\)".*/\1/p' "$root/packaging/whiskerleap.6")"
same "NEWS" "$(sed -n 's/^Whisker Leap \([0-9][0-9.]*\) (.*/\1/p' "$root/NEWS" | head -1)"
# Every versioned download name the README gives players (a version has dots; a dated screenshot name has none).
names=$(grep -oE 'whiskerleap[-_][0-9]+\.[0-9]+(\.[0-9]+)*' "$root/README.md" | sort -u)
[[ -n "$names" ]] || fail "the README names no download"
for name in $names; do same "README's $name" "${name#whiskerleap?}"; done
# The newest release's date in the metadata is the one NEWS gives it.
news_date=$(sed -n 's/^Whisker Leap [0-9.]* (\(.*\))$/\1/p' "$root/NEWS" | head -1)
grep -q "<release version=\"$version\" date=\"$news_date\"" "$root/packaging/whiskerleap.metainfo.xml" ||
    fail "the metadata's release $version is not dated $news_date as in NEWS"

if [[ -f "$dist/web/index.html" ]]; then
    same "the page's help line" \
        "$(sed -n 's/.*<span id="version">Whisker Leap \([^<]*\)<.*/\1/p' "$dist/web/index.html")"
else
    echo "no dist/web: the page is not checked (packaging/web/build makes it)"
fi

zip_file="$dist/whiskerleap-windows-x64.zip"
if [[ -f "$zip_file" ]]; then
    unzip -p "$zip_file" whiskerleap/whiskerleap.exe >"$tmp/whiskerleap.exe"
    # The resource's fixed part (VS_FIXEDFILEINFO, after its signature) and its version strings.
    read -r fixed file_string product_string < <(/usr/bin/python3 - "$tmp/whiskerleap.exe" <<'PY'
import re, struct, sys
exe = open(sys.argv[1], "rb").read()
at = exe.find(struct.pack("<I", 0xFEEF04BD))
ms, ls = struct.unpack_from("<II", exe, at + 8)
fixed = "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
def value(key):
    m = re.search(re.escape((key + "\0").encode("utf-16-le")) + rb"(?:\0\0)*((?:[^\0]\0)+)\0\0", exe)
    return m.group(1).decode("utf-16-le") if m else "-"
print(fixed, value("FileVersion"), value("ProductVersion"))
PY
    )
    same "whiskerleap.exe's FILEVERSION" "${fixed%.0}"
    same "whiskerleap.exe's FileVersion" "$file_string"
    same "whiskerleap.exe's ProductVersion" "$product_string"
else
    echo "no $zip_file: the Windows exe is not checked (packaging/windows/build makes it)"
fi

debs=("$dist"/whiskerleap_*_amd64.deb)
if [[ -f "${debs[0]}" ]]; then
    [[ ${#debs[@]} == 1 ]] || fail "more than one package in dist/: ${debs[*]}"
    same "the package's Version" "$(dpkg-deb -f "${debs[0]}" Version)"
    same "the package's file name" "$(basename "${debs[0]}" | sed 's/^whiskerleap_\(.*\)_amd64\.deb$/\1/')"
    dpkg-deb -x "${debs[0]}" "$tmp/deb"
    same "the package's changelog" \
        "$(zcat "$tmp/deb/usr/share/doc/whiskerleap/changelog.gz" | sed -n '1s/^whiskerleap (\(.*\)) .*/\1/p')"
    same "the package's --version" "$("$tmp/deb/usr/games/whiskerleap" --version | sed 's/^whiskerleap //')"
else
    echo "no dist/whiskerleap_*_amd64.deb: the package is not checked (packaging/deb/build makes it)"
fi
echo "version test passed"
