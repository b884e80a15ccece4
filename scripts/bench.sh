#!/usr/bin/env bash
# Builds the release preset and runs every benchmark, side by side with its floor and peers.
# Figures vary by up to a third between runs on shared machines: read the ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
export DBUS_SESSION_BUS_ADDRESS=disabled:
for b in build/release/bench/*/bench_*; do
    [[ -x "$b" && -f "$b" ]] || continue
    echo "== ${b##*/}"
    if [[ "$b" == *.py ]]; then "$b" build/release; else "$b"; fi
done
for script in bench/*/bench_*.py bench/*/bench_*.sh; do
    [[ -f "$script" ]] || continue
    echo "== ${script##*/}"
    scripts/with-xvfb.sh "$script" build/release
done
