# The parts every desktop rig is built of; a rig sources this file and
# calls what it needs. Each part that starts something waits until it
# serves, however long a loaded machine takes, as long as it runs, and
# says why it ended if it does not. `fail` is the rig's own.

# The superuser's rig runs in a network of its own, so that its stand-in's
# port never meets another test's. Call as: rig_own_network "$0" "$@"
rig_own_network() {
    if [ "$(id -u)" -eq 0 ] && [ -z "${RIG_OWN_NETWORK:-}" ]; then
        exec env RIG_OWN_NETWORK=1 unshare --net -- bash -c 'ip link set lo up && exec "$@"' bash "$@"
    fi
}

# The program and its data files in FOLDER; it logs in at once with the
# saved (older, plain) password and checks every minute.
rig_program_folder() {  # PROGRAM FOLDER
    mkdir -p "$2"
    cp "$1" "$(dirname "$1")/Cartoon_letter.gif" "$(dirname "$1")/donate.htm" "$2/"
    printf '1,0,1,1,1,demo,demo' > "$2/config.dat"
}

# The stand-in on PORT with the account demo/demo and its demo mail, its
# output in LOG; sets standin_pid.
rig_start_standin() {  # STANDIN PORT LOG [more options]
    local standin=$1 port=$2 log=$3
    shift 3
    "$standin" --port "$port" --user demo --password demo --demo-mail "$@" > "$log" 2>&1 &
    standin_pid=$!
    until grep -q "stand-in webmail service on" "$log"; do
        kill -0 "$standin_pid" 2>/dev/null || fail "the stand-in ended: $(cat "$log")"
        sleep 0.1
    done
}

# An X server with one screen of GEOMETRY (WIDTHxHEIGHTxDEPTH), its display
# number and log in FOLDER; sets xvfb and exports DISPLAY.
rig_start_xvfb() {  # GEOMETRY FOLDER
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3> "$2/display" > "$2/xvfb.log" 2>&1 &
    xvfb=$!
    until [ -s "$2/display" ]; do
        kill -0 "$xvfb" 2>/dev/null || fail "Xvfb ended: $(cat "$2/xvfb.log")"
        sleep 0.1
    done
    export DISPLAY=:$(cat "$2/display")
}

# openbox on that display, its log in FOLDER; sets manager.
rig_start_openbox() {  # FOLDER
    openbox > "$1/openbox.log" 2>&1 &
    manager=$!
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        kill -0 "$manager" 2>/dev/null || fail "openbox ended: $(cat "$1/openbox.log")"
        sleep 0.1
    done
}

# Ends what the parts started and the PIDs given, waits for them, and
# removes the scratch folder. A process of the test that is still going
# may write there as it ends: what is left in it never decides the test.
rig_end() {  # [PID...]
    local pid
    for pid in "$@" "${manager:-}" "${xvfb:-}" "${standin_pid:-}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "${scratch:?}" 2>/dev/null || true
}
