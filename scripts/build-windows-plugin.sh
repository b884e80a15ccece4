#!/bin/sh
# Cross-compiles the Windows code with mingw-w64 into console programs, so that it keeps building
# on Linux and can run under Wine:
#   list_apps.exe       the apps plugin's Windows backend (with the code it shares with Linux and
#                       the engine's value codec), listing the Applications folder;
#   runner_steps.exe    the runner's Windows steps with the executable's resources (icon,
#                       version block, manifest);
#   windows_checks.exe  the checks of tests/windows on those same sources.
# Objects live in one folder shared by every caller (VELTO_WINDOWS_OBJECTS, by default
# build/windows-objects), under a lock, and are compiled again only when their source, a header
# they include or this script changed: the build check and the Wine checks of one test run
# compile each file once.
# Usage: scripts/build-windows-plugin.sh [OUTPUT_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
script="$root/scripts/build-windows-plugin.sh"
out=${1:-"$root/build/windows-plugin"}
objects=${VELTO_WINDOWS_OBJECTS:-"$root/build/windows-objects"}
cxx=${CXX_MINGW:-x86_64-w64-mingw32-g++-posix}
launcher=
if command -v ccache >/dev/null 2>&1; then
    launcher=ccache
fi
jobs=$(nproc 2>/dev/null || echo 2)
mkdir -p "$out" "$objects"

# One build at a time writes the shared objects; a second caller waits and then finds them made.
exec 9>"$objects/.lock"
flock 9

src="$root/plugin/src"
engine="$root/engine"
runner="$root/runner/windows"
checks="$root/tests/windows"
warnings="-Wall -Wextra -Wpedantic -Werror"
defines="-D_WIN32_WINNT=0x0A00 -DWINVER=0x0A00 -DUNICODE -D_UNICODE"

# True when the object is missing or older than this script, its source or a header it included.
stale() {
    [ -f "$1" ] && [ -f "$1.d" ] || return 0
    # shellcheck disable=SC2046 # the dependency file lists one path per word
    [ -n "$(find "$script" $(sed -e 's/^[^:]*://' -e 's/\\$//' "$1.d") -prune -newer "$1" \
        2>/dev/null | head -n 1)" ]
}

pending=
running=0
failed=0
settle() {
    for pid in $pending; do
        wait "$pid" || failed=1
    done
    pending=
    running=0
}

# compile SOURCE NAME [FLAGS...]: the object NAME.o, in parallel with the others.
compile() {
    source=$1
    object="$objects/$2.o"
    shift 2
    stale "$object" || return 0
    # The engine's sources are linked in statically: their exports need no import library.
    # shellcheck disable=SC2086 # the flag lists are split on purpose
    $launcher "$cxx" -std=c++20 -O1 $warnings -municode $defines -DVELTO_ENGINE_BUILD "$@" \
        -MMD -MF "$object.d" -c "$source" -o "$object" &
    pending="$pending $!"
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        settle
    fi
}

for f in apps_list icon_file_name uninstall_filter; do
    compile "$src/common/$f.cpp" "common_$f" -I"$src" -I"$engine/include"
done
for f in list_apps_windows launch_windows utf list_apps_console; do
    compile "$src/windows/$f.cpp" "windows_$f" -I"$src" -I"$engine/include"
done
for f in encodable_value standard_codec whole_bytes; do
    compile "$engine/src/$f.cpp" "engine_$f" -I"$engine/include"
done
for f in windows_steps steps_console; do
    compile "$runner/$f.cpp" "runner_$f"
done
check_sources="check windows_fixtures tst_text tst_channel tst_icon_export tst_enumeration
    tst_runner_steps"
check_objects=
for f in $check_sources; do
    check_objects="$check_objects $objects/checks_$f.o"
    compile "$checks/$f.cpp" "checks_$f" -I"$checks" -I"$src" -I"$engine/include" -I"$runner"
done
settle
if [ "$failed" -ne 0 ]; then
    echo "build-windows-plugin: compiling failed" >&2
    exit 1
fi

o="$objects"
backend="$o/common_apps_list.o $o/common_icon_file_name.o $o/common_uninstall_filter.o \
    $o/windows_list_apps_windows.o $o/windows_launch_windows.o $o/windows_utf.o \
    $o/engine_encodable_value.o $o/engine_standard_codec.o $o/engine_whole_bytes.o"
backend_libs="-lole32 -lgdi32 -luuid -lshell32 -lwindowscodecs"

# shellcheck disable=SC2086 # the object lists are split on purpose
"$cxx" -municode -static $backend "$o/windows_list_apps_console.o" -o "$out/list_apps.exe" \
    $backend_libs
echo "built $out/list_apps.exe"

x86_64-w64-mingw32-windres -I"$runner" "$runner/runner.rc" -O coff -o "$out/runner_res.o"
"$cxx" -municode -static "$o/runner_windows_steps.o" "$o/runner_steps_console.o" \
    "$out/runner_res.o" -o "$out/runner_steps.exe" -lole32 -lshell32 -ldwmapi -ladvapi32
echo "built $out/runner_steps.exe"

# shellcheck disable=SC2086
"$cxx" -municode -static $backend "$o/runner_windows_steps.o" $check_objects \
    -o "$out/windows_checks.exe" $backend_libs -ldwmapi -ladvapi32
echo "built $out/windows_checks.exe"
