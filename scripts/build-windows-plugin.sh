#!/bin/sh
# Cross-compiles the Windows code into console programs, so that it keeps building on Linux: the
# Windows backend of the apps plugin (with the code it shares with Linux and the engine's value
# codec), and the runner's Windows steps with the executable's resources (icon, version block,
# manifest).
# Usage: scripts/build-windows-plugin.sh [OUTPUT_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/build/windows-plugin"}
cxx=${CXX_MINGW:-x86_64-w64-mingw32-g++-posix}
mkdir -p "$out"
src="$root/plugin/src"
"$cxx" -std=c++20 -O1 -Wall -Wextra -Wpedantic -Werror -municode -static \
    -D_WIN32_WINNT=0x0A00 -DWINVER=0x0A00 -DUNICODE -D_UNICODE -DVELTO_ENGINE_BUILD \
    -I"$src" -I"$root/engine/include" \
    "$src/common/apps_list.cpp" \
    "$src/common/icon_file_name.cpp" \
    "$src/common/uninstall_filter.cpp" \
    "$src/windows/list_apps_windows.cpp" \
    "$src/windows/launch_windows.cpp" \
    "$src/windows/utf.cpp" \
    "$src/windows/list_apps_console.cpp" \
    "$root/engine/src/encodable_value.cpp" \
    "$root/engine/src/standard_codec.cpp" \
    -o "$out/list_apps.exe" \
    -lole32 -lgdi32 -luuid -lshell32 -lwindowscodecs
echo "built $out/list_apps.exe"

runner="$root/runner/windows"
x86_64-w64-mingw32-windres -I"$runner" "$runner/runner.rc" -O coff -o "$out/runner_res.o"
"$cxx" -std=c++20 -O1 -Wall -Wextra -Wpedantic -Werror -municode -static \
    -D_WIN32_WINNT=0x0A00 -DWINVER=0x0A00 -DUNICODE -D_UNICODE \
    "$runner/windows_steps.cpp" "$runner/steps_console.cpp" "$out/runner_res.o" \
    -o "$out/runner_steps.exe" -lole32 -lshell32 -ldwmapi -ladvapi32
echo "built $out/runner_steps.exe"
