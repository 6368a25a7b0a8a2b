#!/bin/sh
# Runs a test inside its own session bus with an unlocked keyring, so the
# Secret Service is there without any desktop.
set -eu
exec dbus-run-session -- sh -c '
    printf %s larkspur-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    LARKSPUR_TEST_KEYRING=1 exec "$@"' sh "$@"
