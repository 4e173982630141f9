#!/usr/bin/env bash
# Plays one replay with the headless game and compares its trace, which ends with a checksum of
# the last frame shown, with the expected one beside the replay.
# usage: run_replay.sh REPLAY [--update]
set -euo pipefail
replay="$1"
expected="${replay%.replay}.trace"
game="$WL_BUILD_DIR/whiskerleap"
cd "$WL_BUILD_DIR"
set +e
actual=$("$game" --headless --replay "$replay" --trace)
code=$?
set -e
[[ $code == 1 ]] || { echo "the game ended with exit code $code" >&2; exit 1; }
if [[ "${2:-}" == "--update" ]]; then
    printf '%s\n' "$actual" > "$expected"
    exit 0
fi
if ! diff <(printf '%s\n' "$actual") "$expected"; then
    echo "trace of $replay differs from $expected" >&2
    exit 1
fi
echo "$(basename "$replay"): $(printf '%s\n' "$actual" | wc -l) trace lines match"
