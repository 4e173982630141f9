# The shared start of the tests that run the release game headless, sourced first:
#   source "$(dirname "$0")/headless_session.sh"
# It sets game (the release game, else this build's), data (the built content), work (a fresh
# folder, removed at the end) and fail.
set -euo pipefail
game="${WL_RELEASE_DIR:-}/whiskerleap"
[[ -x "$game" ]] || game="$WL_BUILD_DIR/whiskerleap"
data="$WL_BUILD_DIR/data"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
