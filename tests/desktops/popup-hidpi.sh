#!/usr/bin/env bash
# The built program, started as its own process, on a high-density screen
# under Xvfb and openbox: the new-mail popup stays up its whole time at the
# bottom right of the work area, as the X server shows it. The screen is
# made dense as a desktop makes it: QT_SCALE_FACTOR, or only `Xft.dpi` in
# the X resources with no variable set.
#
# usage: popup-hidpi.sh CASE PROGRAM STANDIN
#   CASE: scale-2 | scale-1.5 | xft-dpi-192
# The stand-in serves the port the program was built for
# (LARKSPUR_SERVICE_PORT), for the superuser in a network of the test's own.
# A screenshot of the popup up goes to $LARKSPUR_TEST_ARTIFACTS.
set -euo pipefail
. "$(dirname "$0")/rig-parts.sh"
rig_own_network "$0" "$@"
case_name=$1
program=$2
standin=$3
port=${LARKSPUR_SERVICE_PORT:-8025}

fail() {
    echo "FAIL ($case_name): $*" >&2
    exit 1
}

case $case_name in
scale-2) screen=2560x1600 scale=2 ;;
scale-2-odd-panel) screen=2560x1600 scale=2 ;;
scale-1.5) screen=1920x1200 scale=1.5 ;;
xft-dpi-192) screen=2560x1600 scale=2 ;;
*) fail "no such case" ;;
esac

scratch=$(mktemp -d)
trap 'rig_end "${checker:-}" "${panel:-}"' EXIT

# The program and its data files in a folder of their own.
app=$scratch/app
mkdir -p "$scratch/home" "$scratch/config" "$scratch/data" "$scratch/runtime"
chmod 700 "$scratch/runtime"
rig_program_folder "$program" "$app"
rig_start_standin "$standin" "$port" "$scratch/standin.log"
rig_start_xvfb "${screen}x24" "$scratch"
rig_start_openbox "$scratch"

if [ "$case_name" = scale-2-odd-panel ]; then
    # A panel of an odd height at the top, as xfce4-panel's 27 pixels: a
    # window that reserves them (openbox honours any window's strut). Half
    # a logical pixel at scale 2, which rounding must not give the popup.
    xterm -geometry 80x1+0+0 -title panel-stand-in > /dev/null 2>&1 &
    panel=$!
    until bar=$(xdotool search --name panel-stand-in 2>/dev/null | head -n 1) && [ -n "$bar" ]; do
        kill -0 "$panel" 2>/dev/null || fail "the panel's stand-in ended"
        sleep 0.1
    done
    xprop -id "$bar" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL "0, 0, 27, 0, 0, 0, 0, 0, 0, 2559, 0, 0"
    until xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 27, 2560, 1573"; do
        kill -0 "$manager" 2>/dev/null || fail "openbox ended before it reserved the panel's room"
        sleep 0.1
    done
fi

unset QT_SCALE_FACTOR QT_FONT_DPI QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_AUTO_SCREEN_SCALE_FACTOR
case $case_name in
scale-*) export QT_SCALE_FACTOR=$scale ;;
xft-dpi-192) echo "Xft.dpi: 192" | xrdb -merge ;;
esac

# The work area, in the X server's pixels, as the window manager publishes
# it (a little after it names itself).
until xprop -root _NET_WORKAREA 2>/dev/null | grep -q =; do
    kill -0 "$manager" 2>/dev/null || fail "openbox ended before it published a work area"
    sleep 0.1
done
read -r area_x area_y area_width area_height < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4)
expected_width=$(awk -v s="$scale" 'BEGIN { printf "%d", 400 * s + 0.5 }')
expected_height=$(awk -v s="$scale" 'BEGIN { printf "%d", 160 * s + 0.5 }')
expected_x=$((area_x + area_width - expected_width))
expected_y=$((area_y + area_height - expected_height))

HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data XDG_RUNTIME_DIR=$scratch/runtime \
    QT_QPA_PLATFORM=xcb QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --disable-gpu" \
    dbus-run-session --config-file="$(dirname "$0")/../support/private-session-bus.conf" -- \
    "$app/larkspur-mail-checker" > "$scratch/checker.log" 2>&1 &
checker=$!

# The popup: the program's window typed as a notification.
popup_window() {
    local window
    for window in $(xdotool search --all --pid "$1" 2>/dev/null); do
        xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q NOTIFICATION && { echo "$window"; return 0; }
    done
    return 1
}
# "X Y WIDTH HEIGHT STATE" of a window, as the X server shows it.
on_screen() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } /Map State:/ { s = $NF }
        END { print x, y, w, h, s }'
}

# The checker's process is dbus-run-session's child.
popup=""
for _ in $(seq 600); do
    pid=$(pgrep -f -n "^$app/larkspur-mail-checker" || true)
    [ -n "$pid" ] && popup=$(popup_window "$pid") && break
    sleep 0.1
done
[ -n "$popup" ] || fail "the program made no popup window: $(cat "$scratch/checker.log")"

# Its stay counts from the start of its rise, when it is mapped; once up at
# its full size it must stand where it asked, mapped, until its time is
# over and it slides away.
want="$expected_x $expected_y $expected_width $expected_height IsViewable"
mapped_at=""
up=""
for _ in $(seq 1200); do
    now=$(on_screen "$popup")
    [ -z "$mapped_at" ] && [ "${now##* }" = IsViewable ] && mapped_at=$(date +%s.%N)
    [ "$now" = "$want" ] && { up=1; break; }
    sleep 0.05
done
[ -n "$up" ] || fail "the popup never stood at $want (last seen: $now)"
import -window root "${LARKSPUR_TEST_ARTIFACTS:-$scratch}/desktop-hidpi-$case_name.png" 2>/dev/null || true
last="$want"
for _ in $(seq 300); do
    [ "$last" = "$want" ] || break
    sleep 0.1
    last=$(on_screen "$popup")
done
stayed=$(awk -v a="$mapped_at" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
echo "the popup rose and stood at $want for $stayed s, then: $last"
# Its 10 s, seen a little late on a loaded machine: a popup withdrawn as
# misplaced goes at the end of its rise, under a second.
awk -v s="$stayed" 'BEGIN { exit !(s >= 9.0) }' || fail "the popup left its place after $stayed s: $last"
echo "PASS ($case_name)"
