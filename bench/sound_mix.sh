#!/usr/bin/env bash
# The sound-mix figures from one run of the whole-game replay: each tune's loudness (in the game
# and played whole), how far the effects stand over the music, the samples that reach full
# scale, and the jump sound's spectrum. The game runs headless, its mix following the virtual
# clock as a device would pull it, so the figures are the same on every run.
#   bench/sound_mix.sh [BUILD_DIR]          (default build/)
#   bench/sound_mix.sh --disk [BUILD_DIR]   also plays the replay in a window under Xvfb with
#                                           SDL's disk audio driver, in real time, and counts
#                                           the full-scale samples of what it wrote
# Not part of ./test.
set -euo pipefail
disk=0
if [[ "${1:-}" == "--disk" ]]; then disk=1; shift; fi
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
replay="$here/tests/replays/game.replay"
cd "$build" # the game finds data/ here
"$build/bench/wl_sound_mix" "$replay"
if [[ $disk == 1 ]]; then
    raw=$(mktemp)
    trap 'rm -f "$raw"' EXIT
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" xvfb-run -a -s '-screen 0 1280x960x24' \
        "$build/whiskerleap" --window=1 --replay "$replay" >/dev/null 2>&1 || true
    python3 - "$raw" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
n = len(data) // 2
samples = struct.unpack("<%dh" % n, data[: n * 2])
clipped = sum(1 for s in samples if s >= 32767 or s <= -32768)
print("disk driver: %.1f s written, %d full-scale samples" % (n / 2 / 44100, clipped))
PY
fi
