#!/usr/bin/env bash
# The built program, started as its own process under Xvfb with openbox,
# against the stand-in service on the program's own port, read through the
# desktop's accessibility bus (AT-SPI, as Orca reads it) by read-windows.py:
# the main window, the new-mail popup, the About box, once per language.
#   screen-reader.sh PROGRAM STANDIN LANGUAGE...   (LANGUAGE: en, de, pl, ...)
set -euo pipefail
program=$1
standin=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/app" "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
# The program with its data files and translations in a folder of its own.
cp "$program" "$(dirname "$program")/Cartoon_letter.gif" "$(dirname "$program")/donate.htm" "$scratch/app/"
cp -r "$(dirname "$program")/translations" "$scratch/app/"

"$standin" --port 8025 --user demo --password demo --demo-mail > "$scratch/standin.log" 2>&1 &
for _ in $(seq 100); do grep -q "stand-in webmail service on" "$scratch/standin.log" && break; sleep 0.1; done
grep -q "stand-in webmail service on" "$scratch/standin.log" || { cat "$scratch/standin.log"; exit 1; }

cat > "$scratch/inside.sh" <<'INSIDE'
set -euo pipefail
# The accessibility bus, and a screen reader's word that it listens: the
# browser engine builds the pages' tree only for a reader.
/usr/libexec/at-spi-bus-launcher --launch-immediately > "$SCRATCH/bus.log" 2>&1 &
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true
openbox > "$SCRATCH/openbox.log" 2>&1 &
status=0
for language in $LANGUAGES; do
    echo "=== $language"
    # Each run from its own settings: logs in at start, checks every minute.
    rm -rf "$SCRATCH/config" "$SCRATCH/data" "$SCRATCH/app/config.dat"
    mkdir -p "$SCRATCH/config" "$SCRATCH/data"
    printf '1,0,1,1,1,demo,demo' > "$SCRATCH/app/config.dat"
    LANGUAGE=$language XDG_CONFIG_HOME=$SCRATCH/config XDG_DATA_HOME=$SCRATCH/data \
        "$SCRATCH/app/larkspur-mail-checker" > "$SCRATCH/app-$language.log" 2>&1 &
    app=$!
    /usr/bin/python3 "$HERE/read-windows.py" "$language" "$HERE/../../translations" || {
        status=1
        echo "--- the program's log"
        cat "$SCRATCH/app-$language.log"
    }
    "$SCRATCH/app/larkspur-mail-checker" --quit > /dev/null 2>&1 || kill "$app" 2>/dev/null || true
    wait "$app" || true
done
exit "$status"
INSIDE
export SCRATCH=$scratch HERE=$here LANGUAGES="$*" HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --disable-gpu"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$scratch/display" > "$scratch/xvfb.log" 2>&1 &
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$scratch/display")
dbus-run-session --config-file="$here/../support/private-session-bus.conf" -- bash "$scratch/inside.sh"
