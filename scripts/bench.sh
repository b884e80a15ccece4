#!/usr/bin/env bash
# Builds the release preset and runs every benchmark, side by side with its floor and peers.
# Figures vary by up to a third between runs on shared machines: read the ratios.
#   scripts/bench.sh           every benchmark
#   scripts/bench.sh figures   only the headline table: keystroke, start and memory beside the floors
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export DBUS_SESSION_BUS_ADDRESS=disabled:
if [[ "${1:-}" == figures ]]; then
    scripts/build.sh release velto_suite_home_screen app page_bench bench_bare_window
    exec bench/views/bench_figures.py build/release "${@:2}"
fi
scripts/build.sh release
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
