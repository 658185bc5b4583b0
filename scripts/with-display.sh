#!/usr/bin/env bash
# Runs a command on the current display, or, when there is none, on a private
# Xvfb screen with the openbox window manager (keys reach only active windows, and
# a bare X server activates none). Both are stopped afterwards.
# Usage: scripts/with-display.sh command [arguments...]
set -euo pipefail

if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi

workdir=$(mktemp -d)
cleanup() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and tells it through the pipe.
Xvfb -displayfd 3 -screen 0 "${ZABBLO_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$workdir/display" \
    >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$workdir/display" ] && break
    sleep 0.05
done
if [ ! -s "$workdir/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$workdir/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(cat "$workdir/display")"
openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
wm_pid=$!
# Wait until the window manager has taken the screen.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
"$@"
