#!/usr/bin/env bash
# The game stands still while its window is away: under Xvfb the release game is taken into the
# first level, the focus goes to the root window for 5 s and comes back. While away no frame runs
# (two captures are the same, dimmed picture); the countdown does not count the pause; the first
# frame back carries an ordinary step; the recording replays to the same trace; and with
# --no-pause the game runs on while away.
set -euo pipefail

source "$(dirname "$0")/window_session.sh"
export SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$WL_BUILD_DIR"

now() { date +%s.%N; }
tap() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
shot() { import -window root "$art/away-$1.png"; }
mean() { convert "$art/away-$1.png" -colorspace gray -format '%[fx:mean]' info:; }
root=$(xwininfo -root | awk '/Window id/ { print $4 }')

# play_away OPTIONS...: into level 1, 5 s away, 2 s back, Escape. Sets code, away (seconds)
# and playing (seconds from the start of the level to Escape).
play_away() {
    "$game" --window --trace=frames --record "$work/away.replay" "$@" >"$work/away-trace.txt" &
    local pid=$! wid=""
    wid=$(wait_window "Whisker Leap") || fail "no game window"
    sleep 2
    tap shift 0.4 # the title's gate
    sleep 1
    local start
    start=$(now)
    tap shift 0.4 # the interlude's gate starts the first level
    sleep 1.5
    shot before
    local t0 t1
    t0=$(now)
    xdotool windowfocus --sync "$root"
    sleep 1
    shot paused1
    sleep 3
    shot paused2
    sleep 1
    xdotool windowfocus --sync "$wid"
    t1=$(now)
    sleep 2
    shot after
    xdotool key Escape
    for _ in $(seq 1 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    set +e; wait $pid; code=$?; set -e
    away=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
    playing=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')
}

# The game time of level 1: the sum of the steps of its frames, in seconds, and the largest step.
game_seconds() { awk '/frameDelta=/ { split($3, d, "="); s += d[2] } END { print s / 1000 }' "$1"; }
largest_step() { awk '/frameDelta=/ { split($3, d, "="); if (d[2] + 0 > m) m = d[2] + 0 } END { print m + 0 }' "$1"; }

play_away
[[ $code == 1 ]] || fail "exit code $code, expected 1"
same=$(compare -metric AE "$art/away-paused1.png" "$art/away-paused2.png" null: 2>&1 || true)
[[ "$same" == 0 ]] || fail "frames ran while away ($same pixels changed)"
dim=$(mean paused1) lit=$(mean before)
awk -v d="$dim" -v l="$lit" 'BEGIN { exit !(d < l * 0.6) }' || fail "the paused picture is not dimmed ($dim against $lit)"
changed=$(compare -metric AE -fuzz 5% "$art/away-paused2.png" "$art/away-after.png" null: 2>&1 || true)
awk -v c="$changed" 'BEGIN { exit !(c + 0 > 500) }' || fail "the game did not resume ($changed pixels differ)"
played=$(game_seconds "$work/away-trace.txt")
step=$(largest_step "$work/away-trace.txt")
echo "away ${away}s, level played ${playing}s of wall time and ${played}s of game time; largest step ${step}ms"
# A step of the pause's length would carry at least 4 s; frames on a busy machine take far less.
awk -v s="$step" 'BEGIN { exit !(s < 4000) }' || fail "a frame carried the pause (${step}ms)"
# Half the time away is the line between a countdown that stood still and one that ran on; the
# exact moments the game saw the focus go and come are a frame or two off the script's.
awk -v g="$played" -v w="$playing" -v a="$away" 'BEGIN { exit !(g < w - a / 2) }' ||
    fail "the countdown ran while away (${played}s of game time in ${playing}s with ${away}s away)"
grep -q '^frame .*Title->Interlude' "$work/away-trace.txt" || fail "no way into the level"
# The recording never saw the pause: played headless it gives the live run's trace.
"$game" --headless --replay "$work/away.replay" --trace=frames >"$work/away-replayed.txt" || true
diff <(grep -v '^end ' "$work/away-trace.txt") <(grep -v '^end ' "$work/away-replayed.txt") >/dev/null ||
    fail "the recording does not replay to the live trace"

# --no-pause: the game runs on while away.
play_away --no-pause
[[ $code == 1 ]] || fail "--no-pause: exit code $code, expected 1"
changed=$(compare -metric AE -fuzz 5% "$art/away-paused1.png" "$art/away-paused2.png" null: 2>&1 || true)
awk -v c="$changed" 'BEGIN { exit !(c + 0 > 0) }' || fail "--no-pause: the game stood still while away"
played=$(game_seconds "$work/away-trace.txt")
echo "--no-pause: away ${away}s, level played ${playing}s of wall time and ${played}s of game time"
awk -v g="$played" -v w="$playing" -v a="$away" 'BEGIN { exit !(g > w - a / 2) }' ||
    fail "--no-pause: the countdown stood still while away"
echo "away test passed"
