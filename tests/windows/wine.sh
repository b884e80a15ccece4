#!/bin/sh
# Runs the Windows checks under Wine in a prefix of their own under the build folder: made once,
# quietly and without a display, and served by one Wine server for the whole test run (a server
# per program would cost seconds each).
# Usage: wine.sh PREFIX start
#        wine.sh PREFIX run PROGRAM [ARGUMENTS...]
#        wine.sh PREFIX stop
set -eu
prefix=$1
command=$2
shift 2
wine=${VELTO_WINE:-/usr/lib/wine/wine64}
server=$(dirname "$wine")/wineserver64
[ -x "$server" ] || server=$(dirname "$wine")/wineserver

export WINEPREFIX="$prefix" WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Without a display no window can open, so no dialog can wait for a user that is not there.
unset DISPLAY WAYLAND_DISPLAY

case $command in
start)
    if [ ! -f "$prefix/.velto-ready" ]; then
        # A prefix left half made by an interrupted run is made again.
        rm -rf "$prefix"
        mkdir -p "$(dirname "$prefix")"
        if ! timeout 600 "$wine" wineboot -i >"$prefix.log" 2>&1; then
            echo "wine.sh: wineboot -i failed; see $prefix.log" >&2
            exit 1
        fi
        "$server" -w
        touch "$prefix/.velto-ready"
    fi
    # In a session of its own, so that it outlives this script; the stop step ends it, and it
    # ends by itself 5 minutes after its last program if no stop step comes.
    setsid "$server" -f -p300 </dev/null >/dev/null 2>&1 &
    # The first program starts Wine's services, which live as long as the server and keep the
    # output they were started with: here that is nothing, not a test's output pipe (which the
    # test runner would wait on until the server ends).
    "$wine" cmd.exe /c exit </dev/null >/dev/null 2>&1
    ;;
run)
    # The program's output goes through a file: a Wine service started by this program would
    # hold a pipe open after the program ended.
    output=$(mktemp)
    trap 'rm -f "$output"' EXIT
    status=0
    timeout -k 10 "${VELTO_WINE_TIMEOUT:-240}" "$wine" "$@" </dev/null >"$output" 2>&1 || status=$?
    cat "$output"
    exit "$status"
    ;;
stop)
    "$server" -k 2>/dev/null || true
    ;;
*)
    echo "usage: wine.sh PREFIX start|run PROGRAM [ARGUMENTS...]|stop" >&2
    exit 2
    ;;
esac
