#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what desktops read from it.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "packaging: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

desktop=$prefix/share/applications/velto_suite_home_screen.desktop
metainfo=$prefix/share/metainfo/io.velto.HomeScreen.metainfo.xml
[[ -f $desktop ]] || fail "no desktop entry"
[[ -f $metainfo ]] || fail "no metainfo"
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"

# The entry names the command and the icon that were installed.
grep -qx 'Name=Velto Suite Home Screen' "$desktop" || fail "Name is not the program's"
grep -qx 'Categories=Utility;' "$desktop" || fail "Categories is not Utility;"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[[ -x $prefix/bin/$exec_name ]] || fail "Exec=$exec_name is not an installed command"
for icon in scalable/apps/$icon_name.svg 64x64/apps/$icon_name.png 128x128/apps/$icon_name.png; do
    [[ -s $prefix/share/icons/hicolor/$icon ]] || fail "no icon $icon"
done
for size in 64 128; do
    actual=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x$size/apps/$icon_name.png")
    [[ $actual == "${size}x$size" ]] || fail "the ${size}px icon is $actual"
done
grep -q "<launchable type=\"desktop-id\">velto_suite_home_screen.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch the desktop entry"

# The command leads to the runner, which finds data/ beside its real path.
runner=$(readlink -f "$prefix/bin/$exec_name")
[[ $runner == "$prefix"/lib/velto-suite-home-screen/velto_suite_home_screen ]] \
    || fail "the command leads to $runner"
[[ -f $(dirname "$runner")/data/libapp.so ]] || fail "no data/libapp.so beside the runner"
[[ -f $(dirname "$runner")/data/assets/icon/app_icon.png ]] || fail "no data/assets"

# Every library of the installed program resolves from the installed tree or the system.
for binary in "$runner" "$(dirname "$runner")"/*.so "$(dirname "$runner")"/data/*.so; do
    missing=$(ldd "$binary" | grep 'not found' || true)
    [[ -z $missing ]] || fail "$binary: $missing"
    if ldd "$binary" | grep -q "$build"; then
        fail "$binary loads a library from the build tree"
    fi
done
echo "packaging: installed tree is complete"
