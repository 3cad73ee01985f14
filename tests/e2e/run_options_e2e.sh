#!/usr/bin/env bash
# End-to-end test of the Options dialog and what it sets, on a 3840 x 2160
# virtual screen with a window manager.
#
# Usage: run_options_e2e.sh path/to/fizzant path/to/fizzant-tool
#
# The display offers only its own 3840 x 2160 mode, so full screen keeps the
# desktop and scales the 1024 x 768 picture by 2 to 2048 x 1536 at (896, 312):
# the board frame's dark line (column 35, row 40 of the picture) lies at
# (966, 392), two pixels thick. The dialogs come up twice their size with it:
# their points below are given in their own pixels and clicked at twice
# those. The runs, in one fresh folder:
#   1. Play: the game is full screen, the frame where the scaled layout puts
#      it. Another window takes the focus: the pause picture shows and the
#      board holds, also when the focus comes back. Esc, the panel's Special
#      Options opens the Options dialog: colour marks on, OK, Play: the board
#      is still held and its packed bubbles changed (the marks came at once).
#      A click on the board plays on. SIGTERM writes settings.json.
#   2. The game is continued and loses the focus, and is ended eight seconds
#      after the pause picture shows: the game it recorded holds no more play
#      than the time from the control panel to the pause picture. (How much
#      it played before the focus went depends on how busy the machine is; a
#      game that went on under the pause picture would hold the eight seconds
#      too.)
#   3. The same with the focus kept: GAME.SAV's count of arrived bubbles grows.
# settings.json keeps the options between runs.
set -Eeuo pipefail
trap 'echo "options-e2e: FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

game=$(realpath "$1")
tool=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/fizzant-options-e2e.XXXXXX")
tag=options-e2e
# shellcheck source=x_session.sh
. "$(dirname "$0")/x_session.sh"

start_display 3840x2160

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
mkdir -p "$work/play"

options_title="^Fizzant - Options$"

window_named() { xdotool search --name "$1" 2>/dev/null | head -n1 || true; }

# The dialogs' size factor on this desktop.
dialog_scale=2

# Clicks a point of a dialog's client area (in its own pixels) until the
# window goes away (or, with a title, until that window is there).
click_until() {
    local title=$1 x=$(($2 * dialog_scale)) y=$(($3 * dialog_scale)) until_title=${4:-}
    local deadline=$((SECONDS + 60)) w
    while :; do
        w=$(window_named "$title")
        if [ -n "$until_title" ]; then
            [ -z "$(window_named "$until_title")" ] || return 0
        else
            [ -n "$w" ] || return 0
        fi
        [ $SECONDS -lt $deadline ] || fail "no answer to a click at ($x, $y) of '$title'"
        alive
        [ -n "$w" ] || { sleep 0.5; continue; }
        xdotool mousemove --window "$w" "$x" "$y" 2>/dev/null || continue
        sleep 0.3
        xdotool click 1 || true
        sleep 1
    done
}

shot() { xwd -root -silent >"$work/s.xwd" && convert "$work/s.xwd" "$work/$1.png"; }

dark_pixels() {
    convert "$work/$1.png" -crop "$2" +repage -depth 8 txt:- | grep -ci "#202040" || true
}

# The board frame's line, two pixels thick at twice the size.
frame_at() {
    local png=$1 x=$2 y=$3
    [ "$(dark_pixels "$png" "600x2+$((x + 10))+$y")" -ge 1160 ] &&
        [ "$(dark_pixels "$png" "2x600+$x+$((y + 10))")" -ge 1160 ]
}

expect_frame() {
    local what=$1 x=$2 y=$3
    for _ in $(seq 1 40); do
        alive
        shot frame
        if frame_at frame "$x" "$y"; then
            log "board frame in place: $what ($x, $y)"
            return 0
        fi
        sleep 0.5
    done
    cp "$work/frame.png" "$work/failed-frame.png"
    fail "no board frame at ($x, $y) for $what"
}

# The pause picture: the red of "Game Paused" in the middle of the board.
pause_red() {
    convert "$work/$1.png" -crop 600x120+1468+1020 +repage \
        -fx "(r > 0.6 && g < 0.35 && b < 0.35) ? 1 : 0" -format "%[fx:int(mean * w * h)]" info:
}
expect_paused() {
    local what=$1 red=0
    for _ in $(seq 1 30); do
        shot paused
        red=$(pause_red paused)
        [ "$red" -ge 1500 ] && { log "paused: $what ($red red pixels)"; return 0; }
        sleep 0.5
    done
    cp "$work/paused.png" "$work/failed-paused.png"
    fail "no pause picture: $what ($red red pixels)"
}

# The packed rows at the top of the board, in window pixels.
packed_crop="1560x200+980+400"

arrivals() { "$tool" inspect "$work/play/GAME.SAV" | sed -n 's/.*"arrivals": *\([0-9-]*\).*/\1/p' | head -n1; }

# Seconds since the epoch, to the millisecond.
now() { date +%s.%3N; }

# The seconds of play a recorded game holds.
played() { "$tool" replay "$1" | sed -n 's/.*"length": *\([0-9.]*\).*/\1/p' | head -n1; }

start_game() {
    (cd "$work/play" && exec "$game") >>"$work/game.log" 2>&1 &
    game_pid=$!
    wait_for 90 "the control panel" sh -c "xdotool search --name '$panel_title' 2>/dev/null | grep -q ."
}

# Special Options, the colour marks box, OK.
switch_marks() {
    click_until "$panel_title" 299 194 "$options_title"
    local options size
    options=$(window_named "$options_title")
    size=$(xwininfo -id "$options" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$size" = "$((440 * dialog_scale))x$((554 * dialog_scale))" ] ||
        fail "the Options dialog is $size, not 440 x 554 times $dialog_scale"
    import -window "$options" "$work/options-$1.png" 2>/dev/null || true
    xdotool mousemove --window "$options" $((53 * dialog_scale)) $((69 * dialog_scale))
    sleep 0.3
    xdotool click 1
    sleep 0.8
    click_until "$options_title" 220 526
    log "Options: colour marks $1"
}

# The game's window that covers the whole desktop.
full_window() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q "Width: 3840" && { echo "$w"; return 0; }
    done
    return 1
}

play() {
    click_until "$panel_title" 82 360
    wait_for 60 "full screen" full_window
    expect_frame "full screen on the 4K desktop" 966 392
}

focus_elsewhere() {
    if [ -z "$other_pid" ] || ! kill -0 "$other_pid" 2>/dev/null; then
        xmessage -geometry 300x80+20+20 -name other "another window" >/dev/null 2>&1 &
        other_pid=$!
        wait_for 30 "another window" sh -c 'xdotool search --name "^other$" 2>/dev/null | grep -q .'
    fi
    xdotool windowactivate --sync "$(window_named '^other$')" >/dev/null 2>&1 || true
    sleep 1
}

focus_game() {
    xdotool windowactivate --sync "$(full_window)" >/dev/null 2>&1 || true
    sleep 1
}

#-----------------------------------------------------------------------------
# 1. Options, full screen on the 4K desktop, the pause on focus loss, marks
#-----------------------------------------------------------------------------

start_game
play
shot full4k
cp "$work/full4k.png" "$work/e2e-options-4k.png"
for i in $(seq 0 8); do
    xdotool mousemove $((1000 + (i * 211) % 1500)) $((1200 + (i * 97) % 500))
    sleep 0.3
done

focus_elsewhere
expect_paused "another window has the focus"
shot held1
sleep 1.5
shot held2
[ "$(compare -metric AE -crop 1500x1300+980+400 "$work/held1.png" "$work/held2.png" null: 2>&1 || true)" = "0" ] ||
    fail "the board changed while paused"
convert "$work/held2.png" -crop "$packed_crop" +repage "$work/plain.png"

focus_game
sleep 1
expect_paused "the focus came back: still paused"

xdotool key Escape
wait_for 60 "the control panel after Esc" sh -c "xdotool search --name '$panel_title' 2>/dev/null | grep -q ."
switch_marks on
[ ! -e "$work/play/settings.json" ] || fail "settings.json was written while the game ran"
play
expect_paused "back from the panel"
shot marked
cp "$work/marked.png" "$work/e2e-options-4k-marks.png"
convert "$work/marked.png" -crop "$packed_crop" +repage "$work/marked.png"
changed=$(compare -metric AE "$work/plain.png" "$work/marked.png" null: 2>&1 || true)
[ "${changed%% *}" -ge 5000 ] || fail "the packed bubbles did not take their marks ($changed pixels changed)"
log "the marks came at once ($changed pixels)"

# A click on the board plays on.
xdotool mousemove 1900 1500
xdotool click 1
resumed=""
for _ in $(seq 1 30); do
    sleep 0.5
    shot resumed
    [ "$(pause_red resumed)" -lt 200 ] && { resumed=1; break; }
done
[ -n "$resumed" ] || fail "a click did not end the pause"
log "a click plays on"

kill -TERM "$game_pid"
wait $game_pid 2>/dev/null || true
game_pid=""
grep -q '"colour_marks": true' "$work/play/settings.json" || fail "settings.json lacks the marks"
grep -q '"pause_on_focus_loss": true' "$work/play/settings.json" || fail "settings.json lacks the pause"
a1=$(arrivals)
log "settings.json written; arrivals $a1"

#-----------------------------------------------------------------------------
# 2. and 3.: the arrival count held while the focus is elsewhere
#-----------------------------------------------------------------------------

ls "$work/play/replays" >"$work/replays.before"
start_game
# No step runs before Play is clicked on the control panel.
t0=$(now)
play
focus_elsewhere
expect_paused "continued, then another window took the focus"
t1=$(now)
sleep 8
kill -TERM "$game_pid"
wait $game_pid 2>/dev/null || true
game_pid=""
a2=$(arrivals)
log "arrivals after eight seconds without the focus: $a2 (from $a1)"
replay=$(ls "$work/play/replays" | comm -13 "$work/replays.before" - | head -n1)
[ -n "$replay" ] || fail "the continued game left no replay"
length=$(played "$work/play/replays/$replay")
# Each step is at most 100 ms long, the first one too.
limit=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a + 0.1 }')
log "the continued game played $length s, of at most $limit s before the pause showed"
awk -v l="$length" -v m="$limit" 'BEGIN { exit !(l != "" && l + 0 <= m + 0) }' ||
    fail "the game played on under the pause: $length s of play, $limit s before the pause showed"

start_game
play
focus_game
for i in $(seq 0 20); do
    xdotool mousemove $((1000 + (i * 211) % 1500)) $((1200 + (i * 97) % 500))
    sleep 0.4
done
kill -TERM "$game_pid"
wait $game_pid 2>/dev/null || true
game_pid=""
a3=$(arrivals)
log "arrivals after eight seconds with the focus: $a3"
[ $((a3 - a2)) -ge 2 ] || fail "bubbles did not arrive while playing ($a2 -> $a3)"

log "passed"
