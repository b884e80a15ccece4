#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the C++ tests under the address and
# undefined-behaviour sanitizers, a short run of each fuzz target, lint, then the whole suite
# (C++, QML, whole program under Xvfb), whose ctest summary ends the output.
set -uo pipefail
cd "$(dirname "$0")/.."
# With Wine: the suite runs the cross-built Windows code under it (tests/windows).
scripts/setup.sh --windows || exit 1
export DBUS_SESSION_BUS_ADDRESS=disabled:
status=0

if [[ "${VELTO_SKIP_ASAN:-0}" != 1 ]]; then
    # Only the C++ test programs are built with the sanitizers: the views gain nothing from it
    # and would double the build.
    cmake --preset asan >/dev/null || exit 1
    cmake --build --preset asan -j "$(nproc)" --target sanitized_tests || exit 1
    ctest --preset asan -j "$(nproc)" || status=1
fi

if [[ "${VELTO_SKIP_FUZZ:-0}" != 1 ]]; then
    # Each fuzz target runs for a short while from its seeds (tests labelled "fuzz");
    # scripts/fuzz.sh runs them for longer. A crash or a broken round trip fails the run.
    cmake --preset fuzz >/dev/null || exit 1
    cmake --build --preset fuzz -j "$(nproc)" || exit 1
    ctest --preset fuzz -j "$(nproc)" || status=1
fi

scripts/build.sh dev || exit 1
scripts/lint.sh || status=1
scripts/with-xvfb.sh ctest --preset dev -j "$(nproc)" || status=1
exit $status
