#!/usr/bin/env bash
# The release build installs to any prefix; the installed game finds its data from any working
# directory and saves screenshots in the player's pictures folder.
set -euo pipefail
build="${WL_RELEASE_DIR:-}"
[[ -x "$build/whiskerleap" ]] || build="$WL_BUILD_DIR"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix="$root/prefix with space"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/whiskerleap share/whiskerleap/data/title.bmp share/whiskerleap/data/map4.dat \
         share/whiskerleap/data/00.mid share/whiskerleap/data/10.wav \
         share/applications/whiskerleap.desktop share/metainfo/whiskerleap.metainfo.xml \
         share/man/man6/whiskerleap.6 share/icons/hicolor/128x128/apps/whiskerleap.png; do
    [[ -e "$prefix/$f" ]] || fail "$f was not installed"
done
[[ $(find "$prefix/share/whiskerleap/data" -maxdepth 1 -type f | wc -l) == 43 ]] ||
    fail "not every content file was installed"
[[ $(ls "$prefix/share/whiskerleap/data/en" | wc -l) == 11 ]] ||
    fail "not every English picture was installed"

# Started from an empty folder, with a home whose pictures folder is set the XDG way.
home="$root/home"
mkdir -p "$home/.config" "$home/Bilder" "$root/elsewhere"
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' > "$home/.config/user-dirs.dirs"
cd "$root/elsewhere"
set +e
HOME="$home" XDG_CONFIG_HOME= "$prefix/bin/whiskerleap" --headless --frames 30 --screenshot-at 20 \
    2>"$root/stderr.txt"
code=$?
set -e
[[ $code == 1 ]] || { cat "$root/stderr.txt" >&2; fail "exit code $code"; }
! grep -q "message box" "$root/stderr.txt" || { cat "$root/stderr.txt" >&2; fail "the installed game showed a message"; }
[[ -s "$home/Bilder/frame-000020.bmp" ]] || fail "no screenshot in the pictures folder"
[[ -z "$(ls -A "$root/elsewhere")" ]] || fail "the game wrote into the working directory"
echo "install test passed"
