# The shared start of the tests that play the release game in a real window, sourced first:
#   source "$(dirname "$0")/window_session.sh"
# It runs the calling script again under a display of its own (Xvfb, screen XVFB_SCREEN, by
# default 1280x960x24), takes SDL off the dummy video driver the test environment names, and sets
# game (the release game, else this build's), art (the captures folder), fail, wait_window and
# the captures' shot, differs and more_than.

if [[ -z "${WL_IN_XVFB:-}" ]]; then
    export WL_IN_XVFB=1
    exec xvfb-run -a -n $((100 + RANDOM % 5000)) -s "-screen 0 ${XVFB_SCREEN:-1280x960x24}" \
        bash "$0" "$@"
fi

unset SDL_VIDEODRIVER
game="${WL_RELEASE_DIR:-}/whiskerleap"
[[ -x "$game" ]] || game="$WL_BUILD_DIR/whiskerleap"
art="$WL_BUILD_DIR/tests/artifacts"
mkdir -p "$art"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Captures of the whole screen, named "$captures-NAME.png" in the art folder (the caller sets
# captures): shot NAME takes one, differs A B counts the pixels that differ between two, and
# more_than COUNT N holds a count above N.
shot() { import -window root -crop 1280x960+0+0 "$art/$captures-$1.png"; }
differs() {
    compare -metric AE -fuzz 5% "$art/$captures-$1.png" "$art/$captures-$2.png" null: 2>&1 || true
}
more_than() { awk -v c="$1" -v n="$2" 'BEGIN { exit !(c + 0 > n) }'; }

# wait_window NAME [TENTHS [PID]]: prints the id of the first window called NAME, waiting up to
# TENTHS tenths of a second (300) and no longer than process PID lives; fails when none comes.
wait_window() {
    local id=""
    for _ in $(seq 1 "${2:-300}"); do
        id=$(xdotool search --name "$1" 2>/dev/null | head -n1 || true)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        [[ -n "${3:-}" ]] && ! kill -0 "$3" 2>/dev/null && break
        sleep 0.1
    done
    return 1
}
