#!/usr/bin/env bash
# The browser page in headless Chromium: the title (compared with the Linux build's first title
# frame), no console errors, and the level 1 replay played in the page with the Linux trace: in a
# Japanese browser the committed (Japanese) trace, in an English one the trace of the Linux build
# with --language en, whose last frame shows the English result picture.
# usage: page_test.sh title|replay|replay-en   (WL_WEB_DIST: dist/web; WL_RELEASE_DIR: the Linux
# build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$WL_BUILD_DIR/web-page"
mkdir -p "$out"
case "$1" in
title)
    # The Linux build's first title frame, from its own screenshot option.
    shots="$(mktemp -d)"
    trap 'rm -rf "$shots"' EXIT
    (cd "$shots" && ln -s "$WL_RELEASE_DIR/data" data &&
        "$WL_RELEASE_DIR/whiskerleap" --headless --frames 2 --screenshot-at 0 >/dev/null || true)
    bmp=$(ls "$shots"/*.bmp | head -1)
    cp "$bmp" "$out/linux-title.bmp"
    # The Linux build headless is Japanese: so is the page in a Japanese browser.
    WL_PAGE_LANG=ja node "$here/page_check.mjs" title "$WL_WEB_DIST" "$out/linux-title.bmp" "$out"
    ;;
replay)
    WL_PAGE_LANG=ja node "$here/page_check.mjs" replay "$WL_WEB_DIST" \
        "$WL_TEST_SOURCE_DIR/replays/level1.replay" "$WL_TEST_SOURCE_DIR/replays/level1.trace" "$out"
    ;;
replay-en)
    traces="$(mktemp -d)"
    trap 'rm -rf "$traces"' EXIT
    (cd "$WL_RELEASE_DIR" && ./whiskerleap --headless --language en --trace \
        --replay "$WL_TEST_SOURCE_DIR/replays/level1.replay" >"$traces/level1-en.trace" || true)
    if cmp -s "$traces/level1-en.trace" "$WL_TEST_SOURCE_DIR/replays/level1.trace"; then
        echo "the English trace ends on the same frame as the Japanese one" >&2
        exit 1
    fi
    WL_PAGE_LANG=en-GB node "$here/page_check.mjs" replay "$WL_WEB_DIST" \
        "$WL_TEST_SOURCE_DIR/replays/level1.replay" "$traces/level1-en.trace" "$out"
    ;;
esac
