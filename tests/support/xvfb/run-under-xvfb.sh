#!/bin/sh
# Runs a command under a private Xvfb: the server picks a free display
# number itself (-displayfd), stays up between clients (-noreset), and gets
# the window-manager atoms a JUCE window outside a JUCE application needs.
# The server is stopped when the command ends; the command's status is ours.
set -u
[ "$#" -ge 1 ] || { echo "usage: $0 command [args...]" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/qel-xvfb.XXXXXX") || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$work/display" \
    2>"$work/xvfb.log" &
server=$!
stop() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT INT TERM

tries=0
while [ ! -s "$work/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 300 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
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
