#!/usr/bin/env bash
# Time to the first title frame of the release game in a window under Xvfb, against the least SDL
# program that shows a window (bench/startup_reference.cpp), both started the same way and ended
# at their first present by a preloaded shim, in turns; then the game's own breakdown of its start
# and its close (--trace=startup, run to its first frame and closed). Not part of ./test.
#
# usage: bench/startup.sh [BUILD_DIR [RUNS]]   (default build/, 7 runs of each)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" 2>/dev/null && pwd || echo "${1:-$here/build}")"
runs="${2:-7}"

if [ "${WL_STARTUP_INNER:-}" != 1 ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWL_TESTS=OFF \
        -DWL_BENCH=ON >/dev/null
    cmake --build "$build" -j2 --target whiskerleap wl_data wl_startup_reference \
        wl_startup_launch wl_startup_shim >/dev/null
    # One X server for every run, as a player's desktop is there before the game.
    WL_STARTUP_INNER=1 exec xvfb-run -a -s '-screen 0 1280x960x24' "$0" "$build" "$runs"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
launch="$build/bench/wl_startup_launch"
shim="$build/bench/libwl_startup_shim.so"
game() { LD_PRELOAD="$shim" "$launch" "$work/game.out" "$build/whiskerleap" --window; }
reference() { LD_PRELOAD="$shim" "$launch" "$work/reference.out" "$build/bench/wl_startup_reference"; }
# The same with one picture shown as the game shows its title: a texture updated and copied.
picture() {
    LD_PRELOAD="$shim" "$launch" "$work/picture.out" "$build/bench/wl_startup_reference" --picture
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One of each first, not counted: the disk cache and the shader cache are then warm for both.
game >/dev/null
reference >/dev/null
picture >/dev/null
for _ in $(seq "$runs"); do
    game >>"$work/game.ms"
    reference >>"$work/reference.ms"
    picture >>"$work/picture.ms"
done
paste "$work/game.ms" "$work/reference.ms" | awk '{ print $1 / $2 }' >"$work/ratio"
paste "$work/game.ms" "$work/picture.ms" | awk '{ print $1 / $2 }' >"$work/ratio-picture"
echo "== Start to the first presented frame (ms, wall, under Xvfb; medians of $runs, in turns)"
echo "   load: $(uptime | sed 's/.*load average: //')"
printf '%-28s %10s %10s %10s\n' "" "median" "min" "max"
for what in game reference picture ratio ratio-picture; do
    file="$work/$what"
    [[ $what == ratio* ]] || file="$work/$what.ms"
    printf '%-28s %10s %10s %10s\n' \
        "$(case $what in game) echo "game (whiskerleap --window)" ;;
                         reference) echo "least SDL program" ;;
                         picture) echo "least, showing a picture" ;;
                         ratio) echo "game / least, pair by pair" ;;
                         ratio-picture) echo "game / least with picture" ;; esac)" \
        "$(median <"$file")" "$(sort -n "$file" | head -n 1)" "$(sort -n "$file" | tail -n 1)"
done
echo

# The breakdown: every mark's median time over the runs, in the order of the first run; a mark
# met twice (a second font size) is numbered. A run goes to its first frame, then closes.
for _ in $(seq "$runs"); do
    "$launch" "$work/trace.out" "$build/whiskerleap" --window --frames 1 --trace=startup \
        >>"$work/trace.total"
    echo "--" >>"$work/trace.out"
done
echo "== The game's start and close (--trace=startup --frames 1; ms since its static objects)"
awk '/^--$/ { run++; delete seen; next }
     /^startup / { t = $2; $1 = ""; $2 = ""; name = substr($0, 3); n = ++seen[name];
                   if (n > 1) name = name " (" n ")";
                   if (!(name in order)) { order[name] = ++count; names[count] = name }
                   times[name] = times[name] " " t }
     END { for (i = 1; i <= count; i++) {
               k = split(times[names[i]], v, " ");
               for (a = 1; a <= k; a++) for (b = a + 1; b <= k; b++)
                   if (v[b] + 0 < v[a] + 0) { x = v[a]; v[a] = v[b]; v[b] = x }
               printf "%10.1f  %s\n", v[int((k + 1) / 2)], names[i] } }' "$work/trace.out"
printf '%10.1f  %s\n' "$(median <"$work/trace.total")" \
    "whole run, from the launch (includes loading the program's libraries)"
echo "   load: $(uptime | sed 's/.*load average: //')"
