#!/usr/bin/env bash
# Frame rate of the real SDL backend in a window under Xvfb, with the default 60 Hz cap and with
# no cap. Usage: bench/framerate.sh [BUILD_DIR] (default build/). Not part of ./test.
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
frames=600
run() {
    local start end
    start=$(date +%s.%N)
    SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x960x24' \
        "$build/whiskerleap" --window --frames "$frames" "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    echo "$start $end"
}
printf '%-22s %10s %10s\n' "run" "seconds" "frames/s"
for args in "" "--fps 0"; do
    read -r start end < <(run $args)
    awk -v s="$start" -v e="$end" -v f="$frames" -v name="${args:-default cap}" \
        'BEGIN { t = e - s; printf "%-22s %10.2f %10.1f\n", name, t, f / t }'
done
echo "(wall time includes Xvfb and game start-up, about half a second)"
