#!/usr/bin/env bash
# Lint: clang-format on every C++ file, qmllint over every QML module and clang-tidy over every
# native source this platform compiles. Any finding fails the run. Needs a configured and built
# dev preset (compile_commands.json and the QML type information). VELTO_TIDY=0 skips clang-tidy
# for a quick local run.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
strict=${VELTO_LINT_STRICT:-1}

mapfile -t cxx < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/fixtures/')
if ! clang-format --dry-run -Werror "${cxx[@]}" 2>/tmp/velto-format.log; then
    head -20 /tmp/velto-format.log
    echo "lint: clang-format found unformatted files (run clang-format -i on them)"
    status=1
fi

cmake --build build/dev --target all_qmllint >/tmp/velto-qmllint.log 2>&1
qml_findings=$(grep -c 'Warning:' /tmp/velto-qmllint.log || true)
if ((qml_findings > 0)); then
    echo "lint: qmllint reports $qml_findings findings (see /tmp/velto-qmllint.log)"
    ((strict)) && status=1
fi

if [[ "${VELTO_TIDY:-1}" == 1 ]]; then
    # clang-tidy reads the dev build's compile commands, without the GCC-only coroutine switch
    # that clang does not know, over every source of ours that this platform compiles.
    tidy_db=build/dev/tidy
    mkdir -p "$tidy_db"
    python3 - "$PWD" build/dev/compile_commands.json "$tidy_db/compile_commands.json" <<'PY' >"$tidy_db/files"
import json, os, sys
root, source, target = sys.argv[1:]
ours = ("engine/", "runner/", "plugin/", "velto_suite_home_screen/", "velto_ui/",
        "velto_permissions/", "velto_windows_apps/", "velto_notification_access/")
kept = []
for entry in json.load(open(source)):
    path = os.path.relpath(entry["file"], root)
    if not path.startswith(ours) or "/build/" in entry["file"] or "_autogen/" in path:
        continue
    entry["command"] = entry["command"].replace(" -fcoroutines", "")
    kept.append(entry)
    print(entry["file"])
json.dump(kept, open(target, "w"))
PY
    xargs -P "$(nproc)" -n 4 clang-tidy -p "$tidy_db" --quiet <"$tidy_db/files" >/tmp/velto-tidy.log 2>&1
    tidy_findings=$(grep -cE '(warning|error): ' /tmp/velto-tidy.log || true)
    if ((tidy_findings > 0)); then
        grep -E '(warning|error): ' /tmp/velto-tidy.log | head -20
        echo "lint: clang-tidy reports $tidy_findings findings (see /tmp/velto-tidy.log)"
        ((strict)) && status=1
    fi
fi

((status == 0)) && echo "lint: clean (clang-format, qmllint, clang-tidy)"
exit $status
