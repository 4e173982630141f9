#!/usr/bin/env bash
# The browser page in headless Chromium: the title (compared with the Linux build's first title
# frame), no console errors, the level 1 replay played in the page with the Linux trace (in a
# Japanese browser the committed Japanese trace, in an English one the trace of the Linux build
# with --language en, whose last frame shows the English result picture), a phone's touch
# controls and layouts, a desktop's, "Play again", and the page offline.
# The level editor in the page: saved, downloaded, a file that is no level refused, one uploaded.
# usage: page_test.sh title|replay|replay-en|touch|desktop|again|offline|editor
#   (WL_WEB_DIST: dist/web; WL_RELEASE_DIR: the Linux build)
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
touch)
    # A phone in landscape and portrait; the play recorded by touch is then replayed headless
    # by the Linux build, which must give the page's trace.
    # In an English browser; the Linux build replays in English too, so that the last frame's
    # checksum (the English result picture) is the same.
    WL_PAGE_LANG=en-GB node "$here/page_check.mjs" touch "$WL_WEB_DIST" "$out"
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    (cd "$work" && ln -s "$WL_RELEASE_DIR/data" data &&
        "$WL_RELEASE_DIR/whiskerleap" --headless --language en --replay "$out/touch.replay" --trace=frames \
            >"$out/touch-linux.trace" || true)
    if ! diff "$out/touch-page.trace" "$out/touch-linux.trace" >"$work/diff"; then
        head -20 "$work/diff"
        echo "FAIL the recording made by touch does not replay on Linux to the page's trace"
        exit 1
    fi
    echo "ok   the recording made by touch replays headless on Linux to the page's trace ($(wc -l <"$out/touch-page.trace") lines)"
    ;;
desktop)
    node "$here/page_check.mjs" desktop "$WL_WEB_DIST"
    ;;
editor)
    WL_PAGE_LANG=en-GB node "$here/page_check.mjs" editor "$WL_WEB_DIST" "$out"
    ;;
again)
    # In an English browser, whose page the game's language setting turns Japanese.
    WL_PAGE_LANG=en-GB node "$here/page_check.mjs" again "$WL_WEB_DIST"
    ;;
offline)
    # On a copy of the page, which the check changes into a new build.
    copy="$(mktemp -d)"
    trap 'rm -rf "$copy"' EXIT
    cp -r "$WL_WEB_DIST/." "$copy/"
    node "$here/page_check.mjs" offline "$copy" "$out"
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
