#!/usr/bin/env bash
# Damaged content given to the real game, headless: each of the 43 content files missing, empty,
# cut to half its length or replaced by a file of another kind is named on the error output with
# what is wrong, and the game goes on as it does for that file (no abort). Whole content names
# nothing. A level cut short is a failed read: the level's box, naming the file.
source "$(dirname "$0")/headless_session.sh"

# Runs the game headless in folder $1 with the rest as arguments; sets code and err.
run() {
    local dir="$1"
    shift
    set +e
    (cd "$dir" && timeout 120 "$game" --headless "$@" >/dev/null 2>"$work/err")
    code=$?
    set -e
    err=$(cat "$work/err")
    [[ $code != 124 ]] || fail "$* hung"
    [[ $code != 134 ]] || fail "$* aborted: $err"
}

# A data folder of links to the built content; the file named is then damaged in its place.
game_folder() {
    rm -rf "$work/game"
    mkdir -p "$work/game/data"
    for f in "$data"/*; do ln -s "$f" "$work/game/data/"; done
}

# The files by kind, and for each kind a file of another kind to stand in its place. The
# pictures' "BM" reads as a level of 66 x 77 cells.
files=$(cd "$data" && ls ./*.bmp ./*.mid ./*.wav ./*.dat | sed 's|^\./||')
[[ $(wc -w <<<"$files") == 43 ]] || fail "expected 43 content files, found: $files"
other_kind() {
    case "$1" in
    *.bmp) echo "$data/01.wav" ;;
    *.mid) echo "$data/back.bmp" ;;
    *.wav) echo "$data/00.mid" ;;
    *.dat) echo "$data/title.bmp" ;; # a picture as long as a level or longer
    esac
}
not_kind() {
    case "$1" in
    *.bmp) echo "it is not a BMP picture" ;;
    *.mid) echo "it is not a standard MIDI file" ;;
    *.wav) echo "it is not a RIFF WAVE sound" ;;
    *.dat) echo "it is not a level: its size bytes give 66 x 77 cells" ;;
    esac
}
cut_short() {
    case "$1" in
    *.dat) echo "it is 10001 bytes, not the 20002 bytes of a level" ;;
    *) echo "it is cut short: $2 bytes of the " ;;
    esac
}

# Whole content: not one line about a content file.
game_folder
run "$work/game" --frames 3
grep -F "whiskerleap: data/" <<<"$err" && fail "sound content named: $err"

# The table: every file, every damage.
cases=0
for file in $files; do
    half=$(($(stat -L -c %s "$data/$file") / 2))
    for damage in missing empty cut other; do
        game_folder
        target="$work/game/data/$file"
        rm "$target"
        case $damage in
        missing) want="it is missing" ;;
        empty) : >"$target" && want="it is empty" ;;
        cut) head -c "$half" "$data/$file" >"$target" && want=$(cut_short "$file" "$half") ;;
        other) cp "$(other_kind "$file")" "$target" && want=$(not_kind "$file") ;;
        esac
        run "$work/game" --frames 3
        grep -qF "whiskerleap: data/$file: $want" <<<"$err" ||
            fail "$file $damage: no \"data/$file: $want\" in: $err"
        [[ $(grep -c "^whiskerleap: data/" <<<"$err") == 1 ]] ||
            fail "$file $damage: other files named too: $err"
        cases=$((cases + 1))
    done
done
echo "$cases damaged files named"

# The first level cut short: the level's box naming its file when the level starts, as for a
# missing level, instead of a level of empty cells read as a success.
game_folder
rm "$work/game/data/map1.dat"
head -c 10001 "$data/map1.dat" >"$work/game/data/map1.dat"
run "$work/game" --replay "$WL_TEST_SOURCE_DIR/replays/level1.replay"
grep -qF "message box: Error | [map.dat]の読みこみに失敗しました。" <<<"$err" ||
    fail "no level box for a short level: $err"
grep -A1 -F "message box: Error | [map.dat]" <<<"$err" | grep -qxF "data/map1.dat" ||
    fail "the level box names no file: $err"
echo "a short level is a failed read with its box"
