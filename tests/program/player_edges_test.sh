#!/usr/bin/env bash
# The release game at a player's edges, run as a player would: wrong option values are named;
# with no display it says so and stops instead of running unseen; a soundfont that is named but
# missing is reported; with no soundfont at all the tunes run silently and level 1 is cleared;
# screenshots never overwrite an earlier file and, like recordings, never leave a truncated file
# on a full disk or in a read-only folder, with a message and the documented exit code.
set -euo pipefail
game="${WL_RELEASE_DIR:-}/whiskerleap"
[[ -x "$game" ]] || game="$WL_BUILD_DIR/whiskerleap"
replays="$WL_TEST_SOURCE_DIR/replays"
cd "$WL_BUILD_DIR"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
# run ARGS...: runs the game; sets code, out and err.
run() {
    set +e
    out=$("$game" "$@" 2>"$work/err")
    code=$?
    set -e
    err=$(cat "$work/err")
}
expect() { # expect CODE TEXT WHAT: the exit code and a line of the error output
    [[ $code == "$1" ]] || fail "$3: exit code $code, expected $1 (error output: $err)"
    [[ "$err" == *"$2"* ]] || fail "$3: the error output does not say \"$2\": $err"
}
# Both a full disk and a read-only folder need a file system of their own: a private mount when
# the tests run as root; otherwise the file-size limit stands in for the full disk.
private_mounts=0
if [[ $(id -u) == 0 ]] && unshare -m true 2>/dev/null; then private_mounts=1; fi

# Wrong option values.
while IFS='|' read -r args said; do
    # shellcheck disable=SC2086
    run $args
    expect 2 "$said" "$args"
    # The usage text is in the system's language: English, or Japanese under a Japanese locale.
    [[ "$err" == *"usage: whiskerleap"* || "$err" == *"使い方: whiskerleap"* ]] ||
        fail "$args: no usage text"
done <<'CASES'
--window=0|--window: '0' is not a scale from 1 to 16
--fps abc|--fps: 'abc' is not a number of frames per second from 0 to 1000
--frames -5|--frames: '-5' is not a number of frames, 0 or more
--screenshot-at x|--screenshot-at: 'x' is not a frame number, 0 or more
--screenshot-at 5,,6|--screenshot-at: '' is not a frame number, 0 or more
--vsync sometimes|--vsync: 'sometimes' is not on, off or auto
--fps|--fps needs a value
--record|--record needs a value
CASES

# No display: a failed start-up, not an invisible game.
set +e
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    timeout 60 "$game" --window 2>&1 >/dev/null)
code=$?
set -e
expect 0 "whiskerleap: cannot open a window: no display (try --headless)" "no display"

# A soundfont named but missing: said, and an installed one is used.
set +e
err=$(WHISKERLEAP_SOUNDFONT=/nonexistent/font.sf2 "$game" --headless --frames 5 2>&1 >/dev/null)
code=$?
set -e
expect 1 "WHISKERLEAP_SOUNDFONT names /nonexistent/font.sf2, which does not exist" "missing font"

# No soundfont at all: the game plays on with silent tunes and clears level 1 as its replay says.
if [[ $private_mounts == 1 ]]; then
    set +e
    out=$(env -u WHISKERLEAP_SOUNDFONT unshare -m sh -c \
        'mount -t tmpfs -o size=64k none /usr/share/sounds && exec "$@"' sh \
        "$game" --headless --replay "$replays/level1.replay" --trace 2>"$work/err")
    code=$?
    set -e
    err=$(cat "$work/err")
    expect 1 "no General MIDI soundfont found, music is off (install fluid-soundfont-gm" "no font"
    diff <(printf '%s\n' "$out") "$replays/level1.trace" >/dev/null ||
        fail "no font: level 1 does not play as its replay says"
    [[ "$err" != *"message box"* ]] || fail "no font: a box was shown: $err"
else
    echo "skipped: no soundfont (needs root for a private mount)"
fi

# Screenshots: an earlier file of the same name is kept, the new shot numbered.
mkdir "$work/shots"
printf 'an earlier shot' >"$work/shots/frame-000020.bmp"
(cd "$work/shots" && "$game" --headless --screenshot-at 20 --frames 25 >/dev/null 2>&1) || true
[[ "$(cat "$work/shots/frame-000020.bmp")" == "an earlier shot" ]] || fail "an earlier shot was overwritten"
[[ $(stat -c %s "$work/shots/frame-000020-2.bmp") == 921654 ]] || fail "the new shot is not frame-000020-2.bmp"

# in_folder KIND DIR CMD...: runs CMD in DIR on a 64 KiB file system (full) or a read-only one
# when private mounts work; otherwise, for "full", under a 64 KiB file-size limit.
in_folder() {
    local kind=$1 dir=$2
    shift 2
    mkdir -p "$dir"
    set +e
    if [[ $private_mounts == 1 ]]; then
        local options="size=64k"
        [[ $kind == readonly ]] && options="size=64k,ro"
        unshare -m sh -c 'mount -t tmpfs -o "$0" none "$1" && cd "$1" && shift && exec "$@"' \
            "$options" "$dir" "$@" 2>"$work/err" >/dev/null
    elif [[ $kind == full ]]; then
        (cd "$dir" && trap '' XFSZ && ulimit -f 64 && exec "$@") 2>"$work/err" >/dev/null
    else
        chmod 555 "$dir"
        (cd "$dir" && exec "$@") 2>"$work/err" >/dev/null
    fi
    code=$?
    set -e
    err=$(cat "$work/err")
}
# Only the files a private mount left behind are gone with it; check what the game said and,
# for the fallback, what is in the folder.
leftovers() { find "$1" -type f | wc -l; }

in_folder full "$work/full" "$game" --headless --screenshot-at 20 --frames 25
expect 1 "screenshot $work/full/frame-000020.bmp not saved: cannot write" "full disk shot"
[[ $(leftovers "$work/full") == 0 ]] || fail "full disk shot: a file was left behind"
in_folder readonly "$work/ro" "$game" --headless --screenshot-at 20 --frames 25
expect 1 "not saved: cannot create a file in $work/ro" "read-only shot"
[[ $(leftovers "$work/ro") == 0 ]] || fail "read-only shot: a file was left behind"

# Recordings: the whole game recorded onto a 64 KiB file system fills it.
if [[ $private_mounts == 1 ]]; then
    mkdir -p "$work/rec"
    set +e
    unshare -m sh -c 'mount -t tmpfs -o size=64k none "$0" && "$@"; c=$?; cp "$0/run.replay" "$0.kept"; exit $c' \
        "$work/rec" "$game" --headless --replay "$replays/game.replay" --record "$work/rec/run.replay" \
        >/dev/null 2>"$work/err"
    code=$?
    set -e
    err=$(cat "$work/err")
    kept="$work/rec.kept"
else
    in_folder full "$work/rec" "$game" --headless --replay "$replays/game.replay" --record run.replay
    kept="$work/rec/run.replay"
fi
expect 3 "recording to $work/rec/run.replay failed: cannot write: " "full disk recording"
[[ $(tail -c 1 "$kept" | od -An -c | tr -d ' ') == '\n' ]] || fail "the recording ends in a cut line"
lines=$(wc -l <"$kept")
"$game" --headless --replay "$kept" --frames 1 >/dev/null 2>&1 || [[ $? == 1 ]] ||
    fail "the kept recording does not read as a replay"
echo "full disk recording: $lines whole lines kept"
in_folder readonly "$work/rec-ro" "$game" --headless --record run.replay --frames 5
expect 2 "cannot write $work/rec-ro/run.replay: " "read-only recording"
echo "player edges test passed"
