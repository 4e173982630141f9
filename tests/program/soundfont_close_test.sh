#!/usr/bin/env bash
# Leaving the game in a window while its soundfont is still loading: the frames go on without the
# font, and the close neither waits for the load nor speaks of it. The font's reads are held
# (WHISKERLEAP_FAULTS=SoundfontReadStalls, a disk that does not answer) until the program ends,
# so every run closes in the middle of the load. One row a case: SDL's audio driver (dummy: a
# device that pulls the mix; none: no device, the mix follows the clock), how the game is left.
set -euo pipefail

source "$(dirname "$0")/window_session.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$WL_BUILD_DIR"
# Any regular file passes for a font: no byte of it is read while the reads are held.
printf 'not read\n' >"$work/held.sf2"

cases=0
check() {
    local driver="$1" how="$2"
    local -a args=(--window --trace=startup)
    [[ $how == frames=* ]] && args+=(--frames "${how#frames=}")
    WHISKERLEAP_FAULTS=SoundfontReadStalls WHISKERLEAP_SOUNDFONT="$work/held.sf2" \
        SDL_AUDIODRIVER="$driver" timeout -k 5 60 "$game" "${args[@]}" >/dev/null 2>"$work/err" &
    local pid=$!
    if [[ $how == escape ]]; then
        wait_window "Whisker Leap" 300 "$pid" >/dev/null || fail "$driver $how: no game window"
        # The title has been shown once the window is there and a few frames have run.
        sleep 0.5
        xdotool key Escape
    fi
    set +e
    wait "$pid"
    local code=$?
    set -e
    local what="$driver, $how"
    [[ $code == 1 ]] || fail "$what: exit code $code (124 or 137: still running after 60 s): $(cat "$work/err")"
    grep -q ' first frame presented$' "$work/err" || fail "$what: no frame shown: $(cat "$work/err")"
    # The load was still going when the game closed, and was given up before the process ended.
    awk '/ soundfont load given up$/ { given = NR } / process exit$/ { exited = NR }
         END { exit !(given && exited && given < exited) }' "$work/err" ||
        fail "$what: the load was not given up before the exit: $(cat "$work/err")"
    if grep -E 'fluidsynth|cannot load soundfont|music is off' "$work/err"; then
        fail "$what: the given-up load spoke on the error output"
    fi
    cases=$((cases + 1))
}
# driver  how
check dummy frames=1
check none frames=30
check dummy escape
echo "soundfont_close_test: $cases cases passed"
