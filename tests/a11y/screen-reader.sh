#!/usr/bin/env bash
# The built program, started as its own process under Xvfb, read through the
# desktop's accessibility bus (AT-SPI, as Orca reads it) by
# read-main-window.py.
#   screen-reader.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/app" "$scratch/home" "$scratch/config" "$scratch/data" "$scratch/runtime"
chmod 700 "$scratch/runtime"
# A folder of its own: no settings, so the window opens stopped and asks
# nothing of any service.
cp "$program" "$scratch/app/"
cat > "$scratch/inside.sh" <<'INSIDE'
set -euo pipefail
# The accessibility bus itself; the session bus starts nothing else.
/usr/libexec/at-spi-bus-launcher --launch-immediately > "$SCRATCH/bus.log" 2>&1 &
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$SCRATCH/app/larkspur-mail-checker" > "$SCRATCH/app.log" 2>&1 &
status=0
/usr/bin/python3 "$HERE/read-main-window.py" || status=$?
[ "$status" -eq 0 ] || { echo "--- the program's log"; cat "$SCRATCH/app.log"; }
exit "$status"
INSIDE
export SCRATCH=$scratch HERE=$here HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
export XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=xcb
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --disable-gpu"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
xvfb-run -a -s "-screen 0 1280x800x24" \
    dbus-run-session --config-file="$here/../support/private-session-bus.conf" -- bash "$scratch/inside.sh"
