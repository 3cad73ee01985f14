#!/usr/bin/env bash
# End-to-end test of the game natively on Wayland: weston (its X11 back-end,
# drawing in software) inside the test's Xvfb, with DISPLAY and
# WAYLAND_DISPLAY both set as in a desktop's Wayland session, and no
# SDL_VIDEODRIVER: the game must choose Wayland itself.
#
# Usage: run_wayland_e2e.sh path/to/fizzant
#
# First start: the control panel shows its picture in a window whose app id
# is the desktop id; full screen is ticked off and Play starts the game in its
# window; the pointer plays; another program taking the focus pauses the
# game; F4 goes full screen at the desktop's size and back; SIGTERM closes
# the game with status 0 and the three save files written. No window of the
# game may appear on the X server. Second start: the compositor goes away
# while the game plays; the game writes its save files, says so and ends with
# status 1.
#
# Weston places new windows where it likes, so windows are found on the
# screen: the control panel as what differs from the empty desktop, the
# board by its frame's dark line (32, 32, 64). Weston's X11 back-end takes
# the X pointer's moves as relative ones: the pointer is first pushed into
# the top left corner, where both agree, and then follows xdotool exactly.
# Every wait polls with a generous limit. Every process started here is
# stopped by its PID on exit.
set -Eeuo pipefail
trap 'echo "e2e-wayland: FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

game=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/fizzant-wayland.XXXXXX")
tag=e2e-wayland
# shellcheck source=x_session.sh
. "$(dirname "$0")/x_session.sh"

app_id=org.fizzant.Fizzant
socket=fizzant-e2e

#-----------------------------------------------------------------------------
# The compositor
#-----------------------------------------------------------------------------

start_x_server 1280x1024
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

start_compositor() {
    # WAYLAND_DEBUG=server: weston logs every request, the app id among them.
    WAYLAND_DEBUG=server weston --backend=x11-backend.so --use-pixman --no-config --width=1280 --height=1024 \
        --socket="$socket" --idle-time=0 >>"$work/weston.log" 2>&1 &
    wm_pid=$!
    wait_for 60 "the compositor's socket" test -S "$XDG_RUNTIME_DIR/$socket"
    # The desktop is drawn: the middle of the screen is no longer black.
    wait_for 60 "the desktop" sh -c "import -window root '$work/desk.png' &&
        [ \$(convert '$work/desk.png' -crop 200x200+540+412 -colorspace Gray -format '%[fx:int(mean*100)]' info:) -ge 20 ]"
    log "weston on $socket (pid $wm_pid)"
}
start_compositor

# FIZZANT_PRESENT set but empty: the game chooses and says what.
export WAYLAND_DISPLAY=$socket SDL_AUDIODRIVER=dummy FIZZANT_PRESENT=
unset SDL_VIDEODRIVER
mkdir -p "$work/play"
# Full screen at the desktop's size, the picture 1:1 in its middle.
printf '{"full_screen": "desktop"}\n' >"$work/play/settings.json"

#-----------------------------------------------------------------------------
# Helpers
#-----------------------------------------------------------------------------

shot() { import -window root "$work/$1.png"; }

# Pushes weston's pointer into the top left corner, where the X pointer is
# then too; from there on it follows every absolute move. It waits in the
# bottom right corner, away from the panel's launcher and its tooltip.
sync_pointer() {
    xdotool mousemove 1279 1023
    sleep 0.2
    xdotool mousemove 0 0
    sleep 0.3
    xdotool mousemove 1279 1023
    sleep 1
}

# "w h x y" of what differs from the empty desktop below weston's panel.
changed_area() {
    convert "$work/empty.png" "$work/$1.png" -compose difference -composite -crop 1280x984+0+40 +repage \
        -colorspace Gray -threshold 8% -format "%@" info: 2>/dev/null |
        sed -E 's/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$/\1 \2 \3 \4/'
}

# The control panel: a 600 x 400 client area at the bottom of what is new on
# the screen, between equal side borders, under its title bar.
panel_x="" panel_y=""
find_panel() {
    grep -aq "set_title(\"Fizzant V2.5 - Control Panel\")" "$work/weston.log" || return 1
    sleep 0.5
    shot panel
    local w h x y side
    read -r w h x y <<<"$(changed_area panel)" || return 1
    [ -n "$h" ] && [ "$w" -ge 600 ] && [ "$h" -ge 400 ] && [ "$w" -le 700 ] && [ "$h" -le 500 ] || return 1
    side=$(((w - 600) / 2))
    panel_x=$((x + side))
    panel_y=$((40 + y + h - 400 - side))
    # The picture shows: its pale frames are far from black.
    local bright
    bright=$(convert "$work/panel.png" -crop "600x400+$panel_x+$panel_y" -colorspace Gray \
        -format "%[fx:int(mean*100)]" info:)
    [ "$bright" -ge 30 ] || return 1
    log "control panel at ($panel_x, $panel_y), $w x $h with its frame, brightness $bright"
}

panel_click() {
    xdotool mousemove $((panel_x + $2)) $((panel_y + $3))
    sleep 0.4
    xdotool click 1
    log "control panel: $1"
    sleep 1
}

# Starts the game on a fresh desktop and passes the panel; "untick" first
# turns its Full Screen box off (on at the first start).
start_game() {
    sync_pointer
    shot empty
    : >"$work/game.log"
    (cd "$work/play" && exec "$game") >>"$work/game.log" 2>&1 &
    game_pid=$!
    wait_for 90 "the control panel" find_panel
    find_panel
    cp "$work/panel.png" "$work/wayland-panel.png"
    [ "${1:-}" != untick ] || panel_click "Full Screen off" 425 159
    panel_click Play 82 360
    wait_for 60 "the game window" grep -aq 'set_title("Fizzant V2.5")' "$work/weston.log"
}

# The top left corner of the dark frame line around the board: "x y".
frame_corner() {
    convert "$work/$1.png" -fuzz 0 -transparent "#202040" -alpha extract -negate -format "%@" info: 2>/dev/null |
        sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\1 \2/'
}

dark_pixels() {
    convert "$work/$1.png" -crop "$2" +repage -depth 8 txt:- | grep -ci "#202040" || true
}

# 300 pixels of the frame's top row and of its left column from (x, y).
frame_at() {
    local top left
    top=$(dark_pixels "$1" "300x1+$(($2 + 5))+$3")
    left=$(dark_pixels "$1" "1x300+$2+$(($3 + 5))")
    [ "$top" -ge 290 ] && [ "$left" -ge 290 ]
}

# Waits for the board's frame, anywhere (no argument) or at (x, y); sets
# board_x, board_y to its corner.
board_x="" board_y=""
expect_board() {
    local what=$1 want_x=${2:-} want_y=${3:-}
    for _ in $(seq 1 60); do
        alive
        shot frame
        local x y
        read -r x y <<<"$(frame_corner frame)" || true
        if [ -n "${y:-}" ] && { [ -z "$want_x" ] || { [ "$x" = "$want_x" ] && [ "$y" = "$want_y" ]; }; } &&
            frame_at frame "$x" "$y"; then
            board_x=$x board_y=$y
            log "board frame: $what at ($x, $y)"
            return 0
        fi
        sleep 0.5
    done
    cp "$work/frame.png" "$work/failed-frame.png"
    fail "no board frame for $what${want_x:+ at ($want_x, $want_y)}"
}

# Two crops of the board a moment apart: "same" or "changed".
board_compare() {
    shot b1
    sleep 1.5
    shot b2
    local diff
    diff=$(compare -metric AE -crop "700x600+$((board_x + 40))+$((board_y + 40))" "$work/b1.png" "$work/b2.png" \
        null: 2>&1 || true)
    if [ "${diff%% *}" = "0" ]; then echo same; else echo changed; fi
}

wait_exit() {
    local limit=$1
    local deadline=$((SECONDS + limit))
    while kill -0 "$game_pid" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the game did not end within $limit s"
        sleep 0.2
    done
    game_status=0
    wait "$game_pid" 2>/dev/null || game_status=$?
    game_pid=""
}

check_tag() {
    local file=$1 want=$2
    [ -s "$work/play/$file" ] || fail "$file was not written"
    local head
    head=$(od -An -tx1 -N4 "$work/play/$file" | tr -d ' \n')
    [ "$head" = "$want" ] || fail "$file starts with $head, not $want"
}

save_stamps() { (cd "$work/play" && ls -l --full-time -- *.SAV); }

#-----------------------------------------------------------------------------
# First start: panel, play, focus loss, full screen, SIGTERM
#-----------------------------------------------------------------------------

start_game untick
ids=$(grep -ao 'set_app_id("[^"]*")' "$work/weston.log" | sort -u | sed -E 's/set_app_id\("(.*)"\)/\1/' | tr '\n' ' ')
log "app ids weston was given: $ids"
[ "$ids" = "$app_id " ] || fail "the game's windows have the app ids '$ids', not $app_id"
if xwininfo -root -tree | grep -q '"Fizzant'; then fail "the game opened a window on the X server"; fi
grep -q "wayland has no window surface" "$work/game.log" || fail "the game did not say it shows its picture through a renderer on Wayland"

expect_board "the window"
window_x=$((board_x - 35)) window_y=$((board_y - 40))
log "window client area at ($window_x, $window_y)"

# The pointer plays over the board: the field moves.
for i in $(seq 0 11); do
    xdotool mousemove $((window_x + 100 + (i * 37) % 600)) $((window_y + 300 + (i * 53) % 350))
    [ $((i % 3)) != 0 ] || xdotool click 1
    sleep 0.25
done
xdotool mousemove $((window_x + 400)) $((window_y + 500))
[ "$(board_compare)" = changed ] || fail "the board does not move in play"
log "the game plays"

# Another program takes the focus: the game holds still.
weston-flower >"$work/other.log" 2>&1 &
other_pid=$!
held=""
for _ in $(seq 1 10); do
    if [ "$(board_compare)" = same ]; then held=1; break; fi
done
[ -n "$held" ] || fail "the board kept changing after the focus went to another window"
log "losing the focus pauses the game"
stop_pid "$other_pid"
other_pid=""
# A click on the board gives the focus back and plays on.
sleep 1
xdotool mousemove $((window_x + 400)) $((window_y + 500)) click 1
sleep 1
# F4: full screen at the desktop's size, then the window again where it was.
window_board_x=$board_x window_board_y=$board_y
xdotool key F4
expect_board "full screen at the desktop size" $((128 + 35)) $((128 + 40))
cp "$work/frame.png" "$work/wayland-full-screen.png"
xdotool key F4
expect_board "the window after full screen" "$window_board_x" "$window_board_y"
cp "$work/frame.png" "$work/wayland-window.png"

kill -TERM "$game_pid"
wait_exit 60
[ "$game_status" = 0 ] || fail "SIGTERM ended the game with status $game_status"
check_tag PREFS.SAV 0b430e01
check_tag GAME.SAV 30670e01
check_tag RULES.SAV 525fdf01
state=$(od -An -td4 -j4 -N4 "$work/play/GAME.SAV" | tr -d ' ')
[ "$state" = 1 ] || fail "GAME.SAV holds state $state, not Playing"
if grep -q "fizzant: no window surface\|fizzant: no renderer" "$work/game.log"; then fail "the game could not show its picture"; fi
log "SIGTERM closes the game and writes its files"

#-----------------------------------------------------------------------------
# Second start: the compositor goes away
#-----------------------------------------------------------------------------

start_game
expect_board "the window on the second start"
save_stamps >"$work/stamps.before"
sleep 1
kill -KILL "$wm_pid"
{ wait "$wm_pid"; } 2>/dev/null || true
wm_pid=""
wait_exit 60
[ "$game_status" = 1 ] || fail "the game ended with status $game_status, not 1, when the compositor went away"
grep -q "display connection was lost" "$work/game.log" || fail "the game did not say the display was lost"
save_stamps >"$work/stamps.after"
! cmp -s "$work/stamps.before" "$work/stamps.after" || fail "the save files were not written when the display was lost"
check_tag GAME.SAV 30670e01
log "a compositor that goes away: the files are written, status 1"

log "passed"
