#!/usr/bin/env bash
# The level editor in a real window under Xvfb, driven by real keys and the mouse (xdotool): Space
# places the solid block, Shift+Tab chooses the last item, Space places it, Ctrl+Z takes it back,
# a left click puts the item under the mouse, F1 shows the keys, F5 plays the level and Escape
# comes back, Ctrl+S saves and Escape leaves. The saved file holds what was placed.
# Captures: build-test/tests/artifacts/editor-*.png.
set -euo pipefail

source "$(dirname "$0")/window_session.sh"
export SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
mkdir "$work/lv"
level="$work/lv/map1.dat"
cd "$WL_BUILD_DIR"

captures=editor
key() { xdotool key "$@"; sleep 0.25; }

"$game" --window --edit "$level" 2>"$art/editor-stderr.txt" &
pid=$!
wid=$(wait_window "Whisker Leap") || fail "no editor window"
sleep 2
shot open
# The cursor opens on the cat's start (column 9, row 40): the solid block one row down.
key Down
key space
shot solid
more_than "$(differs open solid)" 100 || fail "Space placed nothing"
key Up
key Up
# Chords with the modifier held, as a person does.
chord() { xdotool keydown "$1"; sleep 0.1; xdotool key "$2"; sleep 0.1; xdotool keyup "$1"; sleep 0.25; }
chord shift Tab
key space
shot item
more_than "$(differs solid item)" 100 || fail "no item placed"
chord ctrl z
shot undone
more_than "$(differs item undone)" 100 || fail "Ctrl+Z changed nothing"
# The picture fills the 1280 x 960 window at twice its size; the camera stands at y 996 since the
# cursor went to row 41, so (581, 169) of the picture is column 18 row 35.
xdotool mousemove --window "$wid" 1162 338
sleep 0.3
xdotool click 1
sleep 0.3
shot clicked
more_than "$(differs undone clicked)" 100 || fail "the click placed nothing"
key F1
shot help
more_than "$(differs clicked help)" 10000 || fail "F1 showed no keys"
key Return
key F5
sleep 1
shot trial
more_than "$(differs clicked trial)" 10000 || fail "F5 did not play the level"
key Escape
sleep 0.5
shot back
[[ $(differs clicked back) -lt 20000 ]] || fail "Escape did not bring the editor back"
kill -0 $pid 2>/dev/null || fail "Escape in the trial ended the editor"
chord ctrl s
shot saved
[[ -f "$level" ]] || fail "Ctrl+S wrote no file"
key Escape
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "Escape after saving did not leave"
set +e; wait $pid; code=$?; set -e
[[ $code == 1 ]] || fail "exit code $code, expected 1"

python3 - "$level" <<'PY' || fail "the saved level does not hold what was placed"
import sys
data = open(sys.argv[1], "rb").read()
assert len(data) == 20002, len(data)
cells = {(i % 100, i // 100): int.from_bytes(data[10002 + 2 * i:10004 + 2 * i], "little")
         for i in range(5000)}
placed = {k: v for k, v in cells.items() if v}
assert placed == {(9, 41): 1, (18, 35): 32}, placed
PY
echo "editor window: placed, undone, clicked, keys shown, played, saved and left"
