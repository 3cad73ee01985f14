# Shared by the end-to-end scripts: logging, waiting, stopping what they
# started, and a virtual X display with a window manager.
#
# Source it after setting `tag` (the prefix of every line) and `work` (the
# script's scratch folder); the pids xvfb_pid, wm_pid, game_pid and other_pid
# (a second program a script may start) are stopped on exit, and the folder
# removed unless E2E_KEEP is set.

xvfb_pid="" wm_pid="" game_pid="" other_pid=""

log() { echo "$tag: $*" >&2; }
fail() {
    log "FAIL: $*"
    [ -f "$work/game.log" ] && sed "s/^/$tag: game: /" "$work/game.log" >&2
    exit 1
}

stop_pid() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    kill -CONT "$pid" 2>/dev/null || true  # one held by a test ends too
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

cleanup() {
    stop_pid "$game_pid"
    stop_pid "$other_pid"
    stop_pid "$wm_pid"
    stop_pid "$xvfb_pid"
    if [ -n "${E2E_KEEP:-}" ]; then log "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# Polls a command until it succeeds; fails the test after `limit` seconds.
wait_for() {
    local limit=$1 what=$2
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
        sleep 0.25
    done
}

# Starts Xvfb with one screen of the given size (WxH) on a display number it
# picks itself and exports DISPLAY.
start_x_server() {
    local size=$1
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_for 60 "the X server" test -s "$work/display"
    export DISPLAY=":$(head -n1 "$work/display")"
    log "display $DISPLAY ($size)"
    wait_for 60 "the X server to answer" xdpyinfo
}

# start_x_server, then openbox on it. A window manager
# that ends before it is up is started again, up to three times, with its log
# shown when it gives up.
start_display() {
    start_x_server "${1:-1280x1024}"
    local tries
    for tries in 1 2 3; do
        openbox --sm-disable >"$work/wm.log" 2>&1 &
        wm_pid=$!
        local deadline=$((SECONDS + 60))
        while kill -0 "$wm_pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
            if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
                return 0
            fi
            sleep 0.25
        done
        log "the window manager did not come up (try $tries)"
        stop_pid "$wm_pid"
    done
    sed "s/^/$tag: wm: /" "$work/wm.log" >&2
    fail "timed out waiting for the window manager"
}

# The game and its control panel.
alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly"; }

panel_title="^Fizzant V2.5 - Control Panel$"

# The control panel's window, once it is there.
panel_window() { xdotool search --name "$panel_title" 2>/dev/null | head -n1 || true; }

# Clicks a picture button of the control panel (client coordinates of its
# middle) until the panel goes away.
click_panel() {
    local what=$1 x=$2 y=$3
    local deadline=$((SECONDS + 60)) panel
    while panel=$(panel_window) && [ -n "$panel" ]; do
        [ $SECONDS -lt $deadline ] || fail "the control panel did not take $what"
        alive
        # The panel may go between the search and the move.
        xdotool mousemove --window "$panel" "$x" "$y" 2>/dev/null || continue
        sleep 0.3
        xdotool click 1 || true
        sleep 1
    done
    log "control panel: $what"
}
