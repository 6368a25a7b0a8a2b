#!/usr/bin/env bash
# A desktop for reading the program as a person with a screen reader or a
# keyboard alone uses it: Xvfb with openbox, a private session bus that
# starts nothing, the accessibility bus with a screen reader's word that it
# listens, and the stand-in service on the program's own port with two new
# mails. SCRIPT (read-windows.py, keyboard-day.py) starts the built program
# as its own process, from a folder of its own with its data files and
# translations, and reads it over AT-SPI.
#   desktop.sh SCRIPT PROGRAM STANDIN [ARGUMENT...]
set -euo pipefail
script=$1
program=$2
standin=$3
shift 3
# The stand-in serves the port the program was built for
# (LARKSPUR_SERVICE_PORT): for the superuser in a network of the test's own,
# where no other suite's service (a demo, another build's tests) holds that
# port or answers in the stand-in's place.
. "$(dirname "$0")/../desktops/rig-parts.sh"
rig_own_network "$0" "$script" "$program" "$standin" "$@"
fail() {
    echo "$*"
    exit 1
}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
# What is left in the temporary folder by a process still ending never
# decides the test.
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch" 2>/dev/null || true' EXIT
mkdir -p "$scratch/app" "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
cp "$program" "$(dirname "$program")/Cartoon_letter.gif" "$(dirname "$program")/donate.htm" "$scratch/app/"
cp -r "$(dirname "$program")/translations" "$scratch/app/"

rig_start_standin "$standin" "${LARKSPUR_SERVICE_PORT:-8025}" "$scratch/standin.log" --log-requests

cat > "$scratch/inside.sh" <<'INSIDE'
set -euo pipefail
/usr/libexec/at-spi-bus-launcher --launch-immediately > "$RIG_SCRATCH/bus.log" 2>&1 &
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
# A screen reader says it listens: the browser engine builds a page's tree
# for the accessibility bus only then.
dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true
openbox > "$RIG_SCRATCH/openbox.log" 2>&1 &
exec /usr/bin/python3 "$RIG_SCRIPT" "$@"
INSIDE
export RIG_SCRATCH=$scratch RIG_APP=$scratch/app RIG_STANDIN_LOG=$scratch/standin.log
export RIG_SCRIPT=$here/$script RIG_TRANSLATIONS=$here/../../translations
export PYTHONPATH=$here HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --disable-gpu"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
rig_start_xvfb 1280x800x24 "$scratch"
dbus-run-session --config-file="$here/../support/private-session-bus.conf" -- bash "$scratch/inside.sh" "$@"
