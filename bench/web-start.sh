#!/usr/bin/env bash
# Times the browser page from the start of loading to its first title frame in headless
# Chromium (software rendering), RUNS times (default 5), and prints the median.
# Needs dist/web from packaging/web/build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
node "$root/tests/web/page_check.mjs" start "$root/dist/web" "${1:-5}"
