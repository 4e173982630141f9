#!/usr/bin/env bash
# A person changes the jump key: under Xvfb the release game starts in a window with its own
# settings folder and records its input; F1 opens the settings screen over the title, the jump
# key is changed to Z with the arrows, Enter and a press of Z (xdotool), Escape leaves and the
# settings file then says so. Z goes through the title and the interlude and makes the cat jump
# in level 1. The recording, played headless under the default bindings, gives the same frames.
# Captures: build-test/tests/artifacts/settings-*.png.
set -euo pipefail

source "$(dirname "$0")/window_session.sh"
export SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
file="$XDG_CONFIG_HOME/whiskerleap/settings.ini"
cd "$WL_BUILD_DIR"

captures=settings
tap() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }

"$game" --window --record "$work/play.replay" --trace=frames >"$work/window.trace" \
    2>"$art/settings-stderr.txt" &
pid=$!
wid=$(wait_window "Whisker Leap") || fail "no game window"
sleep 2
shot title
[[ ! -e "$file" ]] || fail "a settings file before the screen was left"

xdotool key F1
sleep 0.7
shot open
more_than "$(differs title open)" 100000 || fail "F1 did not open the screen"
# Down to the jump row (seven rows of values, then Right, Left, Jump), Enter, then Z.
for _ in $(seq 1 9); do
    xdotool key Down
    sleep 0.05
done
xdotool key Return
sleep 0.4
shot waiting
xdotool key z
sleep 0.4
shot bound
more_than "$(differs waiting bound)" 200 || fail "the screen did not change after Z"
xdotool key Escape
sleep 0.7
shot left
[[ -f "$file" ]] || fail "no settings file after Escape"
grep -qx 'key_jump = Z' "$file" || { cat "$file" >&2; fail "the file does not bind Z to jump"; }
kill -0 $pid 2>/dev/null || fail "Escape on the screen ended the game"
more_than "$(differs open left)" 100000 || fail "the screen is still shown"

# Z moves on from the title and the interlude; Shift no longer does.
tap shift 0.4
sleep 0.5
shot shift-on-title
tap z 0.4
sleep 1
shot interlude
more_than "$(differs shift-on-title interlude)" 500 || fail "Z did not leave the title"
tap z 0.4
sleep 1.5
shot level
xdotool keydown z
sleep 0.7
xdotool keyup z
sleep 0.25
shot jump
more_than "$(differs level jump)" 500 || fail "the cat did not jump with Z"
sleep 1.5
xdotool key Escape
for _ in $(seq 1 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
set +e; wait $pid; code=$?; set -e
[[ $code == 1 ]] || fail "exit code $code, expected 1"
grep -q 'Title->Interlude' "$work/window.trace" || fail "the trace never left the title"
grep -q 'Interlude->Playing' "$work/window.trace" || fail "the trace never reached level 1"

# The recording holds the controls, not the keys: played headless with the default bindings
# it gives the same frames (the last line's checksum is of the headless screen only).
set +e
"$game" --headless --replay "$work/play.replay" --trace=frames >"$work/replay.trace"
code=$?
set -e
[[ $code == 1 ]] || fail "the replay ended with exit code $code"
diff <(grep -v '^end ' "$work/window.trace") <(grep -v '^end ' "$work/replay.trace") ||
    fail "the replay under the default bindings differs from the recorded run"
# The jump control was held three times, for the three presses of Z; the press of Shift on the
# title left nothing.
runs=$(awk 'NR > 1 { held = substr($2, 1, 1) == "S"; if (held && !before) n++; before = held }
            END { print n + 0 }' "$work/play.replay")
[[ "$runs" == 3 ]] || fail "the jump control was held $runs times in the recording, expected 3"
echo "settings screen test passed: $(grep -c '^frame' "$work/window.trace") trace lines match"
