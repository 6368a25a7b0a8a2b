#!/usr/bin/env bash
# The built program, started as its own process, on a real compositor: KWin
# on Xvfb, or headless sway with XWayland (run by an unprivileged user: sway
# refuses the superuser). Against the stand-in service on the program's own
# port, it checks what a user sees of the new-mail popup:
#   - it rises at the bottom right of the screen, where it asked to be;
#   - a terminal being typed into while it rises keeps every key;
#   - a click elsewhere does not take it away; it goes after its time;
#   - a later check with unread mail brings it up again;
#   - (sway) the popup stays above the bar; the bar's ContextMenu call on the
#     tray item brings up the menu at the point it gives;
#   - (sway-wayland: sway without XWayland, the program on Wayland) the
#     menu asked for by the bar is no framed window of its own.
# Screenshots go to $LARKSPUR_TEST_ARTIFACTS (default: the build folder).
#
# usage: popup-on-compositor.sh kwin|sway|sway-wayland PROGRAM STANDIN
set -euo pipefail

if [ "${1:-}" = --inside ]; then
    shift
    stage=inside
else
    stage=outside
fi
compositor=$1
program=$2
standin=$3

fail() {
    echo "FAIL ($compositor): $*" >&2
    exit 1
}

if [ "$stage" = outside ] && [ "$(id -u)" -eq 0 ] && [ -z "${RIG_OWN_NETWORK:-}" ]; then
    # The stand-in serves the port the program was built for
    # (LARKSPUR_SERVICE_PORT): for the superuser in a network of the test's
    # own, where no other suite's service (a demo, another build's tests)
    # holds that port or answers in the stand-in's place.
    exec env RIG_OWN_NETWORK=1 unshare --net -- bash -c 'ip link set lo up && exec "$@"' bash "$0" "$@"
fi
if [ "$stage" = outside ]; then
    scratch=$(mktemp -d)
    export RIG_SCRATCH=$scratch
    artifacts=${LARKSPUR_TEST_ARTIFACTS:-$(dirname "$program")/..}
    export RIG_ARTIFACTS=$(cd "$artifacts" && pwd)
    cleanup() {
        [ -n "${standin_pid:-}" ] && kill "$standin_pid" 2>/dev/null || true
        [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
        # A process of the test that is still going may write there as it ends:
        # what is left in a temporary folder never decides the test.
        rm -rf "$scratch" 2>/dev/null || true
    }
    trap cleanup EXIT
    # The program and its data files in a folder of their own, which the
    # desktop's user can read; it logs in at once with the saved (older,
    # plain) password and checks every minute.
    app=$scratch/app
    mkdir -p "$app/config" "$app/data" "$app/cache" "$scratch/home" "$scratch/services"
    cp "$program" "$(dirname "$program")/Cartoon_letter.gif" "$(dirname "$program")/donate.htm" "$app/"
    printf '1,0,1,1,1,demo,demo' > "$app/config.dat"
    cp "$0" "$scratch/rig.sh"
    # A private bus that starts nothing by itself: no keyring, no desktop
    # services but those the compositor brings.
    sed 's#<standard_session_servicedirs */>#<servicedir>'"$scratch"'/services</servicedir>#' \
        /usr/share/dbus-1/session.conf > "$scratch/session.conf"

    "$standin" --port "${LARKSPUR_SERVICE_PORT:-8025}" --user demo --password demo --demo-mail --log-requests > "$scratch/standin.log" 2>&1 &
    standin_pid=$!
    # It says so once it listens; however long a loaded machine takes, as
    # long as it runs.
    until grep -q "stand-in webmail service on" "$scratch/standin.log"; do
        kill -0 "$standin_pid" 2>/dev/null || fail "the stand-in did not start: $(cat "$scratch/standin.log")"
        sleep 0.1
    done

    status=0
    case $compositor in
    kwin)
        # The X server picks a free display itself and says which: no other
        # test's server is taken for ours.
        Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$scratch/display" > "$scratch/xvfb.log" 2>&1 &
        xvfb=$!
        for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
        [ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
        DISPLAY=:$(cat "$scratch/display") dbus-run-session --config-file="$scratch/session.conf" -- \
            bash "$scratch/rig.sh" --inside kwin "$app/larkspur-mail-checker" "$standin" || status=$?
        ;;
    sway|sway-wayland)
        xwayland=enable
        [ "$compositor" = sway-wayland ] && xwayland=disable
        user=$(id -un)
        run=()
        if [ "$(id -u)" -eq 0 ]; then
            user=nobody
            chown -R nobody: "$scratch"
            chmod 755 "$scratch"
            run=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        fi
        mkdir -p "$scratch/runtime"
        chmod 700 "$scratch/runtime"
        [ "$(id -u)" -eq 0 ] && chown nobody: "$scratch/runtime"
        cat > "$scratch/sway.config" <<CONFIG
output HEADLESS-1 resolution 1280x800
xwayland $xwayland
bar {
    position bottom
    status_command echo status
}
exec bash $scratch/inside.sh
CONFIG
        # The session's one client: the checks, then the end of the session.
        cat > "$scratch/inside.sh" <<INSIDE
bash $scratch/rig.sh --inside $compositor $app/larkspur-mail-checker $standin > $scratch/inside.log 2>&1
echo \$? > $scratch/inside.status
swaymsg exit
INSIDE
        [ "$(id -u)" -eq 0 ] && chown nobody: "$scratch/sway.config" "$scratch/inside.sh"
        "${run[@]}" env -i PATH=/usr/bin:/bin HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
            RIG_SCRATCH="$scratch" RIG_ARTIFACTS="$scratch" USER="$user" \
            WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
            timeout 150 dbus-run-session --config-file="$scratch/session.conf" -- \
            sway -c "$scratch/sway.config" > "$scratch/sway.log" 2>&1 || true
        cat "$scratch/inside.log" 2>/dev/null || true
        status=$(cat "$scratch/inside.status" 2>/dev/null || echo 1)
        cp "$scratch"/*.png "$RIG_ARTIFACTS/" 2>/dev/null || true
        [ "$status" -eq 0 ] || tail -20 "$scratch/sway.log"
        ;;
    *) fail "no rig for $compositor" ;;
    esac
    exit "$status"
fi

# ---- inside the desktop session ----
scratch=$RIG_SCRATCH
app=$(dirname "$program")
export XDG_CONFIG_HOME=$app/config XDG_DATA_HOME=$app/data XDG_CACHE_HOME=$app/cache QT_QPA_PLATFORM=xcb
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT

if [ "$compositor" = sway-wayland ]; then
    # No X server: the program on Wayland, where no window can put itself
    # at a corner (no popup); what is checked is the bar's menu.
    export QT_QPA_PLATFORM=wayland
    "$program" > "$scratch/program.log" 2>&1 &
    checker=$!
    pids+=($checker)
    registered_item() {
        dbus-send --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
            org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher string:RegisteredStatusNotifierItems \
            2> /dev/null | grep -o '":[^"]*"' | tr -d '"' | head -1
    }
    for _ in $(seq 200); do [ -n "$(registered_item)" ] && break; sleep 0.1; done
    item=$(registered_item)
    [ -n "$item" ] || fail "the program's tray item is not on the bar: $(tail -3 "$scratch/program.log")"
    # The windows of the program in sway's tree: toplevels (tiled or
    # floating, each with the frame sway draws), as name, size and border.
    toplevels() {
        swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        if c.get("pid") == int(sys.argv[1]) and c.get("type") in ("con", "floating_con"):
            print(c["type"], c["rect"]["width"], c["rect"]["height"], c.get("border"), c.get("name"))
        walk(c)
walk(json.load(sys.stdin))' "$checker"
    }
    for _ in $(seq 100); do [ -n "$(toplevels)" ] && break; sleep 0.1; done
    before=$(toplevels)
    grim "$scratch/before-menu.png"
    dbus-send --print-reply --dest="${item%%/*}" "/${item#*/}" org.kde.StatusNotifierItem.ContextMenu int32:1262 int32:786 > /dev/null \
        || fail "the program did not answer the bar's ContextMenu: $(tail -5 "$scratch/program.log")"
    # The menu is up once the screen shows it (a menu's worth of pixels
    # changed), wherever sway put it.
    shown=no
    for _ in $(seq 50); do
        grim "$RIG_ARTIFACTS/desktop-$compositor-tray-menu.png"
        changed=$(compare -metric AE "$scratch/before-menu.png" "$RIG_ARTIFACTS/desktop-$compositor-tray-menu.png" null: 2>&1 || true)
        [ "${changed%%.*}" -gt 20000 ] 2> /dev/null && { shown=yes; break; }
        sleep 0.1
    done
    [ "$shown" = yes ] || fail "the bar's ContextMenu brought nothing up: $(tail -5 "$scratch/program.log")"
    after=$(toplevels)
    echo "the program's toplevels before the menu: ${before:-none}; after: ${after:-none}"
    [ "$(echo "$after" | grep -c .)" -le "$(echo "$before" | grep -c .)" ] \
        || fail "the bar's menu came up as a toplevel window of its own: $(diff <(echo "$before") <(echo "$after") | grep '^>')"
    "$program" --quit > /dev/null || true
    exit 0
fi

if [ "$compositor" = kwin ]; then
    kwin_x11 --replace > "$scratch/kwin.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "KWin did not start on $DISPLAY: $(cat "$scratch/kwin.log")"
else
    for _ in $(seq 100); do [ -n "${DISPLAY:-}" ] && break; sleep 0.1; done
fi

screenshot() {
    if [ "$compositor" = sway ]; then grim "$RIG_ARTIFACTS/desktop-$compositor-$1.png"; else import -window root "$RIG_ARTIFACTS/desktop-$compositor-$1.png"; fi
}
focus_terminal() {
    if [ "$compositor" = sway ]; then
        swaymsg '[title="typedinto"] focus' > /dev/null
    else
        xdotool search --name typedinto windowactivate --sync 2> /dev/null || true
    fi
}
click_at() {
    xdotool mousemove "$1" "$2" click 1
}
focused_is_terminal() {
    if [ "$compositor" = sway ]; then
        swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("focused"): return n.get("name")
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        r = walk(c)
        if r: return r
print(walk(json.load(sys.stdin)))' | grep -qx typedinto
    else
        [ "$(xdotool getactivewindow getwindowname)" = typedinto ]
    fi
}
popup_viewable() {
    xwininfo -id "$popup" 2> /dev/null | grep -q "IsViewable"
}
wait_for() {  # seconds, then a command
    local limit=$(( $1 * 10 )); shift
    for _ in $(seq "$limit"); do "$@" && return 0; sleep 0.1; done
    return 1
}
popup_geometry() {
    xwininfo -id "$popup" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}'
}
# Risen to its full height at the right edge; where its bottom stands (the
# screen's, or the top of sway's bar) is checked after.
popup_risen() {
    local x y width height
    read -r x y width height < <(popup_geometry)
    [ $((x + width)) -eq 1280 ] && [ "$height" -ge 160 ]
}
program_running() { kill -0 "$checker" 2> /dev/null; }
check_now() { "$program" --check-now > /dev/null; }

xterm -T typedinto -e sh -c "cat > '$scratch/typed.txt'" &
pids+=($!)
"$program" > "$scratch/program.log" 2>&1 &
checker=$!
pids+=($checker)
wait_for 20 sh -c 'xdotool search --name "New Larkspur Mails" > /dev/null' || fail "the program made no popup window"
popup=$(xdotool search --name "New Larkspur Mails" | head -1)
wait_for 60 popup_viewable || fail "the first check brought no popup: $(tail -3 "$scratch/program.log")"
wait_for 20 sh -c '! xwininfo -id '"$popup"' | grep -q IsViewable' || fail "the popup did not go down within 20 s"

# A later check while the user types into the terminal, with the program's
# own window open behind it.
focus_terminal
wait_for 5 focused_is_terminal || fail "the terminal could not be focused"
keys="the quick brown fox jumps over the lazy dog 0123456789 the quick brown fox jumps over the lazy dog"
xdotool type --delay 40 "$keys" &
typist=$!
check_now
wait_for 30 popup_viewable || fail "a later check with unread mail brought no popup"
# It slides up from the edge: its place is read once it stands in the
# corner, or where it stopped, after the slide's time however slow.
wait_for 10 popup_risen || true
read -r x y width height < <(popup_geometry)
screenshot rising
wait "$typist"
xdotool key Return
wait_for 10 sh -c '[ "$(wc -l < "$1")" -ge 1 ]' sh "$scratch/typed.txt" || true
[ "$(head -1 "$scratch/typed.txt")" = "$keys" ] || fail "the terminal lost keys while the popup rose: got '$(head -1 "$scratch/typed.txt")'"
focused_is_terminal || fail "the popup took the focus"
if [ "$compositor" = sway ]; then
    # The room sway leaves beside its bar, from its tree: the workspace's
    # rectangle within the output's. The popup (as the X server has it)
    # stands at its bottom right, above the bar.
    read -r bar_top output_bottom < <(swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n, found):
    if n.get("type") == "workspace" and n.get("name") != "__i3_scratch": found.append(n)
    for c in n.get("nodes", []): walk(c, found)
    return found
tree = json.load(sys.stdin)
workspace = walk(tree, [])[0]
output = [o for o in tree["nodes"] if o.get("name") != "__i3"][0]
print(workspace["rect"]["y"] + workspace["rect"]["height"], output["rect"]["y"] + output["rect"]["height"])')
    [ "$bar_top" -lt "$output_bottom" ] || fail "sway reports no bar: the workspace reaches the output's bottom ($bar_top)"
    [ $((x + width)) -eq 1280 ] && [ $((y + height)) -le "$bar_top" ] && [ $((y + height)) -ge $((bar_top - 2)) ] && [ "$height" -ge 150 ] \
        || fail "the popup stands at ${width}x${height}+${x}+${y}, not at the bottom right above the bar (its top at $bar_top)"
else
    [ $((x + width)) -eq 1280 ] && [ $((y + height)) -eq 800 ] && [ "$height" -ge 150 ] \
        || fail "the popup stands at ${width}x${height}+${x}+${y}, not at the bottom right corner"
fi

# A click elsewhere does not take it away (on X11: the headless sway has no
# pointer device, and there the focus change above stands for it).
[ "$compositor" = kwin ] && click_at 100 100 button1
sleep 2
popup_viewable || fail "a click elsewhere took the popup away"
wait_for 15 sh -c '! xwininfo -id '"$popup"' | grep -q IsViewable' || fail "the popup stayed beyond its time"

# And the next check tells again.
check_now
wait_for 30 popup_viewable || fail "the third check brought no popup"
screenshot third-check

if [ "$compositor" = sway ]; then
    # swaybar has no menus of its own: on a right click on the tray icon it
    # calls the item's ContextMenu with the point, as here (the headless
    # session has no pointer device to click with).
    wait_for 15 sh -c '! xwininfo -id '"$popup"' | grep -q IsViewable' || true
    before=$(xdotool search --onlyvisible --pid "$checker" 2> /dev/null | wc -l)
    item=$(dbus-send --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher string:RegisteredStatusNotifierItems \
        | grep -o '":[^"]*"' | tr -d '"' | head -1)
    [ -n "$item" ] || fail "the program's tray item is not on the bar"
    # The X pointer is elsewhere (the bar is no X window): the menu comes
    # up at the point the bar gives, a corner of it within 48 px of it.
    xdotool mousemove 640 400
    menu_x=1262 menu_y=786
    dbus-send --print-reply --dest="${item%%/*}" "/${item#*/}" org.kde.StatusNotifierItem.ContextMenu int32:$menu_x int32:$menu_y > /dev/null
    wait_for 5 sh -c '[ "$(xdotool search --onlyvisible --pid '"$checker"' 2>/dev/null | wc -l)" -gt '"$before"' ]' \
        || fail "the item's ContextMenu brought no menu"
    sleep 0.3  # the menu's own placement
    screenshot tray-menu
    menu=$(for window in $(xdotool search --onlyvisible --pid "$checker"); do
        xwininfo -id "$window" | grep -q "Override Redirect State: yes" && echo "$window"; done | tail -1)
    [ -n "$menu" ] || fail "no menu window among the program's"
    read -r mx my mw mh < <(xwininfo -id "$menu" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}')
    python3 - "$menu_x" "$menu_y" "$mx" "$my" "$mw" "$mh" <<'NEAR' || fail "the menu (${mw}x${mh}+${mx}+${my}) came up away from the bar's point $menu_x,$menu_y"
import sys
px, py, x, y, w, h = map(int, sys.argv[1:])
corners = [(x, y), (x + w, y), (x, y + h), (x + w, y + h)]
sys.exit(0 if min(max(abs(px - cx), abs(py - cy)) for cx, cy in corners) <= 48 else 1)
NEAR
    echo "tray menu at ${mw}x${mh}+${mx}+${my} for the bar's point $menu_x,$menu_y"
    xdotool key Escape
fi

"$program" --quit > /dev/null || true
wait_for 10 sh -c "! kill -0 $checker 2>/dev/null" || fail "the program did not end on --quit"
echo "popup on $compositor: placed at ${width}x${height}+${x}+${y}, keys kept, stays through a click, told again"
