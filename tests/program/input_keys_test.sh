#!/usr/bin/env bash
# On a real X display (Xvfb, xdotool, the SDL backend): keys land on their virtual-key codes,
# either Shift key holds the jump key, the arrows give their direction, and
# the joystick is read only while the game's window has the focus.
set -euo pipefail
bin="${WL_BUILD_DIR:?}/tests/keyboard_test"
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
    echo "xvfb-run or xdotool missing" >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# SDL's X11 video talks to D-Bus, whose library keeps one buffer to the end: not ours to fix.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp"

cat >"$work/drive.sh" <<'DRIVE'
set -euo pipefail
bin="$1"
log="$2"
# Waits until line $2 of the log reads $1.
wait_line() {
    for _ in $(seq 400); do
        if [ "$(sed -n "$2p" "$log" 2>/dev/null)" = "$1" ]; then return 0; fi
        sleep 0.05
    done
    echo "no '$1' on line $2 of the log" >&2
    cat "$log" "$log.out" >&2 || true
    return 1
}
env -u SDL_VIDEODRIVER WL_KEYS_LOG="$log" "$bin" --gtest_filter='SdlKeyboard.*' >"$log.out" 2>&1 &
pid=$!
wait_line 'ready ' 1
window="$(xdotool search --sync --name 'Whisker Leap' | head -n 1)"
xdotool windowfocus --sync "$window"
# The program names each key to hold and to let go, until it is done.
line=2
while :; do
    for _ in $(seq 400); do
        step="$(sed -n "${line}p" "$log")"
        [ -n "$step" ] && break
        sleep 0.05
    done
    case "$step" in
    "press "*) xdotool keydown "${step#press }" ;;
    "release "*) xdotool keyup "${step#release }" ;;
    "done "*) break ;;
    *)
        echo "the program stopped at line $line" >&2
        cat "$log.out" >&2
        exit 1
        ;;
    esac
    line=$((line + 1))
done
status=0
wait "$pid" || status=$?
cat "$log.out"
[ "$status" = 0 ] || exit "$status"

# The focus: given to the window, taken away to the root window, given back.
log="$log.focus"
env -u SDL_VIDEODRIVER WL_FOCUS_LOG="$log" "$bin" --gtest_filter='SdlFocus.*' >"$log.out" 2>&1 &
pid=$!
wait_line ready 1
window="$(xdotool search --sync --name 'Whisker Leap' | head -n 1)"
root="$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')"
xdotool windowfocus --sync "$window"
wait_line focused 2
xdotool windowfocus "$root"
wait_line unfocused 3
xdotool windowfocus --sync "$window"
wait_line refocused 4
status=0
wait "$pid" || status=$?
cat "$log.out"
exit "$status"
DRIVE

xvfb-run -a -s '-screen 0 1280x960x24' bash "$work/drive.sh" "$bin" "$work/log"
