#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds, runs and tests with. Idempotent: when
# everything is there it only checks (well under a second) and installs nothing.
# With --windows it also installs Wine (wine64), which only the Windows checks (tests/windows)
# need; scripts/test.sh asks for it.
set -euo pipefail

packages=(
    # build
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-tools-dev qt6-tools-dev-tools
    qt6-svg-dev qt6-l10n-tools libgl-dev qt6-shader-baker qt6-shadertools-dev
    qml6-module-qtquick qml6-module-qtqml qml6-module-qtquick-controls qml6-module-qtquick-layouts
    qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtquick-shapes
    qml6-module-qtqml-workerscript qml6-module-qttest qml6-module-qt5compat-graphicaleffects
    qml6-module-qtqml-models qml6-module-qt-labs-qmlmodels qt6-qpa-plugins qt6-image-formats-plugins
    libglib2.0-dev qcoro-qt6-dev nlohmann-json3-dev fonts-material-design-icons-iconfont
    # tests, lint and benchmarks
    clang-format clang-tidy libbenchmark-dev
    xvfb xauth xdotool imagemagick at-spi2-core python3-pyatspi dbus-x11 python3-xlib
    g++-mingw-w64-x86-64-posix j4-dmenu-desktop
    # packaging: validators of the desktop entry and metainfo, and what CPack needs for a .deb
    desktop-file-utils appstream dpkg-dev file
    # fuzzing: clang with libFuzzer and its sanitizer runtimes
    clang-14 libclang-rt-14-dev
)
if [[ "${1:-}" == --windows ]]; then
    packages+=(wine64)
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    if [[ $(id -u) -ne 0 ]]; then
        sudo=sudo
    else
        sudo=
    fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
