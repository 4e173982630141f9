#!/usr/bin/env bash
# Recording in a real window under Xvfb, with SDL's dummy and disk audio drivers and with no
# audio device at all: every recorded step is the tick counter's real step from one frame to the
# next, whatever mixes the sound. A replay that runs out in a window hands the keyboard to the
# player, says so once, and the clock goes on from the replay's time without a jump.
set -euo pipefail

source "$(dirname "$0")/window_session.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$WL_BUILD_DIR"

# Held to 20 frames a second, a frame lasts 50 ms: the steps from the given line on must be real
# frames' (not the 0-1 ms between the platform's own clock readings) and none a jump. One late
# frame (a busy machine, the soundfont still loading) is followed by a short one as the pacing
# catches up, so the steps are judged by their median and their sum.
real_steps() {
    tail -n +"$2" "$1" | awk '{ print $1 }' | sort -n | awk '
        { step[NR] = $1; sum += $1; if ($1 > 5000) jump = $1 }
        END {
            median = step[int((NR + 1) / 2)]
            if (median < 40 || median > 60) print "median step " median " ms"
            if (sum < NR * 45) print NR " steps sum to " sum " ms"
            if (jump) print "a jump of " jump " ms"
            exit (median < 40 || median > 60 || sum < NR * 45 || jump)
        }'
}

for driver in dummy disk none; do
    export SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE="$work/disk.raw"
    set +e
    "$game" --window=1 --fps 20 --frames 40 --record "$work/$driver.replay" 2>"$work/err"
    code=$?
    set -e
    [[ $code == 1 ]] || fail "$driver: exit code $code: $(cat "$work/err")"
    [[ $(wc -l <"$work/$driver.replay") == 41 ]] || fail "$driver: not 40 frames recorded"
    # The first frame follows start-up, not another frame.
    real_steps "$work/$driver.replay" 3 || fail "$driver: recorded steps are not the frames'"
    echo "$driver: $(awk 'NR > 1 { s += $1 } END { print NR - 1 " frames, " s " ms recorded" }' \
        "$work/$driver.replay")"
done

# Five replayed frames, then the player's: the notice comes once, the replayed frames are
# recorded as replayed, and the player's frames carry real steps.
export SDL_AUDIODRIVER=dummy
{ echo "whiskerleap-replay 1"; for _ in 1 2 3 4 5; do echo "17 ------ 0 0 0000000000"; done; } \
    >"$work/five.replay"
set +e
"$game" --window=1 --fps 20 --frames 30 --replay "$work/five.replay" --record "$work/after.replay" \
    2>"$work/err"
code=$?
set -e
[[ $code == 1 ]] || fail "hand-over: exit code $code: $(cat "$work/err")"
[[ $(grep -c "has ended; the keyboard is yours" "$work/err") == 1 ]] ||
    fail "hand-over: the notice is not there once: $(cat "$work/err")"
[[ $(wc -l <"$work/after.replay") == 31 ]] || fail "hand-over: not 30 frames recorded"
diff <(head -n 6 "$work/after.replay") "$work/five.replay" || fail "replayed frames not recorded"
# The first of them follows the last replayed frame at once (no pacing between them): it must
# only not be a jump from the replay's clock to the real one.
awk 'NR == 7 { exit !($1 < 1000) }' "$work/after.replay" || fail "the clock jumped at the hand-over"
real_steps "$work/after.replay" 8 || fail "the player's steps after the replay are not real"
echo "hand-over: $(cat "$work/err")"
