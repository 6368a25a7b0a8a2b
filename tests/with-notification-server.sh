#!/usr/bin/env bash
# Runs a test beside a real notification server, on a private session bus of
# its own (that starts nothing), and names the server to the test in
# LARKSPUR_NOTIFICATION_SERVER:
#   dunst          on an X server of its own;
#   xfce4-notifyd  with xfconfd, its settings store, on an X server of its own;
#   mako           on headless sway (run by an unprivileged user: sway refuses
#                  the superuser), with a mode "away" made invisible in its
#                  configuration.
# The test itself stays on Qt's offscreen platform.
#
# usage: with-notification-server.sh dunst|xfce4-notifyd|mako TEST [ARGS...]
set -euo pipefail

if [ "${1:-}" = --inside ]; then
    # ---- on the private bus, beside the display ----
    server=$2
    shift 2
    pids=()
    trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
    case $server in
    dunst) dunst > "$RIG_SCRATCH/server.log" 2>&1 & pids+=($!) ;;
    xfce4-notifyd)
        /usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd > "$RIG_SCRATCH/xfconfd.log" 2>&1 & pids+=($!)
        /usr/lib/x86_64-linux-gnu/xfce4/notifyd/xfce4-notifyd > "$RIG_SCRATCH/server.log" 2>&1 & pids+=($!)
        ;;
    mako) mako > "$RIG_SCRATCH/server.log" 2>&1 & pids+=($!) ;;
    esac
    # The server is up once it has its name on the bus.
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null | grep -q true && break
        sleep 0.1
    done
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications | grep -q true \
        || { echo "$server did not start: $(cat "$RIG_SCRATCH/server.log")" >&2; exit 1; }
    status=0
    LARKSPUR_NOTIFICATION_SERVER=$server QT_QPA_PLATFORM=offscreen "$@" || status=$?
    exit $status
fi

server=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
bus_config=$here/support/private-session-bus.conf
scratch=$(mktemp -d)
trap 'rm -rf "$scratch" 2>/dev/null || true' EXIT
export RIG_SCRATCH=$scratch

case $server in
dunst|xfce4-notifyd)
    export HOME=$scratch XDG_CONFIG_HOME=$scratch/config
    status=0
    xvfb-run -a -s "-screen 0 1280x800x24" \
        dbus-run-session --config-file="$bus_config" -- bash "$0" --inside "$server" "$@" || status=$?
    exit $status
    ;;
mako)
    # Everything the session's user reads in the scratch folder: the test
    # (and its data files) copied there, the configuration, the scripts.
    mkdir -p "$scratch/home/.config/mako" "$scratch/runtime" "$scratch/test"
    cat > "$scratch/home/.config/mako/config" <<CONFIG
[mode=do-not-disturb]
invisible=1

[mode=away]
invisible=1
CONFIG
    program=$scratch/test/$(basename "$1")
    cp "$1" "$program"
    shift
    cp "$0" "$bus_config" "$scratch/"
    chmod 700 "$scratch/runtime"
    run=()
    user=$(id -un)
    if [ "$(id -u)" -eq 0 ]; then
        user=nobody
        chown -R nobody: "$scratch"
        chmod 755 "$scratch"
        run=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    printf '%q ' bash "$scratch/$(basename "$0")" --inside mako "$program" "$@" > "$scratch/command"
    cat > "$scratch/inside.sh" <<INSIDE
cd $scratch/test
$(cat "$scratch/command") > $scratch/inside.log 2>&1
echo \$? > $scratch/inside.status
swaymsg exit
INSIDE
    cat > "$scratch/sway.config" <<CONFIG
output HEADLESS-1 resolution 1280x800
xwayland disable
exec bash $scratch/inside.sh
CONFIG
    [ "$(id -u)" -eq 0 ] && chown nobody: "$scratch"/*
    "${run[@]}" env -i PATH=/usr/bin:/bin HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
        XDG_CONFIG_HOME="$scratch/home/.config" RIG_SCRATCH="$scratch" USER="$user" \
        QTWEBENGINE_DISABLE_SANDBOX=1 ${LARKSPUR_TEST_BINARY_DIR:+LARKSPUR_TEST_BINARY_DIR=$LARKSPUR_TEST_BINARY_DIR} \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        timeout 150 dbus-run-session --config-file="$scratch/$(basename "$bus_config")" -- \
        sway -c "$scratch/sway.config" > "$scratch/sway.log" 2>&1 || true
    cat "$scratch/inside.log" 2>/dev/null || true
    status=$(cat "$scratch/inside.status" 2>/dev/null || echo 1)
    [ "$status" -eq 0 ] || tail -20 "$scratch/sway.log"
    exit "$status"
    ;;
*) echo "no notification server $server" >&2; exit 2 ;;
esac
