#!/usr/bin/env bash
# Full screen without a window manager (a kiosk): under Xvfb with a 1600 x 1200 screen, the
# release game's window covers the screen and shows the whole picture, twice its size, in the
# middle; Alt+Enter gives back the 1280 x 960 window with the picture filling it, and again full
# screen. Each capture is checked against the game's own screenshot of the same frame.
set -euo pipefail

XVFB_SCREEN=1600x1200x24
source "$(dirname "$0")/window_session.sh"
export SDL_AUDIODRIVER=dummy
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
cd "$shots"

geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print w "x" h "+" x "+" y}'; }

# The title screen once its message is typed out: its picture box stands still while the
# backdrop behind it scrolls. The game saves frame 600 as it drew it.
"$game" --fullscreen --screenshot-at 600 2>"$art/fullscreen-stderr.txt" &
pid=$!
for _ in $(seq 1 900); do [[ -f frame-000600.bmp ]] && break; sleep 0.1; done
[[ -f frame-000600.bmp ]] || fail "no screenshot of frame 600"
sleep 1
# Searched for once the game runs: SDL may make the window anew for its renderer.
wid=$(xdotool search --name "Whisker Leap" 2>/dev/null | head -n1 || true)
[[ -n "$wid" ]] || fail "no game window"
# The still part: the picture box, at twice the size.
box=736x380+272+152
convert frame-000600.bmp -sample 200% -crop "$box" +repage "$art/fullscreen-expected.png"

# check NAME GEOMETRY CROP: the window's geometry, and the picture at CROP of the screen.
check() {
    local g
    g=$(geometry "$wid")
    [[ "$g" == "$2" ]] || fail "$1: the window is $g, expected $2"
    import -window root -crop "$3" +repage "$art/fullscreen-$1.png"
    convert "$art/fullscreen-$1.png" -crop "$box" +repage "$art/fullscreen-$1-box.png"
    local diff
    diff=$(compare -metric AE -fuzz 4% "$art/fullscreen-$1-box.png" "$art/fullscreen-expected.png" null: 2>&1 || true)
    echo "$1: window $g, picture at $3, $diff pixels of the picture box differ from the game's own screenshot"
    awk -v d="$diff" 'BEGIN { exit !(d + 0 < 1000) }' || fail "$1: the picture is not where it belongs"
}
check full 1600x1200+0+0 1280x960+160+120
xdotool key --window "$wid" alt+Return
sleep 1.5
check windowed 1280x960+160+120 1280x960+160+120
xdotool key --window "$wid" alt+Return
sleep 1.5
check full-again 1600x1200+0+0 1280x960+160+120
xdotool key --window "$wid" Escape
for _ in $(seq 1 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
set +e; wait $pid; code=$?; set -e
[[ $code == 1 ]] || fail "exit code $code, expected 1"
echo "full screen test passed"
