#!/usr/bin/env bash
# Installs what is missing, builds the home screen and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The program and the app library it loads from data/; the tests and benchmarks are not needed.
scripts/build.sh release velto_suite_home_screen app
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    cat >&2 <<MSG
run: the home screen is built, but there is no display to show it on (DISPLAY and
WAYLAND_DISPLAY are unset). Run it from a desktop session, or on a virtual display:
    xvfb-run -s '-screen 0 1280x720x24' build/release/bin/velto_suite_home_screen
MSG
    exit 1
fi
exec build/release/bin/velto_suite_home_screen "$@"
