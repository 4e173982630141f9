#!/usr/bin/env bash
# The level editor driven by replay files, headless (--edit): an editing session saves a level
# byte for byte as expected (keys, the rectangle, undo and redo, the mouse, the start, the target
# and start in pack.ini); leaving with unsaved changes asks first; a forced stop leaves a
# recovery copy that the next --edit offers; --edit 1 edits the player's copy of level 1; and a
# level made in the editor is cleared through --levels with the same trace as when it is the
# game's own data/map1.dat.
source "$(dirname "$0")/headless_session.sh"
replays="$WL_TEST_SOURCE_DIR/replays"
# The forced stop's game may still run when a check fails.
trap 'kill -9 $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# Writes a replay from a small script on standard input, one step a line:
#   idle N | keys KEYS [EDITKEYS] (held for one frame, then a frame with nothing held) |
#   mouse X,Y,BUTTONS (one frame) | raw LINE
# KEYS are the replay's six letters (S shift, L R U D arrows, E escape), EDITKEYS the editor's.
script() {
    python3 -c '
import sys
out = ["whiskerleap-replay 1"]
def frame(keys="------", edit="", mouse=""):
    line = "16 %s 0 0 0000000000" % keys
    if edit or mouse: line += " " + (edit or "-")
    if mouse: line += " " + mouse
    out.append(line)
for step in sys.stdin.read().split("\n"):
    w = step.split()
    if not w: continue
    if w[0] == "idle":
        for _ in range(int(w[1])): frame()
    elif w[0] == "keys":
        frame(w[1], w[2] if len(w) > 2 else ""); frame()
    elif w[0] == "hold":
        for _ in range(int(w[2])): frame(w[1], w[3] if len(w) > 3 else "")
    elif w[0] == "mouse":
        frame(mouse=w[1] + ",0")
    elif w[0] == "raw":
        out.append(" ".join(w[1:]))
print("\n".join(out))
' >"$1"
}

# Runs the editor from the build folder; sets code and err.
edit() {
    set +e
    (cd "$WL_BUILD_DIR" && timeout 300 "$game" --headless "$@" >"$work/out" 2>"$work/err")
    code=$?
    set -e
    err=$(cat "$work/err")
    [[ $code != 124 ]] || fail "$* hung"
}

# The expected level: a python list of (column, row, object value) written as a level image.
expect_level() { # file, then "c,r,v" triples
    python3 - "$@" <<'PY'
import sys
out, cells = sys.argv[1], sys.argv[2:]
obj = [0] * 5000
for t in cells:
    c, r, v = map(int, t.split(","))
    obj[r * 100 + c] = v
data = bytes([100, 50]) + bytes(10000) + b"".join(v.to_bytes(2, "little") for v in obj)
open(out, "wb").write(data)
PY
}

# ---- An editing session, saved byte for byte ----
# The cursor opens on the start's cell (column 9, row 40) with the solid block chosen.
mkdir "$work/a"
script "$work/a.replay" <<'S'
idle 3
keys ----D-
hold S----- 1
hold S-R--- 1
hold S----- 1
hold S-R--- 1
hold S----- 1
hold S-R--- 1
hold S----- 1
hold S-R--- 1
hold S----- 1
hold S-R--- 1
hold S----- 1 space
idle 1
keys ---U--
keys ---U--
hold S----- 1
hold S----- 1 tab
idle 1
keys ------ space
keys ------ delete
keys ------ ctrl+z
keys ------ ctrl+z
keys ------ ctrl+z
keys ------ ctrl+y
keys ------ ctrl+y
keys --R---
keys ------ s
mouse 581,169,0
mouse 581,169,1
mouse 581,169,0
mouse 613,169,1
mouse 613,169,0
mouse 613,169,2
mouse 613,169,0
idle 2
keys ------ ctrl+s
keys -----E
idle 2
S
# The rectangle of solid blocks from column 9 to 14 of row 41; the last item (Shift+Tab from the
# solid block) at column 14 row 39, deleted, then three undos and two redos: the rectangle and
# the item back, the delete not. The start moved to column 15. Then the mouse: the camera stands
# at y 996 (the cursor went down to row 41), so the picture's (581, 169) is column 18 row 35,
# where a left click puts the item; (613, 169) is column 19, clicked left then right: empty.
edit --edit "$work/a/map1.dat" --replay "$work/a.replay"
[[ $code == 1 ]] || fail "session: exit code $code: $err"
cells=()
for c in 9 10 11 12 13 14; do cells+=("$c,41,1"); done
cells+=("14,39,32" "18,35,32")
expect_level "$work/a/expected.dat" "${cells[@]}"
cmp "$work/a/map1.dat" "$work/a/expected.dat" || fail "session: the saved level is not the expected one"
[[ "$(cat "$work/a/pack.ini")" == $'target1 = 1980\nstart1 = 496 1280' ]] ||
    fail "session: pack.ini is: $(cat "$work/a/pack.ini")"
[[ ! -e "$work/a/map1.dat.recovery" ]] || fail "session: a recovery copy after saving"
[[ $(ls "$work/a" | wc -l) == 3 ]] || fail "session: stray files: $(ls "$work/a")"
echo "session: rectangle, item, delete, undo, redo, mouse, start and target saved as expected"

# ---- Leaving with unsaved changes asks first ----
mkdir "$work/b"
script "$work/b.replay" <<'S'
idle 2
keys ----D-
keys ------ space
keys -----E
idle 2
keys ------ enter
idle 2
S
edit --edit "$work/b/castle.dat" --target 7 --replay "$work/b.replay"
[[ $code == 1 ]] || fail "ask: exit code $code: $err"
expect_level "$work/b/expected.dat" "9,41,1"
cmp "$work/b/castle.dat" "$work/b/expected.dat" || fail "ask: Enter did not save the level"
grep -qx "target.castle.dat = 7" "$work/b/pack.ini" || fail "ask: $(cat "$work/b/pack.ini")"
script "$work/b2.replay" <<'S'
idle 2
keys ----D-
keys ------ delete
keys -----E
keys -----E
idle 2
S
edit --edit "$work/b/castle.dat" --replay "$work/b2.replay"
[[ $code == 1 ]] || fail "ask: exit code $code: $err"
cmp "$work/b/castle.dat" "$work/b/expected.dat" || fail "ask: a second Escape saved the change"
[[ ! -e "$work/b/castle.dat.recovery" ]] || fail "ask: changes dropped, yet a recovery copy"
echo "ask: Escape with unsaved changes asks; Enter saves and leaves, a second Escape drops them"

# ---- A forced stop leaves the recovery copy, offered at the next --edit ----
mkdir "$work/c"
script "$work/c.replay" <<'S'
idle 2
keys ----D-
keys ------ space
keys ----D-
keys ------ space
idle 2000
idle 60000
S
(cd "$WL_BUILD_DIR" && exec "$game" --headless --edit "$work/c/map4.dat" --replay "$work/c.replay" \
    >/dev/null 2>&1) &
stopped=$!
for _ in $(seq 600); do
    [[ -e "$work/c/map4.dat.recovery" ]] && break
    sleep 0.1
done
kill -9 "$stopped" 2>/dev/null || true
wait "$stopped" 2>/dev/null || true
[[ -e "$work/c/map4.dat.recovery" ]] || fail "recovery: no copy after 30 s of unsaved work"
[[ ! -e "$work/c/map4.dat" ]] || fail "recovery: the level was written without a save"
script "$work/c2.replay" <<'S'
idle 2
keys ------ enter
keys ------ ctrl+s
keys -----E
idle 2
S
edit --edit "$work/c/map4.dat" --replay "$work/c2.replay"
[[ $code == 1 ]] || fail "recovery: exit code $code: $err"
# Level 4's start is (1568, 224): the cursor opens on column 49 row 6.
expect_level "$work/c/expected.dat" "49,7,1" "49,8,1"
cmp "$work/c/map4.dat" "$work/c/expected.dat" || fail "recovery: the work taken back differs"
[[ ! -e "$work/c/map4.dat.recovery" ]] || fail "recovery: the copy is still there after saving"
echo "recovery: the copy kept after a forced stop, taken back with Enter and saved"

# ---- --edit 1: the player's own copy, never the installed file ----
mkdir "$work/s"
script "$work/s.replay" <<'S'
idle 2
keys -----E
idle 2
S
before=$(sha256sum <"$data/map1.dat")
edit --settings "$work/s/settings.ini" --edit 1 --replay "$work/s.replay"
[[ $code == 1 ]] || fail "copy: exit code $code: $err"
cmp "$work/s/levels/mine/map1.dat" "$data/map1.dat" || fail "copy: not the game's level 1"
grep -qx "start1 = 300 1300" "$work/s/levels/mine/pack.ini" || fail "copy: no start in pack.ini"
[[ "$(sha256sum <"$data/map1.dat")" == "$before" ]] || fail "copy: the installed file changed"
echo "copy: --edit 1 made levels/mine/map1.dat beside the settings file"

# ---- A level made in the editor, cleared through --levels ----
# A floor from column 5 to 40 under the start, then three 500s, four 100s and eight 10s on it:
# walking right takes them in order, 1980 at the last.
mkdir "$work/e"
{
    echo "idle 2"
    echo "keys ----D-"
    for _ in 1 2 3 4; do echo "keys -L----"; done
    echo "hold S----- 1"
    for _ in $(seq 35); do echo "hold S-R--- 1"; echo "hold S----- 1"; done
    echo "hold S----- 1 space"
    echo "idle 1"
    echo "keys ---U--"
    for _ in $(seq 28); do echo "keys -L----"; done
    # Shift+Tab nine times from the solid block: the 500.
    for _ in $(seq 9); do echo "hold S----- 1"; echo "hold S----- 1 tab"; echo "idle 1"; done
    echo "hold S----- 1"
    for _ in 1 2; do echo "hold S-R--- 1"; echo "hold S----- 1"; done
    echo "hold S----- 1 space"
    echo "idle 1"
    echo "keys --R---"
    echo "hold S----- 1"; echo "hold S----- 1 tab"; echo "idle 1"
    echo "hold S----- 1"
    for _ in 1 2 3; do echo "hold S-R--- 1"; echo "hold S----- 1"; done
    echo "hold S----- 1 space"
    echo "idle 1"
    echo "keys --R---"
    echo "hold S----- 1"; echo "hold S----- 1 tab"; echo "idle 1"
    echo "hold S----- 1"
    for _ in $(seq 7); do echo "hold S-R--- 1"; echo "hold S----- 1"; done
    echo "hold S----- 1 space"
    echo "idle 1"
    echo "keys ------ ctrl+s"
    echo "keys -----E"
    echo "idle 2"
} | script "$work/e.replay"
edit --edit "$work/e/map1.dat" --replay "$work/e.replay"
[[ $code == 1 ]] || fail "made: exit code $code: $err"
"$game" --check-level "$work/e/map1.dat" >"$work/verdict" || fail "made: $(cat "$work/verdict")"
# The game's start of level 1 (frame 11 plays), then right held until the level is cleared.
{
    head -n 13 "$replays/level1.replay"
    for _ in $(seq 240); do echo "16 --R--- 0 0 0000000000"; done
    echo "16 -----E 0 0 0000000000"
} >"$work/play.replay"
set +e
packed=$(cd "$WL_BUILD_DIR" && timeout 300 "$game" --headless --levels "$work/e" \
    --replay "$work/play.replay" --trace 2>/dev/null)
mkdir -p "$work/own"
cp -r "$data" "$work/own/data"
cp "$work/e/map1.dat" "$work/own/data/map1.dat"
own=$(cd "$work/own" && timeout 300 "$game" --headless --replay "$work/play.replay" --trace 2>/dev/null)
set -e
grep -q "cleared" <<<"$packed" || fail "made: not cleared through --levels: $packed"
[[ "$packed" == "$own" ]] || fail "made: the traces differ: $(diff <(echo "$packed") <(echo "$own"))"
echo "made: cleared through --levels with the trace of the same file as data/map1.dat"

# ---- Files the editor refuses, each wrong in one point: exit code 2 and the reason ----
mkdir "$work/r"
refuse() { # what, the file to edit, the text standard error must hold
    edit --edit "$2" --frames 5
    [[ $code == 2 ]] || fail "$1: exit code $code, not 2: $err"
    grep -qF -- "$3" <<<"$err" || fail "$1: no \"$3\" in: $err"
    echo "$1: refused ($3)"
}
head -c 20001 "$data/map1.dat" >"$work/r/short.dat"
refuse "a short level" "$work/r/short.dat" "short.dat is not a level: a level file is 20002 bytes, this one 20001"
cp "$data/map1.dat" "$work/r/wide.dat"
printf '\x63' | dd of="$work/r/wide.dat" bs=1 seek=0 conv=notrunc status=none
refuse "a level 99 wide" "$work/r/wide.dat" "the width and height bytes are 99 and 50"
cp "$data/map1.dat" "$work/r/piece.dat"
printf '\xdc\x00' | dd of="$work/r/piece.dat" bs=1 seek=10002 conv=notrunc status=none
refuse "an unknown piece" "$work/r/piece.dat" "object value 220 at column 0 row 0 is no piece the game knows"
mkdir "$work/r/pack"
printf 'start1 = 10\n' >"$work/r/pack/pack.ini"
refuse "a damaged pack.ini beside it" "$work/r/pack/map1.dat" "pack.ini: line 1: the start \"10\""
