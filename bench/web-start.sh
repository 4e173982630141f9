#!/usr/bin/env bash
# The browser page's first visit in headless Chromium (software rendering): the bytes it fetches
# before its first title frame (as they are, and as the brotli and gzip copies a server would
# send), then the time from the start of loading to that frame, RUNS times (default 5), with
# the median. Needs dist/web from packaging/web/build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
node "$root/tests/web/page_check.mjs" start "$root/dist/web" "${1:-5}"
