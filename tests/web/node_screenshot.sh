#!/usr/bin/env bash
# Screenshots from the browser build's code (run in node, on the host's files): a shot never
# replaces an earlier file but takes the next free numbered name, is readable, and holds the
# same picture as the Linux build's shot of that frame.
# usage: node_screenshot.sh   (WL_WEB_BUILD: build-web of packaging/web/build; WL_RELEASE_DIR)
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
mkdir "$work/linux" "$work/web"
(cd "$work/linux" && ln -s "$WL_RELEASE_DIR/data" data &&
    "$WL_RELEASE_DIR/whiskerleap" --headless --screenshot-at 20 --frames 25 >/dev/null 2>&1) || true
[[ -f $work/linux/frame-000020.bmp ]] || fail "the Linux build wrote no shot"
cd "$work/web"
ln -s "$WL_WEB_BUILD/host/data" data
ln -s "$WL_WEB_BUILD/fonts" fonts
printf 'an earlier shot' >frame-000020.bmp
for run in 1 2; do
    set +e
    err=$(node --no-experimental-fetch "$WL_WEB_BUILD/wasm/whiskerleap_node.js" --headless \
        --screenshot-at 20 --frames 25 2>&1 >/dev/null)
    code=$?
    set -e
    [[ $code == 1 && -z $err ]] || fail "run $run ended with exit code $code: $err"
done
[[ "$(cat frame-000020.bmp)" == "an earlier shot" ]] || fail "an earlier shot was overwritten"
for name in frame-000020-2.bmp frame-000020-3.bmp; do
    [[ -r $name && $(stat -c %A "$name") == -rw-* ]] || fail "$name is missing or not readable"
    cmp -s "$name" "$work/linux/frame-000020.bmp" || fail "$name differs from the Linux build's shot"
done
[[ $(ls | grep -c '^\.whiskerleap-') == 0 ]] || fail "a temporary file was left behind"
echo "shots numbered -2 and -3 beside an earlier file, each the Linux build's picture"
