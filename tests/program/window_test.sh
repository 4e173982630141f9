#!/usr/bin/env bash
# The release game in a real window under Xvfb: it shows its picture, closes on Escape and on the
# desktop's close request with exit code 1, and shows its start-up error boxes and the box of a
# missing tune, which xdotool dismisses.
set -euo pipefail

source "$(dirname "$0")/window_session.sh"
export SDL_AUDIODRIVER=dummy
cd "$WL_BUILD_DIR"


finish() { # finish PID: sets code to its exit code, waiting at most 30 s
    for _ in $(seq 1 300); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$1" 2>/dev/null && kill -9 "$1"
    set +e; wait "$1"; code=$?; set -e
}

# Escape ends the game with exit code 1.
"$game" --window &
pid=$!
wid=$(wait_window "Whisker Leap") || fail "no game window"
sleep 1
import -window root "$art/window-running.png"
geometry=$(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[[ "$geometry" == "1280x960" ]] || fail "window is $geometry, expected 1280x960"
xdotool key Escape
finish $pid
[[ "$code" == 1 ]] || fail "Escape gave exit code $code"

# The desktop's close request runs the same close sequence.
"$game" --window &
pid=$!
wid=$(wait_window "Whisker Leap") || fail "no game window"
sleep 0.5
"$WL_XCLOSE" "$wid"
finish $pid
[[ "$code" == 1 ]] || fail "close request gave exit code $code"

# A display failure shows the display's box, then the shell's; each is dismissed with Return.
# SDL draws a box in a forked child; after the first one the second can fail on SDL's side on a
# loaded X server, and the platform then writes it to standard error: that is accepted, the
# first box must show.
WHISKERLEAP_FAULTS=SetDisplayMode "$game" --window 2>"$art/message-box-stderr.txt" &
pid=$!
wait_window "Whisker Leap" >/dev/null || fail "no game window"
find_box() {
    xwininfo -root -children | grep -E '^\s+0x[0-9a-f]+ ' | grep -v 'Whisker Leap' |
        awk '{print $1}' | tail -n1 || true
}
shown=0
for box in 1 2; do
    boxid=""
    for _ in $(seq 1 300); do
        boxid=$(find_box)
        [[ -n "$boxid" ]] && break
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done
    if [[ -z "$boxid" ]]; then
        [[ $box == 2 ]] || fail "message box $box did not appear"
        break
    fi
    shown=$box
    sleep 0.5
    import -window root "$art/message-box-$box.png"
    xdotool key --window "$boxid" Return
    sleep 1
done
finish $pid
[[ "$code" == 0 ]] || fail "display failure gave exit code $code"
if [[ $shown == 1 ]]; then
    grep -q "message box:  | ダイレクトドローの初期化に失敗しました" "$art/message-box-stderr.txt" ||
        fail "the shell's message was neither shown nor written"
fi

# A missing tune, full screen with no window manager: its box shows over the game, naming the
# file, and Return closes it; the game then ends as it does without its music (exit code 1).
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/notune/data"
for f in "$WL_BUILD_DIR"/data/*; do ln -s "$f" "$work/notune/data/"; done
rm "$work/notune/data/00.mid"
(cd "$work/notune" && exec "$game") 2>"$art/missing-tune-stderr.txt" &
pid=$!
wait_window "Whisker Leap" >/dev/null || fail "no game window"
boxid=""
for _ in $(seq 1 300); do
    boxid=$(find_box)
    [[ -n "$boxid" ]] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
[[ -n "$boxid" ]] || fail "no box for the missing tune: $(cat "$art/missing-tune-stderr.txt")"
sleep 0.5
import -window root "$art/missing-tune-box.png"
xdotool key --window "$boxid" Return
finish $pid
[[ "$code" == 1 ]] || fail "the missing tune gave exit code $code"
grep -qxF "whiskerleap: data/00.mid: it is missing" "$art/missing-tune-stderr.txt" ||
    fail "the missing tune is not named: $(cat "$art/missing-tune-stderr.txt")"
grep -q "cannot show a message box" "$art/missing-tune-stderr.txt" &&
    fail "the box failed: $(cat "$art/missing-tune-stderr.txt")"

# F12 twice: two shots under dated names in "Whisker Leap" of the player's pictures folder (set
# the XDG way), none in the working directory, and the notice over the picture.
home="$work/home"
mkdir -p "$home/.config" "$home/Bilder" "$work/cwd"
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$home/.config/user-dirs.dirs"
(cd "$work/cwd" && HOME="$home" XDG_CONFIG_HOME="$home/.config" exec "$game" --window) &
pid=$!
wait_window "Whisker Leap" >/dev/null || fail "no game window"
sleep 2
xdotool key F12
sleep 0.5
import -window root "$art/screenshot-notice.png"
xdotool key F12
sleep 1
xdotool key Escape
finish $pid
shots=$(ls "$home/Bilder/Whisker Leap")
[[ $(wc -l <<<"$shots") == 2 ]] || fail "F12 twice gave: $shots"
grep -qvE '^whiskerleap-[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}(-2)?\.bmp$' <<<"$shots" &&
    fail "a screenshot name out of pattern: $shots"
[[ -z "$(ls -A "$work/cwd")" ]] || fail "screenshots in the working directory: $(ls -A "$work/cwd")"
echo "window test passed"
