#!/usr/bin/env bash
# Builds the fuzz targets (fuzz preset: clang with libFuzzer and the address and undefined-
# behaviour sanitizers) and runs each for a while, one after the other, at low priority.
#
#   scripts/fuzz.sh [seconds per target, default 300] [target ...]
#
# Targets: codec quick_bar home_cache preferences icon_export (default: all). What a run finds
# grows build/fuzz/tests/fuzz/work/corpus/<target>; a crash is written to
# build/fuzz/tests/fuzz/work/crashes/<target>-crash-<hash> and ends the script with status 1.
# Replay one with: build/fuzz/tests/fuzz/fuzz_<target> <file>. A crash that is fixed goes into
# tests/fuzz/corpus/<target>/ so that every later run tries it first.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(codec quick_bar home_cache preferences icon_export)

scripts/setup.sh || exit 1
cmake --preset fuzz >/dev/null || exit 1
cmake --build --preset fuzz -j "$(nproc)" || exit 1

work=build/fuzz/tests/fuzz/work
mkdir -p "$work/crashes"
export QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled:
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
for target in "${targets[@]}"; do
    program=build/fuzz/tests/fuzz/fuzz_$target
    if [[ ! -x $program ]]; then
        echo "fuzz: no target $target" >&2
        status=1
        continue
    fi
    dict=()
    [[ -f tests/fuzz/$target.dict ]] && dict=(-dict="tests/fuzz/$target.dict")
    mkdir -p "$work/corpus/$target"
    log=$work/$target.log
    echo "fuzz: $target for ${seconds}s (log $log)"
    nice "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work/crashes/$target-" "${dict[@]}" \
        "$work/corpus/$target" "tests/fuzz/corpus/$target" >"$log" 2>&1
    code=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if ((code != 0)); then
        echo "fuzz: $target FAILED after ${runs:-?} runs (exit $code); see $log" >&2
        grep -m1 -E "ERROR|fuzz check failed|runtime error" "$log" >&2
        status=1
    else
        echo "fuzz: $target ok, ${runs:-?} runs, corpus $(ls "$work/corpus/$target" | wc -l) inputs"
    fi
done
exit $status
