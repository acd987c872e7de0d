#!/bin/sh
# Runs a command under a private Xvfb on the first free display number from
# 90 (-displayfd tells when it is ready), which stays up between clients
# (-noreset) and gets the window-manager atoms a JUCE window outside a JUCE
# application needs.
# The server is stopped when the command ends; the command's status is ours.
set -u
[ "$#" -ge 1 ] || { echo "usage: $0 command [args...]" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/qel-xvfb.XXXXXX") || exit 1
server=""
stop() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT INT TERM

# Display numbers from 90 up: JUCE programs with no DISPLAY fall back to :0,
# so a server there would be found by the tests that run without one (and
# vanish under them when this one ends).
number=90
while :; do
    if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
        : >"$work/display"
        Xvfb ":$number" -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp \
            3>"$work/display" 2>"$work/xvfb.log" &
        server=$!
        tries=0
        while [ ! -s "$work/display" ] && kill -0 "$server" 2>/dev/null; do
            tries=$((tries + 1))
            if [ "$tries" -gt 300 ]; then
                echo "Xvfb did not start:" >&2
                cat "$work/xvfb.log" >&2
                exit 1
            fi
            sleep 0.1
        done
        [ -s "$work/display" ] && break
        wait "$server" 2>/dev/null
        server=""
    fi
    number=$((number + 1))
    if [ "$number" -gt 999 ]; then
        echo "no free display number for Xvfb" >&2
        exit 1
    fi
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

for atom in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW _NET_WM_PING WM_CHANGE_STATE WM_STATE \
    _NET_WM_WINDOW_TYPE _NET_WM_STATE _NET_WM_STATE_HIDDEN; do
    xprop -root -f "$atom" 32a -set "$atom" "$atom" || exit 1
done

"$@"
status=$?
exit "$status"
