#!/usr/bin/env bash
# Soak: two hours of game time of seeded random input in the headless game built with
# AddressSanitizer, checking that nothing crashes or leaks and that memory stays flat. Not part
# of ./test (it takes a long while).
#
# usage: bench/soak.sh [FRAMES] [SEED]   (default 423530 frames = 7200 s at 17 ms, seed 20261215)
#   SOAK_PLANNED=FILE  a planner's whole-game replay to play first (default
#                      tests/replays/game.replay when it exists): clears the four levels and
#                      passes the ending before the random input takes over.
#   SOAK_RELEASE=0     skip the second run of the same replay in the release game (the memory
#                      curve without the sanitizer's quarantine).
# Builds: build/ (release, the generator), build-soak/ (sanitized game). Output in build-soak/soak/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
frames="${1:-423530}"
seed="${2:-20261215}"
planned="${SOAK_PLANNED:-$here/tests/replays/game.replay}"
[ -f "$planned" ] || planned=""
out="$here/build-soak/soak"

cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWL_TESTS=OFF -DWL_BENCH=ON >/dev/null
cmake --build "$here/build" -j2 --target whiskerleap wl_data wl_soak_input >/dev/null
cmake -S "$here" -B "$here/build-soak" -G Ninja -DWL_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DWL_TESTS=OFF -DWL_BENCH=OFF >/dev/null
cmake --build "$here/build-soak" -j2 --target whiskerleap wl_data >/dev/null
mkdir -p "$out"

echo "generating $frames frames of input (seed $seed${planned:+, planned replay $planned first})"
"$here/build/bench/wl_soak_input" "$here/build" "$out/input.replay" "$frames" "$seed" $planned \
    >"$out/expected.trace"

# Runs one game over the replay, sampling its resident memory every 2 s: NAME BUILD_DIR.
run_game() {
    local name="$1" dir="$2" pid start end
    start=$(date +%s.%N)
    (cd "$dir" && exec ./whiskerleap --headless --replay "$out/input.replay" --frames "$frames" \
        --trace >"$out/$name.trace" 2>"$out/$name.stderr") &
    pid=$!
    : >"$out/$name.rss"
    while kill -0 "$pid" 2>/dev/null; do
        awk -v t="$(date +%s.%N)" -v s="$start" \
            '/^VmRSS:/ { printf "%.0f %d\n", t - s, $2 }' "/proc/$pid/status" \
            >>"$out/$name.rss" 2>/dev/null || true
        sleep 2
    done
    local code=0
    wait "$pid" || code=$?
    end=$(date +%s.%N)
    echo "$code" >"$out/$name.code"
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.0f\n", e - s }' >"$out/$name.seconds"
}

report() {
    local name="$1" code seconds
    code=$(cat "$out/$name.code")
    seconds=$(cat "$out/$name.seconds")
    echo "== $name game: exit code $code (1 is a normal close), ${seconds} s wall"
    grep '^end frames' "$out/$name.trace" || echo "no end line: the game did not finish"
    awk '/->/ { n++; split($3, a, "->"); k[$3]++ }
         / cleared / { c++ } / fell / { f++ } / timeup / { t++ } / overshot / { o++ }
         /Ending3->Title/ { e++ }
         END { printf "scene changes %d: %d levels cleared, %d fell, %d time up, %d overshot, " \
                      "%d endings passed\n", n, c, f, t, o, e }' "$out/$name.trace"
    if grep -- '->' "$out/$name.trace" | cmp -s - "$out/expected.trace"; then
        echo "scene changes identical to the generator's run"
    else
        echo "scene changes DIFFER from the generator's run"
    fi
    awk 'NR == 1 { first = $2; ft = $1 } { last = $2; lt = $1; if ($2 > max) max = $2 }
         NR == 6 { early = $2; et = $1 }
         END { printf "resident memory (VmRSS): %d kB at %d s, %d kB at %d s, %d kB at the end " \
                      "(%d s), peak %d kB, %d samples\n", first, ft, early, et, last, lt, max, NR }' \
        "$out/$name.rss"
    if grep -Eq 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error' "$out/$name.stderr"; then
        echo "SANITIZER REPORT:"
        grep -E 'ERROR|SUMMARY|runtime error' "$out/$name.stderr" | head -20
    else
        echo "no sanitizer report (leak check at exit included)"
    fi
}

run_game asan "$here/build-soak"
report asan
if [ "${SOAK_RELEASE:-1}" != 0 ]; then
    run_game release "$here/build"
    report release
fi
