#!/usr/bin/env bash
# Plays one replay with the browser build of the game in node (the same wasm code as the page,
# reading files directly) and compares its trace with the expected one beside the replay.
# usage: node_replay.sh REPLAY   (WL_WEB_BUILD: the build-web folder of packaging/web/build)
set -euo pipefail
replay="$(realpath "$1")"
expected="${replay%.replay}.trace"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ln -s "$WL_WEB_BUILD/host/data" "$work/data"
ln -s "$WL_WEB_BUILD/fonts" "$work/fonts"
cd "$work"
set +e
actual=$(node --no-experimental-fetch "$WL_WEB_BUILD/wasm/whiskerleap_node.js" --headless \
         --replay "$replay" --trace)
code=$?
set -e
[[ $code == 1 ]] || { echo "the game ended with exit code $code" >&2; printf '%s\n' "$actual"; exit 1; }
if ! diff <(printf '%s\n' "$actual") "$expected"; then
    echo "trace of $replay in node differs from $expected" >&2
    exit 1
fi
echo "$(basename "$replay") in node: $(printf '%s\n' "$actual" | wc -l) trace lines match"
