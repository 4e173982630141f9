#!/usr/bin/env bash
# How evenly frames are spaced (standard deviation of the times between presents) with the timer
# alone and with vsync, in a window under Xvfb. Usage: bench/frame_spacing.sh [BUILD_DIR]
# (default build/). Not part of ./test. Xvfb has no refresh of its own: Mesa's software GL paces
# a vsynced present at about 60 Hz, so "auto" (which asks the display's rate) keeps the timer
# there; on a real 60 Hz display auto is vsync.
set -euo pipefail
build="$(cd "${1:-$(dirname "$0")/../build}" && pwd)"
frames=${FRAMES:-660}
cd "$build" # the game finds data/ here
printf '%-14s %s\n' "vsync" "present-to-present times over $((frames - 61)) frames of the title"
for mode in off on auto; do
    result=$(SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x960x24' \
        "$build/bench/wl_frame_spacing" --window=1 --vsync "$mode" --frames "$frames" 2>/dev/null |
        tail -n1)
    printf '%-14s %s\n' "$mode" "$result"
done
