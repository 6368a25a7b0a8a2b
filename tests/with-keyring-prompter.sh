#!/bin/sh
# Runs a test with the desktop's real keyring and its real prompts: an X
# server of its own (the keyring's prompts are windows on it), a session bus
# of its own, and a data folder of its own where the keyrings and the key
# file are kept. The test starts gnome-keyring itself, as each case needs it,
# and answers the prompts with xdotool.
set -eu
exec xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- sh -c '
    data=$(mktemp -d)
    trap "rm -rf \"$data\"" EXIT
    status=0
    XDG_DATA_HOME="$data" LARKSPUR_TEST_PROMPTER=1 "$@" || status=$?
    exit $status' sh "$@"
