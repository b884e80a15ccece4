#!/usr/bin/env bash
# Configures and builds one preset (default: dev) of the project; with targets after the preset,
# only those and what they need.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-dev}
shift || true
cmake --preset "$preset" >/dev/null
if (($# > 0)); then
    cmake --build --preset "$preset" -j "$(nproc)" --target "$@"
else
    cmake --build --preset "$preset" -j "$(nproc)"
fi
