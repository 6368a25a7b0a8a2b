#!/bin/sh
# Runs a test on an X server of its own with a window manager (openbox), so
# that what the window manager makes of the program's windows is seen.
set -eu
exec xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
    openbox >/dev/null 2>&1 &
    manager=$!
    # The manager is up once it has named itself on the root window.
    i=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        i=$((i + 1)); [ $i -lt 100 ] || { echo "openbox did not start" >&2; exit 1; }
        sleep 0.1
    done
    status=0
    QT_QPA_PLATFORM=xcb "$@" || status=$?
    kill $manager 2>/dev/null || true
    exit $status' sh "$@"
