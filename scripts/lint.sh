#!/usr/bin/env bash
# Zero-warning lint: clang-format on every C++ file, clang-tidy on the native layers, qmllint on
# every QML module. Needs a configured and built dev preset (for compile_commands.json and the
# QML type information).
set -uo pipefail
cd "$(dirname "$0")/.."
status=0

mapfile -t cxx < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/fixtures/')
if ! clang-format --dry-run -Werror "${cxx[@]}"; then
    echo "lint: clang-format found unformatted files (run clang-format -i on them)"
    status=1
fi

mapfile -t tidy < <(git ls-files 'engine/*.cpp' 'runner/*.cpp' 'plugin/src/*.cpp' 'plugin/src/common/*.cpp' 'plugin/src/linux/*.cpp')
if ((${#tidy[@]})); then
    if ! printf '%s\n' "${tidy[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p build/dev --quiet >/tmp/velto-tidy.log 2>&1; then
        grep -E 'warning:|error:' /tmp/velto-tidy.log | head -50
        echo "lint: clang-tidy reported problems"
        status=1
    fi
fi

if ! cmake --build build/dev --target all_qmllint >/tmp/velto-qmllint.log 2>&1 || grep -q 'Warning:' /tmp/velto-qmllint.log; then
    grep -E 'Warning:|Error:' /tmp/velto-qmllint.log | head -50
    echo "lint: qmllint reported problems"
    status=1
fi

((status == 0)) && echo "lint: clean"
exit $status
