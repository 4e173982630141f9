#!/usr/bin/env bash
# Level packs played by the real game, headless (--levels): a pack of the game's own level files
# plays level 1's replay to the committed trace; a pack of one level with a pack.ini plays it by
# the pack's target, names the pack on the title and says where the other levels come from; a
# pack with a file that is no level or a pack.ini that cannot be read is refused before any frame.
set -euo pipefail
game="${WL_RELEASE_DIR:-}/whiskerleap"
[[ -x "$game" ]] || game="$WL_BUILD_DIR/whiskerleap"
data="$WL_BUILD_DIR/data"
replays="$WL_TEST_SOURCE_DIR/replays"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the game from the build folder (its data/ is the game's content); sets code, out, err.
run() {
    set +e
    out=$(cd "$WL_BUILD_DIR" && timeout 300 "$game" --headless "$@" 2>"$work/err")
    code=$?
    set -e
    err=$(cat "$work/err")
    [[ $code != 124 ]] || fail "$* hung"
}

# The game's own four files as a pack, no pack.ini: the committed trace, checksum included.
mkdir "$work/own"
cp "$data"/map[1-4].dat "$work/own/"
run --levels "$work/own" --replay "$replays/level1.replay" --trace
[[ $code == 1 ]] || fail "own pack: exit code $code: $err"
diff <(printf '%s\n' "$out") "$replays/level1.trace" || fail "own pack: the trace differs"
[[ -z "$err" ]] || fail "own pack: unexpected lines: $err"
echo "own pack: level1.replay gives its committed trace"

# One level and a pack.ini: level 1 played to 1990, which the replay's 1980 does not clear.
mkdir "$work/one"
cp "$data/map1.dat" "$work/one/"
printf '# a pack of one level\nname = Rooftop Trials\ntarget1 = 1990\n' >"$work/one/pack.ini"
run --levels "$work/one" --replay "$replays/level1.replay" --trace
[[ $code == 1 ]] || fail "one-level pack: exit code $code: $err"
grep -qF "frame 11 Interlude->Playing level 0 lives 3 score 0 target 1990 time 999" <<<"$out" ||
    fail "one-level pack: not played to 1990: $out"
grep -q "cleared" <<<"$out" && fail "one-level pack: cleared at 1980 of 1990: $out"
for k in 2 3 4; do
    grep -qF "no map$k.dat in $work/one; level $k is the game's own" <<<"$err" ||
        fail "one-level pack: no line for map$k.dat in: $err"
done
echo "one-level pack: played to target 1990, the others named as the game's own"

# The title with the pack's name differs from the title without it, and only there.
shots() { # folder for the screenshots, then the game's options
    local dir="$1"
    shift
    mkdir -p "$dir"
    (cd "$dir" && timeout 300 "$game" --headless --frames 4 --screenshot-at 3 "$@" 2>/dev/null) ||
        true
}
shots "$work/shot-plain"
shots "$work/shot-own" --levels "$work/own"
shots "$work/shot-named" --levels "$work/one"
cmp -s "$work/shot-plain/frame-000003.bmp" "$work/shot-own/frame-000003.bmp" ||
    fail "a pack without a name changed the title"
cmp -s "$work/shot-plain/frame-000003.bmp" "$work/shot-named/frame-000003.bmp" &&
    fail "the pack's name is not on the title"
echo "title: the pack's name painted, nothing without one"

# Refusals, each a pack good in all but one point: exit code 2, the reason, no frame run.
refuse() { # what, the text standard error must hold; the pack is $work/bad
    run --levels "$work/bad" --frames 5 --trace
    [[ $code == 2 ]] || fail "$1: exit code $code, not 2: $err"
    grep -qF -- "$2" <<<"$err" || fail "$1: no \"$2\" in: $err"
    [[ -z "$out" ]] || fail "$1: frames were run: $out"
    echo "$1: refused ($2)"
}
fresh_bad() {
    rm -rf "$work/bad"
    cp -r "$work/own" "$work/bad"
}
fresh_bad
head -c 20001 "$data/map2.dat" >"$work/bad/map2.dat"
refuse "a short map2.dat" "$work/bad/map2.dat is not a level: a level file is 20002 bytes, this one 20001"
fresh_bad
printf '\x63' | dd of="$work/bad/map3.dat" bs=1 seek=0 conv=notrunc status=none
refuse "map3.dat 99 wide" "$work/bad/map3.dat is not a level: the width and height bytes are 99 and 50"
fresh_bad
printf '\xdc\x00' | dd of="$work/bad/map4.dat" bs=1 seek=10002 conv=notrunc status=none
refuse "an unknown piece in map4.dat" "object value 220 at column 0 row 0 is no piece the game knows"
fresh_bad
printf 'name = x\ntarget5 = 10\n' >"$work/bad/pack.ini"
refuse "pack.ini with a fifth target" "pack.ini: line 2: \"target5\" is not name, target1 to target4"
fresh_bad
printf 'target1 = many\n' >"$work/bad/pack.ini"
refuse "pack.ini with a target that is no number" "pack.ini: line 1: the target \"many\" is not a number"
