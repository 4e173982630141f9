#!/usr/bin/env bash
# The Windows build from dist/whiskerleap-windows-x64.zip, unpacked and run under Wine: --version,
# --help in the language of Wine's locale, every committed replay headless with the Linux build's trace and checksum, and under Xvfb a real
# window that shows the title and ends with exit code 1 on Escape.
set -euo pipefail

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null; then
    echo "SKIPPED: the Windows cross toolchain or Wine is missing (packaging/windows/install-tools" \
         "installs them)"
    exit 77
fi
# The game under Wine opens a real window on a display of its own.
source "$(dirname "$0")/window_session.sh"
zip_file="${WL_WINDOWS_ZIP:-$WL_TEST_SOURCE_DIR/../dist/whiskerleap-windows-x64.zip}"
[[ -f "$zip_file" ]] || fail "no $zip_file: packaging/windows/build did not make it"

# A fresh unpacked copy, as a player gets it.
work="$WL_BUILD_DIR/tests/windows"
rm -rf "$work"
mkdir -p "$work"
unzip -q "$zip_file" -d "$work"
exe="$work/whiskerleap/whiskerleap.exe"
[[ -f "$exe" ]] || fail "the zip holds no whiskerleap/whiskerleap.exe"

# A private Wine prefix, made once and shared by later runs; no Mono or Gecko prompts.
export WINEPREFIX="${WL_WINEPREFIX:-$HOME/.cache/whiskerleap/windows/wineprefix}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" SDL_RENDER_DRIVER=software
mkdir -p "$(dirname "$WINEPREFIX")"
(flock 9; [[ -f "$WINEPREFIX/system.reg" ]] || wineboot --init >/dev/null 2>&1) 9>"$WINEPREFIX.lock"
wine_run() { wine "$@" 2>"$art/wine-stderr.txt" | tr -d '\r'; }

version=$(wine_run "$exe" --version)
expected=$(sed -n 's/^project(WhiskerLeap VERSION \([0-9][0-9.]*\) .*/\1/p' "$WL_TEST_SOURCE_DIR/../CMakeLists.txt")
[[ "$version" == "whiskerleap $expected" ]] || fail "--version printed '$version'"
echo "--version: $version"

# The language follows Windows' user interface language, which Wine takes from the locale: the
# usage text (code page 932 on a Windows console) is Japanese under ja_JP, English under en_GB.
for case in "ja_JP.UTF-8 使い方: whiskerleap" "en_GB.UTF-8 usage: whiskerleap"; do
    locale="${case%% *}" expected="${case#* }"
    first=$(LC_ALL="$locale" LANG="$locale" wine "$exe" --help 2>>"$art/wine-stderr.txt" |
            iconv -f CP932 -t UTF-8 | tr -d '\r' | head -1)
    [[ "$first" == "$expected"* ]] || fail "--help under $locale began '$first', not '$expected'"
    echo "--help under $locale: $first"
done

# Windows writes text with CR LF line ends; the lines themselves must be the Linux ones.
for replay in "$WL_TEST_SOURCE_DIR"/replays/*.replay; do
    set +e
    actual=$(cd "$work/whiskerleap" && wine "$exe" --headless --replay "$(winepath -w "$replay")" \
             --trace 2>>"$art/wine-stderr.txt")
    code=$?
    set -e
    [[ $code == 1 ]] || fail "$(basename "$replay"): exit code $code"
    diff <(printf '%s\n' "$actual" | tr -d '\r') "${replay%.replay}.trace" ||
        fail "$(basename "$replay"): the trace differs from Linux"
    echo "$(basename "$replay"): trace and checksum as on Linux"
done

# The picture itself: a frame between levels, saved by both builds, is the same file.
linux_game="$game"
replay="$WL_TEST_SOURCE_DIR/replays/game.replay"
mkdir -p "$work/linux-shot"
(cd "$work/linux-shot" && "$linux_game" --headless --replay "$replay" --screenshot-at 8 --frames 10 ||
    true)
(cd "$work/whiskerleap" && wine "$exe" --headless --replay "$(winepath -w "$replay")" \
    --screenshot-at 8 --frames 10 2>>"$art/wine-stderr.txt" || true)
cmp "$work/linux-shot/frame-000008.bmp" "$work/whiskerleap/frame-000008.bmp" ||
    fail "frame 8 differs from the Linux build's"
echo "frame 8: the same picture as on Linux"

# Music: the game's MCI command strings reach Windows' own sequencer (Wine's trace shows them),
# and the capability query there answers "true". Wine has no MIDI output here, so nothing sounds.
WINEDEBUG=-all,trace+mci wine "$exe" --window --frames 60 >/dev/null 2>"$art/wine-mci-trace.txt" || true
grep -q 'mciSendStringW (L"open data/00.mid type sequencer alias midi00"' "$art/wine-mci-trace.txt" ||
    fail "no MCI open reached Windows (see $art/wine-mci-trace.txt)"
grep -q '=> 2/ 0 (L"true")' "$art/wine-mci-trace.txt" || fail "the MCI capability query did not answer true"
grep -q 'mciSendStringW (L"play midi00 notify", [0-9A-F]*, [0-9]*, 0*[1-9A-F]' "$art/wine-mci-trace.txt" ||
    fail "no play with a notification window reached Windows"
echo "music: the game's MCI commands reach Windows' sequencer"

# A real window under Xvfb: the title shows, Escape ends the game with exit code 1.
wine "$exe" --window 2>>"$art/wine-stderr.txt" &
pid=$!
# A game left behind would hold the test's output open: it goes whatever ends the script.
trap 'kill -9 $pid 2>/dev/null || true' EXIT
# Wine can take a minute for its first window on a busy machine.
wid=$(wait_window "Whisker Leap" 1800 "$pid") || fail "no game window"
shot="$art/windows-title.png"
colours=0
for _ in $(seq 1 60); do # the title is drawn once the first frames are through
    sleep 0.5
    import -window root "$shot"
    colours=$(convert "$shot" -format %k info:)
    ((colours >= 16)) && break
done
((colours >= 16)) || fail "the window shows $colours colours: no title"
echo "title captured in $shot ($colours colours)"
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid" || true
xdotool key Escape
for _ in $(seq 1 300); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
kill -0 $pid 2>/dev/null && kill -9 $pid
set +e
wait $pid
code=$?
set -e
[[ $code == 1 ]] || fail "Escape gave exit code $code"
echo "Escape: exit code 1"
