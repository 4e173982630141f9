#!/usr/bin/env bash
# The browser page in headless Chromium: the title (compared with the Linux build's first title
# frame), no console errors, and the level 1 replay played in the page with the Linux trace.
# usage: page_test.sh title|replay   (WL_WEB_DIST: dist/web; WL_RELEASE_DIR: the Linux build)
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
    node "$here/page_check.mjs" title "$WL_WEB_DIST" "$out/linux-title.bmp" "$out"
    ;;
replay)
    node "$here/page_check.mjs" replay "$WL_WEB_DIST" "$WL_TEST_SOURCE_DIR/replays/level1.replay" \
        "$WL_TEST_SOURCE_DIR/replays/level1.trace" "$out"
    ;;
esac
