#!/usr/bin/env bash
# A person plays: under Xvfb, with SDL's disk audio driver recording what would be heard, the
# release game starts in a window; Shift is tapped through the title and the interlude into the
# first level, the cat walks right, charges and releases a jump, and Escape ends the game.
# Screen captures must show each step, and the recorded sound must hold the title music and the
# jump sound.
set -euo pipefail

source "$(dirname "$0")/window_session.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sound="$work/sound.raw"
cd "$WL_BUILD_DIR"

now() { date +%s.%N; }
# Seconds since the game started, for placing events in the recorded sound.
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound"
start=$(now)
"$game" --window 2>"$art/play-stderr.txt" &
pid=$!
wid=$(wait_window "Whisker Leap") || fail "no game window"

shot() { import -window root -crop 1280x960+0+0 "$art/play-$1.png"; }
# The mean brightness of a capture, 0 to 1.
mean() { convert "$art/play-$1.png" -colorspace gray -format '%[fx:mean]' info:; }
tap() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }

sleep 3
shot title
tap shift 0.4           # the title's gate opens with Shift held
sleep 1
shot interlude
tap shift 0.4           # the interlude's gate starts the first level
sleep 1.5
shot level
xdotool keydown Right
sleep 1.5
xdotool keyup Right
sleep 1                 # items picked up while walking have faded before the jump
shot walked
xdotool keydown shift
sleep 0.7               # charge
jumpAt=$(since "$start")
xdotool keyup shift     # release: the cat jumps
sleep 0.25
shot jump
sleep 1.5
xdotool key Escape
for _ in $(seq 1 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
set +e; wait $pid; code=$?; set -e
[[ $code == 1 ]] || fail "exit code $code, expected 1"

# Each capture differs from the one before: the scene changed or the cat moved.
differs() { # differs A B: the share of pixels that differ between two captures
    compare -metric AE -fuzz 5% "$art/play-$1.png" "$art/play-$2.png" null: 2>&1 || true
}
for pair in "title interlude" "interlude level" "level walked" "walked jump"; do
    set -- $pair
    changed=$(differs "$1" "$2")
    awk -v c="$changed" 'BEGIN { exit !(c + 0 > 500) }' || fail "$2 looks like $1 ($changed pixels differ)"
done
for s in title interlude level walked; do
    m=$(mean "$s")
    awk -v m="$m" 'BEGIN { exit !(m > 0.05) }' || fail "$s capture is dark ($m)"
done

# Sound: 44.1 kHz stereo 16-bit, written in real time from the device's opening.
rms() { # rms START DURATION
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$sound" -n trim "$1" "$2" stat 2>&1 |
        awk '/RMS +amplitude/ { print $3 }'
}
# The device opens a little after the process starts, so a wall-clock moment lands up to about a
# second earlier in the recording: the jump must sound within that window after its release.
peak() { # peak START END: the loudest tenth of a second in the window
    local t best=0 r
    for t in $(awk -v a="$1" -v b="$2" 'BEGIN { for (t = (a > 0 ? a : 0); t < b; t += 0.1) print t }'); do
        r=$(rms "$t" 0.1)
        best=$(awk -v x="$best" -v y="${r:-0}" 'BEGIN { print (y > x ? y : x) }')
    done
    echo "$best"
}
title=$(rms 1.0 1.5)
jump=$(peak "$(awk -v t="$jumpAt" 'BEGIN { print t - 1.5 }')" "$(awk -v t="$jumpAt" 'BEGIN { print t + 0.5 }')")
echo "jump released at ${jumpAt}s; sound RMS: title music $title, loudest near the release $jump"
awk -v t="$title" 'BEGIN { exit !(t > 0.005) }' || fail "no music during the title (RMS $title)"
awk -v t="$title" -v j="$jump" 'BEGIN { exit !(j > 1.25 * t && j > 0.06) }' ||
    fail "no jump sound after the release (loudest $jump, music $title)"
echo "play test passed"
