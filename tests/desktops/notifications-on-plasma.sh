#!/usr/bin/env bash
# The built program on Plasma (kwin_x11 and plasmashell on Xvfb, on a
# private bus), with the desktop notifications asked as well as the popup,
# against the stand-in service on the program's own port:
#   - the popup and Plasma's notification never stand on each other;
#   - after five checks with unread mail and "Mark all read", every
#     notification of the program's that Plasma may keep in its history has
#     been closed (read off the bus: Notify, CloseNotification and
#     NotificationClosed), so no entry of ours claims unread mail.
# Screenshots go to $LARKSPUR_TEST_ARTIFACTS (default: the build folder).
#
# usage: notifications-on-plasma.sh PROGRAM STANDIN
set -euo pipefail

fail() {
    echo "FAIL (plasma): $*" >&2
    exit 1
}

if [ "${1:-}" != --inside ]; then
    program=$1
    standin=$2
    # Plasma is large and not among the packages every run installs.
    command -v plasmashell > /dev/null || { echo "plasmashell (plasma-workspace, plasma-desktop) is not installed: skipped"; exit 77; }
    scratch=$(mktemp -d)
    artifacts=${LARKSPUR_TEST_ARTIFACTS:-$(dirname "$program")/..}
    export RIG_SCRATCH=$scratch RIG_ARTIFACTS=$(cd "$artifacts" && pwd)
    cleanup() {
        [ -n "${standin_pid:-}" ] && kill "$standin_pid" 2>/dev/null || true
        [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
        # A process of the test that is still going may write there as it ends:
        # what is left in a temporary folder never decides the test.
        rm -rf "$scratch" 2>/dev/null || true
    }
    trap cleanup EXIT
    app=$scratch/app
    mkdir -p "$app/config/larkspur-mail-checker" "$app/data" "$app/cache" "$scratch/home" "$scratch/runtime"
    chmod 700 "$scratch/runtime"
    cp "$program" "$(dirname "$program")/Cartoon_letter.gif" "$(dirname "$program")/donate.htm" "$app/"
    printf '1,0,1,1,1,demo,demo' > "$app/config.dat"
    printf '[Notifications]\nDesktop=true\n' > "$app/config/larkspur-mail-checker/larkspur-mail-checker.conf"
    "$standin" --port 8025 --user demo --password demo --demo-mail --log-requests > "$scratch/standin.log" 2>&1 &
    standin_pid=$!
    for _ in $(seq 100); do grep -q "stand-in webmail service on" "$scratch/standin.log" && break; sleep 0.1; done
    grep -q "stand-in webmail service on" "$scratch/standin.log" || fail "the stand-in did not start"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$scratch/display" > "$scratch/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    [ -s "$scratch/display" ] || fail "Xvfb did not start"
    status=0
    DISPLAY=:$(cat "$scratch/display") HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
        dbus-run-session --config-file="$(dirname "$0")/../support/private-session-bus.conf" -- \
        bash "$0" --inside "$app/larkspur-mail-checker" || status=$?
    exit "$status"
fi

# ---- inside the session ----
program=$2
scratch=$RIG_SCRATCH
app=$(dirname "$program")
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
# Everything here on the X server, whatever the test run's default.
export QT_QPA_PLATFORM=xcb
wait_for() {  # seconds, then a command
    local limit=$(( $1 * 10 )); shift
    for _ in $(seq "$limit"); do "$@" && return 0; sleep 0.1; done
    return 1
}
has_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:"$1" 2> /dev/null | grep -q true
}

dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications'" \
    "type='method_return'" "type='signal',interface='org.freedesktop.Notifications'" > "$scratch/bus.log" 2>&1 &
pids+=($!)
kwin_x11 --replace > "$scratch/kwin.log" 2>&1 &
pids+=($!)
wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "KWin did not start"
# Plasma's shell will not start without its activity manager, which a
# full session starts for it.
/usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd > "$scratch/kactivitymanagerd.log" 2>&1 &
pids+=($!)
wait_for 20 has_owner org.kde.ActivityManager || fail "kactivitymanagerd did not start"
QT_QUICK_BACKEND=software plasmashell > "$scratch/plasmashell.log" 2>&1 &
pids+=($!)
wait_for 60 has_owner org.freedesktop.Notifications || fail "plasmashell did not start: $(grep -v "Checking screens" "$scratch/plasmashell.log" | tail -8)"

export XDG_CONFIG_HOME=$app/config XDG_DATA_HOME=$app/data XDG_CACHE_HOME=$app/cache QT_QPA_PLATFORM=xcb
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
"$program" > "$scratch/program.log" 2>&1 &
checker=$!
pids+=($checker)

# The program's popup and Plasma's notification windows (type
# NOTIFICATION, shown) as "x y width height" each, while the checks run.
rects() {
    local window info
    for window in $(xdotool search --onlyvisible --name "New Larkspur Mails" 2> /dev/null) \
                  $(xdotool search --onlyvisible --class plasmashell 2> /dev/null); do
        if [ "$(xdotool getwindowname "$window" 2>/dev/null)" != "New Larkspur Mails" ]; then
            xprop -id "$window" _NET_WM_WINDOW_TYPE 2> /dev/null | grep -q NOTIFICATION || continue
            kind=notification
        else
            kind=popup
        fi
        # A window gone since the search (a popup withdrawn, a notification
        # expired) is passed over: under set -e its failed read ended the
        # whole test, silently.
        info=$(xwininfo -id "$window" 2> /dev/null) || continue
        awk -v kind=$kind '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print kind, x, y, w, h}' <<< "$info"
    done
}
overlap_seen=no
popup_seen=no
notification_seen=no
watch_rects() {  # seconds
    for _ in $(seq $(( $1 * 5 ))); do
        rects > "$scratch/rects"
        grep -q '^popup' "$scratch/rects" && popup_seen=yes
        if grep -q '^notification' "$scratch/rects" && [ "$notification_seen" = no ]; then
            notification_seen=yes
            [ -e "$RIG_ARTIFACTS/desktop-plasma-notification.png" ] || { import -window root "$RIG_ARTIFACTS/desktop-plasma-notification.png" || true; }
        fi
        if python3 - "$scratch/rects" <<'OVERLAP'; then
import sys
rows = [line.split() for line in open(sys.argv[1]) if line.strip()]
popups = [tuple(map(int, r[1:])) for r in rows if r[0] == "popup"]
notes = [tuple(map(int, r[1:])) for r in rows if r[0] == "notification"]
def meet(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]
sys.exit(0 if any(meet(p, n) for p in popups for n in notes) else 1)
OVERLAP
            overlap_seen=yes
            import -window root "$RIG_ARTIFACTS/desktop-plasma-overlap.png" || true
            cat "$scratch/rects" >&2
        fi
        [ "$notification_seen" = yes ] && [ "$popup_seen" = yes ] && ! grep -q . "$scratch/rects" && return 0
        sleep 0.2
    done
}
rm -f "$RIG_ARTIFACTS/desktop-plasma-notification.png"
# The first check at the start, then four more: each finds the same
# unread mails.
watch_rects 40
import -window root "$RIG_ARTIFACTS/desktop-plasma-after-first.png" || echo "no screenshot after the first check" >&2
[ "$popup_seen" = yes ] || fail "no popup rose: $(tail -3 "$scratch/program.log")"
[ "$notification_seen" = yes ] || fail "no notification of Plasma's was seen"
[ "$overlap_seen" = no ] || fail "the popup and the notification stood on each other"
for check in 2 3 4 5; do
    popup_seen=no notification_seen=no
    # A check the minute's tick started meanwhile refuses another one (exit
    # 3, "a check is under way"): that check is this round's. (Taken for a
    # failure, it ended the test now and then, silently, under load.)
    asked=0
    "$program" --check-now > /dev/null 2>&1 || asked=$?
    [ "$asked" -eq 0 ] || [ "$asked" -eq 3 ] || fail "--check-now ended with $asked at check $check"
    watch_rects 40
    [ "$overlap_seen" = no ] || fail "the popup and the notification stood on each other at check $check"
done
import -window root "$RIG_ARTIFACTS/desktop-plasma-five-checks.png" || echo "no screenshot after five checks" >&2
"$program" --mark-all-read > /dev/null
wait_for 30 sh -c "grep -q 'member=CloseNotification' '$scratch/bus.log'" || fail "nothing closed after Mark all read"
sleep 1  # the last answers on the bus
"$program" --quit > /dev/null || true
wait_for 10 sh -c "! kill -0 $checker 2>/dev/null" || fail "the program did not end on --quit"

# Every notification the program was given an id for is closed by the
# program, or dismissed by the user: none stays in the history.
python3 - "$scratch/bus.log" <<'HISTORY' || fail "notifications of the program's were left in Plasma's history"
import re, sys
text = open(sys.argv[1]).read()
blocks = re.split(r"\n(?=(?:method call|method return|signal|error) )", text)
notify = {}      # (sender, serial) of the program's Notify calls
ids = []         # the ids Plasma gave them
closed = set()   # closed by CloseNotification
dismissed = set()
for block in blocks:
    head = block.split("\n", 1)[0]
    body = block.split("\n")[1:]
    if head.startswith("method call") and "member=Notify" in head and 'string "Larkspur Mail Checker"' in block:
        sender = re.search(r"sender=(\S+)", head).group(1)
        serial = re.search(r"serial=(\d+)", head).group(1)
        notify[(sender, serial)] = True
    elif head.startswith("method return"):
        destination = re.search(r"destination=(\S+)", head).group(1)
        serial = re.search(r"reply_serial=(\d+)", head).group(1)
        if (destination, serial) in notify:
            ids.append(int(re.search(r"uint32 (\d+)", block).group(1)))
    elif head.startswith("method call") and "member=CloseNotification" in head:
        closed.add(int(re.search(r"uint32 (\d+)", block).group(1)))
    elif head.startswith("signal") and "member=NotificationClosed" in head:
        values = [int(v) for v in re.findall(r"uint32 (\d+)", block)]
        if len(values) == 2 and values[1] == 2:
            dismissed.add(values[0])
left = [i for i in dict.fromkeys(ids) if i not in closed and i not in dismissed]
print(f"notifications of the program's: {len(set(ids))} ids {sorted(set(ids))}; closed {sorted(closed)}; left {left}")
sys.exit(1 if left or not ids else 0)
HISTORY
echo "plasma: popup and notification never overlapped over five checks; no notification left after Mark all read"
