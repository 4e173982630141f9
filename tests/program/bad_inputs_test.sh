#!/usr/bin/env bash
# Broken content and broken command lines given to the real game, headless: each ends by itself
# with its own message and exit code. Content that is a folder, a FIFO or an endless device is
# refused (the loader's box, never a hang or an abort); no data folder at all stops before the
# window; replays that run out, end in blank lines, are folders or step a minute a frame end
# cleanly; --frames 0 runs no frame; --record never empties the replay being played.
source "$(dirname "$0")/headless_session.sh"

# Runs the game in folder $1 with the rest as arguments; sets code, out and err. A run that has
# not ended after 120 s counts as a hang.
run() {
    local dir="$1"
    shift
    set +e
    out=$(cd "$dir" && timeout 120 "$game" "$@" 2>"$work/err")
    code=$?
    set -e
    err=$(cat "$work/err")
    [[ $code != 124 ]] || fail "$* hung"
}
expect() { # expected exit code, then texts the standard error must hold
    local want="$1"
    shift
    [[ $code == "$want" ]] || fail "exit code $code, not $want; stderr: $err"
    for text in "$@"; do
        grep -qF -- "$text" <<<"$err" || fail "no \"$text\" in: $err"
    done
}

# A data folder of links to the built content, with one file replaced by $2 (a command that
# makes the replacement at the path it is given).
game_folder() {
    local dir="$work/$1" file="$2" make="$3"
    rm -rf "$dir"
    mkdir -p "$dir/data"
    for f in "$data"/*; do ln -s "$f" "$dir/data/"; done
    rm "$dir/data/$file"
    $make "$dir/data/$file"
    echo "$dir"
}
as_folder() { mkdir "$1"; }
as_fifo() { mkfifo "$1"; }
as_zero() { ln -s /dev/zero "$1"; }
as_random() { ln -s /dev/urandom "$1"; }

# Content that is not a regular file: the tune's box or the picture's, one line naming the file.
# The first level's map is read when the level starts, so that run plays level 1's replay.
level1="$WL_TEST_SOURCE_DIR/replays/level1.replay"
for c in "00.mid as_folder" "00.mid as_fifo" "00.mid as_zero" "00.mid as_random" \
         "back.bmp as_fifo" "01.wav as_fifo" "map1.dat as_fifo --replay $level1"; do
    read -r file make args <<<"$c"
    dir=$(game_folder "bad" "$file" "$make")
    # shellcheck disable=SC2086
    run "$dir" --headless ${args:---frames 10}
    [[ $code != 134 ]] || fail "$file ($make) aborted"
    grep -qF "data/$file refused: it is" <<<"$err" || fail "$file ($make): no refusal in: $err"
    echo "$file ($make): exit $code, $(grep -m1 -F refused <<<"$err")"
done
# A folder as the first tune: the tune's box, and the game closes as it does for a missing tune.
dir=$(game_folder "tune_folder" "00.mid" as_folder)
run "$dir" --headless --frames 10
expect 1 "data/00.mid refused: it is a folder" "message box: Error | ＭＩＤＩファイルが読み込みめません。"

# No data folder anywhere: one line naming where the game looked, exit code 2, no box.
mkdir -p "$work/nodata/bin" "$work/nodata/here"
cp "$game" "$work/nodata/bin/whiskerleap"
set +e
err=$(cd "$work/nodata/here" && timeout 60 "$work/nodata/bin/whiskerleap" --headless --frames 5 2>&1)
code=$?
set -e
expect 2 "no game data in $work/nodata/here/data, $work/nodata/bin/data" "--target wl_data"
grep -q "message box" <<<"$err" && fail "a box before the window: $err"

# Replays.
header="whiskerleap-replay 1"
printf '%s\n' "$header" >"$work/header_only.replay"
head -n 400 "$level1" >"$work/cut.replay"
{ cat "$level1"; printf '\n'; } >"$work/blank_end.replay"
mkdir -p "$work/folder.replay"
run "$WL_BUILD_DIR" --headless --replay "$work/header_only.replay" --trace
expect 1 "the replay $work/header_only.replay ended before the game closed"
grep -q "^end frames 0 " <<<"$out" || fail "frames ran after an empty replay: $out"
run "$WL_BUILD_DIR" --headless --replay "$work/cut.replay" --trace
expect 1 "ended before the game closed"
grep -q "^end frames 399 " <<<"$out" || fail "the cut replay did not run its 399 frames: $out"
run "$WL_BUILD_DIR" --headless --replay "$work/blank_end.replay" --trace
expect 1
diff <(printf '%s\n' "$out") "${level1%.replay}.trace" >/dev/null || fail "blank last line: trace differs"
run "$WL_BUILD_DIR" --headless --replay "$work/folder.replay"
expect 2 "replay $work/folder.replay: it is a folder"

# --frames 0 runs no frame.
run "$WL_BUILD_DIR" --headless --frames 0 --trace
expect 1
grep -q "^end frames 0 " <<<"$out" || fail "--frames 0 ran a frame: $out"

# A minute a frame for 300 frames: the mix skips the silence, the run ends.
{ echo "$header"; for _ in $(seq 300); do echo "60000 ------ 0 0 0000000000"; done; } \
    >"$work/minutes.replay"
run "$WL_BUILD_DIR" --headless --replay "$work/minutes.replay" --trace
expect 1 "ended before the game closed"
grep -q "^end frames 300 " <<<"$out" || fail "the minute steps did not all run: $out"

# --record naming the replay (or a link to it) is refused before anything is written; recording
# another file while replaying writes the replay again.
cp "$level1" "$work/kept.replay"
ln "$work/kept.replay" "$work/kept_link.replay"
for name in "$work/kept.replay" "$work/kept_link.replay" "$work/../$(basename "$work")/kept.replay"; do
    run "$WL_BUILD_DIR" --headless --replay "$work/kept.replay" --record "$name"
    expect 2 "--record $name names the file --replay plays"
    cmp -s "$level1" "$work/kept.replay" || fail "--record $name changed the replay"
done
run "$WL_BUILD_DIR" --headless --replay "$level1" --record "$work/again.replay"
expect 1
cmp "$level1" "$work/again.replay" || fail "recording a replay did not write the replay"
# A forced failure to take the full screen: the start-up's box, exit code 0, and (in the
# sanitizer build the tests are built with) no leak at exit.
set +e
err=$(cd "$WL_BUILD_DIR" && WHISKERLEAP_FAULTS=SetCooperativeLevel timeout 60 \
    "$WL_BUILD_DIR/whiskerleap" --headless --frames 3 2>&1)
code=$?
set -e
expect 0 "フルスクリーン化できません"
grep -q "LeakSanitizer" <<<"$err" && fail "a leak after the forced failure: $err"
echo "all bad inputs ended as expected"
