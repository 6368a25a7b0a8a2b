#!/usr/bin/env bash
# The built program, started as its own process under Xvfb and openbox with
# the real gnome-keyring and its real prompt: the program logs in with the
# saved (older, plain) password and seals it into the keyring, whose prompt
# comes up (a new keyring to make) while the check finds two mails. The
# popup, which stands above every window, must not cover the prompt: it
# stays down while the prompt is up, and rises once the prompt is answered.
#
# usage: popup-keyring-prompt.sh PROGRAM STANDIN
# The stand-in serves the port the program was built for
# (LARKSPUR_SERVICE_PORT), for the superuser in a network of the test's own.
set -euo pipefail
. "$(dirname "$0")/rig-parts.sh"
rig_own_network "$0" "$@"
program=$1
standin=$2
port=${LARKSPUR_SERVICE_PORT:-8025}

fail() {
    echo "FAIL: $*" >&2
    [ -f "${scratch:-}/checker.log" ] && { echo "--- the program's log" >&2; cat "$scratch/checker.log" >&2; }
    exit 1
}

scratch=$(mktemp -d)
trap 'rig_end "${session:-}"' EXIT

app=$scratch/app
mkdir -p "$scratch/home" "$scratch/config" "$scratch/data" "$scratch/runtime" "$scratch/services"
chmod 700 "$scratch/runtime"
rig_program_folder "$program" "$app"
rig_start_standin "$standin" "$port" "$scratch/standin.log"
rig_start_xvfb 1280x800x24 "$scratch"
rig_start_openbox "$scratch"

# A session bus that starts only the keyring's prompter, as a desktop's
# bus does when the keyring asks for a prompt.
cp /usr/share/dbus-1/services/org.gnome.keyring.SystemPrompter.service "$scratch/services/"
sed "s#</busconfig>#  <servicedir>$scratch/services</servicedir>\n</busconfig>#" \
    "$(dirname "$0")/../support/private-session-bus.conf" > "$scratch/bus.conf"

cat > "$scratch/session.sh" <<'SESSION'
set -euo pipefail
gnome-keyring-daemon --foreground --components=secrets > "$RIG/keyring.log" 2>&1 &
until dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.freedesktop.secrets 2>/dev/null | grep -q true; do
    sleep 0.1
done
"$RIG/app/larkspur-mail-checker" > "$RIG/checker.log" 2>&1 &
checker=$!
status() { "$RIG/app/larkspur-mail-checker" --status 2>/dev/null || true; }
# The popup: the program's window typed as a notification, and whether the
# X server shows it.
popup_shown() {
    local window
    for window in $(xdotool search --all --pid "$checker" 2>/dev/null); do
        xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q NOTIFICATION || continue
        xwininfo -id "$window" 2>/dev/null | grep -q "IsViewable" && return 0
    done
    return 1
}
prompt_shown() { xdotool search --onlyvisible --class gcr-prompter > /dev/null 2>&1; }

# The keyring's prompt comes up as the program seals the password, and the
# check finds the two mails meanwhile.
until prompt_shown; do
    kill -0 "$checker" 2>/dev/null || { echo "FAIL: the program ended"; exit 1; }
    sleep 0.1
done
until status | grep -q "2 new mails"; do
    kill -0 "$checker" 2>/dev/null || { echo "FAIL: the program ended"; exit 1; }
    sleep 0.1
done
# The list is presented as the check ends: by the time the status is read
# the popup would have been shown. Where the check ended just before the
# prompt came up, the popup was already rising: it slides away as the
# prompt shows (0.4 s), and stands over it no longer than that.
waited=0
while popup_shown && [ "$waited" -lt 20 ]; do
    sleep 0.1
    waited=$((waited + 1))
done
[ "$waited" -eq 0 ] || echo "the popup was rising as the prompt came up: down after $waited tenths of a second"
popup_shown && { echo "FAIL: the popup is up over the keyring's prompt"; import -window root "$RIG/over.png" || true; exit 1; }
prompt_shown || { echo "FAIL: the keyring's prompt went"; exit 1; }
echo "the prompt is up, the check found the mails, the popup stays down"
# The prompt answered (cancelled): the popup rises with the list.
prompt=$(xdotool search --onlyvisible --class gcr-prompter | head -n 1)
until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$prompt" ]; do
    xdotool windowactivate "$prompt" 2>/dev/null || true
    sleep 0.1
done
xdotool key Escape
until ! prompt_shown; do sleep 0.1; done
echo "the prompt went"
until popup_shown; do
    kill -0 "$checker" 2>/dev/null || { echo "FAIL: the program ended"; exit 1; }
    sleep 0.1
done
echo "the prompt answered, the popup rose"
"$RIG/app/larkspur-mail-checker" --quit > /dev/null 2>&1 || true
wait "$checker"
SESSION
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data XDG_RUNTIME_DIR=$scratch/runtime \
    RIG=$scratch QT_QPA_PLATFORM=xcb QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --disable-gpu" \
    dbus-run-session --config-file="$scratch/bus.conf" -- bash "$scratch/session.sh" &
session=$!
wait "$session" || fail "see above"
session=
