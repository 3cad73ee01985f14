#!/usr/bin/env bash
# End-to-end test of the game under a virtual X display with a window manager.
#
# Usage: run_e2e.sh path/to/fizzant [path/to/fizzant-tool]
#
# With the tool, the games recorded in replays/ must play back headless to
# the end they were recorded with: the first run's new game, and the second
# run's game continued from GAME.SAV.
#
# FIZZANT_PRESENT (surface or renderer) picks how the game shows its picture;
# every check of the picture holds on both ways, and the surface way must
# never load OpenGL, the renderer way must use it.
#
# In a fresh folder: the control panel turns full screen off (the display
# offers neither 800 x 600 nor 1024 x 768), so the game starts in its window,
# whose client area must show the board at the layout's place; the pointer pushes and clicks over the board; P holds the game, F
# changes the backdrop, H, S, B and Space do their part; F4 enters full
# screen at the desktop's size and leaves it; SIGTERM closes the game, which must write PREFS.SAV,
# GAME.SAV and RULES.SAV with their tags. A second start must continue the
# same game, and the window manager's close must save again; a third start
# ends with Esc and the control panel's Quit, which closes the game through
# the same path. Every start passes the control panel first: its client area
# must be 600 x 400 and show its picture, and its Play button starts the game.
# Every one of these endings has status 0. A fourth start is joined by a
# second game in the same folder, which must say so in its box, end with a
# non-zero status and write nothing, also when its box is ended by SIGTERM
# instead of its OK, while the first quits at its control
# panel with status 0; a fifth ends by SIGHUP (the terminal closing), which
# must save the game as SIGTERM does; in a sixth the X server goes away, and
# the game must write its files and end with status 1.
#
# The board is found by its frame: the dark line (32, 32, 64) one pixel above
# and left of the board rectangle. For a 1024 x 768 picture the board starts
# at (36, 41), so the line is row 40 and column 35 of the client area; on the
# 1280 x 1024 desktop the picture is centred 1:1 and the board starts at (164, 169).
#
# Every wait polls with a generous limit, so a loaded machine only makes it
# slower. Every process started here is stopped by its PID on exit.
set -Eeuo pipefail
trap 'echo "e2e: FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

game=$(realpath "$1")
tool=${2:+$(realpath "$2")}
work=$(mktemp -d "${TMPDIR:-/tmp}/fizzant-e2e.XXXXXX")
tag=e2e
# shellcheck source=x_session.sh
. "$(dirname "$0")/x_session.sh"

#-----------------------------------------------------------------------------
# Display and window manager
#-----------------------------------------------------------------------------

# Xvfb picks a free display number itself and tells it through a descriptor.
start_display 1280x1024

#-----------------------------------------------------------------------------
# Helpers
#-----------------------------------------------------------------------------

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
mkdir -p "$work/play"

# The first window with this title. A search can fail outright when another
# window vanishes while it looks (BadWindow), so it is tried again.
find_window() {
    local found=""
    for _ in $(seq 1 40); do
        found=$(xdotool search --name "$1" 2>/dev/null | head -n1) || found=""
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.25
    done
    return 1
}

# The control panel of a start: its size, its picture, then Play.
pass_panel() {
    wait_for 90 "the control panel" sh -c "xdotool search --name '$panel_title' 2>/dev/null | grep -q ."
    local panel size
    panel=$(panel_window)
    size=$(xwininfo -id "$panel" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$size" = 600x400 ] || fail "the control panel's client area is $size, not 600 x 400"
    xprop -id "$panel" WM_CLASS | grep -qF '"org.fizzant.Fizzant", "org.fizzant.Fizzant"' ||
        fail "the control panel's class is not the desktop id: $(xprop -id "$panel" WM_CLASS)"
    # The picture shows: its pale frames are far from black.
    local bright=0
    for _ in $(seq 1 20); do
        import -window "$panel" "$work/panel.png" 2>/dev/null || true
        bright=$(convert "$work/panel.png" -colorspace Gray -format "%[fx:int(mean*100)]" info: 2>/dev/null || echo 0)
        [ "$bright" -ge 30 ] && break
        sleep 0.5
    done
    [ "$bright" -ge 30 ] || fail "the control panel shows no picture (brightness $bright)"
    cp "$work/panel.png" "$work/e2e-panel.png"
    click_panel Play 82 360
}

start_game() {
    (cd "$work/play" && exec "$game") >>"$work/game.log" 2>&1 &
    game_pid=$!
    pass_panel
    wait_for 90 "the game window" sh -c 'xdotool search --name "^Fizzant V2.5$" 2>/dev/null | grep -q .'
    win=$(find_window "^Fizzant V2.5$") || fail "the game window vanished"
}

# The client area's corner and size of the main window: "x y w h".
client_geometry() {
    xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

shot() { xwd -root -silent >"$work/s.xwd" && convert "$work/s.xwd" "$work/$1.png"; }

# Counts the frame-dark pixels of a crop of a screenshot.
dark_pixels() {
    local png=$1 geometry=$2
    convert "$work/$png.png" -crop "$geometry" +repage -depth 8 txt:- | grep -ci "#202040" || true
}

# The board frame's dark line: 300 pixels of its top row from (x, y) right,
# and 300 of its left column from there down (a few pixels in from the corner).
frame_at() {
    local png=$1 x=$2 y=$3
    local top left
    top=$(dark_pixels "$png" "300x1+$((x + 5))+$y")
    left=$(dark_pixels "$png" "1x300+$x+$((y + 5))")
    [ "$top" -ge 290 ] && [ "$left" -ge 290 ]
}

# Retries the frame check on fresh screenshots while the picture settles.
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
    local now
    now=$(client_geometry 2>/dev/null) || now="gone"
    fail "no board frame at ($x, $y) for $what (the window's client area is now at x y w h: $now)"
}

press() {
    xdotool key --clearmodifiers "$1"
    sleep "${2:-0.5}"
}

focus_game() {
    local target=${1:-$win}
    timeout 10 xdotool windowactivate --sync "$target" >/dev/null 2>&1 || xdotool windowfocus "$target" || true
    sleep 0.3
}

# Identical crops of two screenshots taken a moment apart: the game is held.
board_still() {
    local x=$1 y=$2
    shot still1
    sleep 1.5
    shot still2
    local diff
    diff=$(compare -metric AE -crop "700x600+$((x + 40))+$((y + 40))" "$work/still1.png" "$work/still2.png" null: 2>&1 || true)
    [ "${diff%% *}" = "0" ]
}

check_tag() {
    local file=$1 tag=$2 end=$3
    [ -s "$work/play/$file" ] || fail "$file was not written"
    local head tail
    head=$(od -An -tx1 -N4 "$work/play/$file" | tr -d ' \n')
    tail=$(tail -c4 "$work/play/$file" | od -An -tx1 | tr -d ' \n')
    [ "$head" = "$tag" ] || fail "$file starts with $head, not $tag"
    [ -z "$end" ] || [ "$tail" = "$end" ] || fail "$file ends with $tail, not $end"
    log "$file: tag $head, end $tail"
}

# The packed board of GAME.SAV: "column row content" for every cell holding a bubble.
board_cells() {
    # The board follows 85 bytes of counters; 1200 cells of 48 bytes, column
    # by column, 30 cells each; the content is the eleventh int32 of a cell.
    od -An -v -td4 -j85 -N57600 "$1" | tr -s ' ' '\n' | grep -v '^$' |
        awk '{ i = NR - 1; if (i % 12 == 10 && $1 >= 0) { c = int(i / 12); print int(c / 30), c % 30, $1 } }'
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

# The status of the game that ended last.
expect_status() {
    [ "$game_status" = "$1" ] || fail "the game ended with status $game_status, not $1 ($2)"
}

# A listing of the save files to the nanosecond, to tell whether anything wrote them.
save_stamps() { (cd "$work/play" && ls -l --full-time -- *.SAV*); }

#-----------------------------------------------------------------------------
# First run: window, play, keys, full screen, close by SIGTERM
#-----------------------------------------------------------------------------

# The game's own mode switch, as on a display that offers neither mode the
# full screen without a mode change would be chosen (run_options_e2e.sh
# plays that one).
printf '{"full_screen": "mode change"}\n' >"$work/play/settings.json"
start_game
log "game window $win"
# The window's class is the desktop id, so docks group it with its launcher.
wm_class=$(xprop -id "$win" WM_CLASS)
log "$wm_class"
[ "$wm_class" = 'WM_CLASS(STRING) = "org.fizzant.Fizzant", "org.fizzant.Fizzant"' ] ||
    fail "the game window's class is not the desktop id: $wm_class"

# OpenGL comes only with a renderer: the panel and the game were both shown by now.
gl_loaded() { grep -qE 'libGLX|libGL\.so|libLLVM' "/proc/$game_pid/maps"; }
case "${FIZZANT_PRESENT:-}" in
surface) ! gl_loaded || fail "OpenGL is loaded on the surface path" ;;
renderer) gl_loaded || fail "no OpenGL on the renderer path" ;;
esac
[ -z "${FIZZANT_PRESENT:-}" ] || log "presenting through the $FIZZANT_PRESENT"

# The display offers neither 800 x 600 nor 1024 x 768, so the control panel
# turned full screen off: the game plays in its window.
wait_for 60 "the window at 1024 x 768" sh -c "xwininfo -id $win | grep -q 'Width: 1024' && xwininfo -id $win | grep -q 'Height: 768'"
read -r cx cy cw ch <<<"$(client_geometry)"
log "window client area at ($cx, $cy), $cw x $ch"
[ "$cw" = 1024 ] && [ "$ch" = 768 ] || fail "the window's client area is $cw x $ch, not 1024 x 768"
expect_frame "the window" $((cx + 35)) $((cy + 40))
focus_game

# Push and click over the board for a few seconds.
for i in $(seq 0 15); do
    xdotool mousemove $((cx + 100 + (i * 37) % 600)) $((cy + 300 + (i * 53) % 350))
    if [ $((i % 3)) = 0 ]; then xdotool click 1; fi
    sleep 0.25
done
xdotool mousedown 1; sleep 0.8; xdotool mouseup 1
xdotool mousemove $((cx + 400)) $((cy + 500))
alive

# P holds the game: the board does not change at all (a loaded machine may
# take a while to act on the key).
press p 1
held=""
for _ in $(seq 1 6); do
    if board_still "$cx" "$cy"; then held=1; break; fi
done
[ -n "$held" ] || fail "the board kept changing while paused"
log "P holds the game"
press p

# F changes the backdrop beside the board.
shot before_f
press f 1
changed=0
for _ in $(seq 1 10); do
    shot after_f
    changed=$(compare -metric AE -crop "28x28+$((cx + 2))+$((cy + 2))" "$work/before_f.png" "$work/after_f.png" null: 2>&1 || true)
    changed=${changed%% *}
    [ "$changed" = "0" ] || break
    sleep 1
done
[ "$changed" != "0" ] || fail "F did not change the backdrop"
log "F changes the backdrop"

for k in h h s s b space; do press "$k" 0.4; done
alive
expect_frame "the window after the keys" $((cx + 35)) $((cy + 40))
shot window
cp "$work/window.png" "$work/e2e-window.png"

# F4 enters full screen at the desktop size and leaves it: the picture 1:1
# in the middle of the desktop (no whole factor above 1 fits).
press F4 1.5
expect_frame "full screen at the desktop size" $((128 + 35)) $((128 + 40))
press F4 1.5
read -r cx cy cw ch <<<"$(client_geometry)"
[ "$cw" = 1024 ] && [ "$ch" = 768 ] || fail "after full screen the client area is $cw x $ch"
expect_frame "the window after full screen" $((cx + 35)) $((cy + 40))

kill -TERM "$game_pid"
wait_exit 60
expect_status 0 "SIGTERM"
check_tag PREFS.SAV 0b430e01 0a430e01
check_tag GAME.SAV 30670e01 2f670e01
check_tag RULES.SAV 525fdf01 515fdf01
# The stored window corner lies on the desktop.
read -r left top <<<"$(od -An -td4 -j4 -N8 "$work/play/PREFS.SAV")"
[ "$left" -ge 0 ] && [ "$left" -lt 1280 ] && [ "$top" -ge 0 ] && [ "$top" -lt 1024 ] ||
    fail "PREFS.SAV keeps the window at ($left, $top)"
# F4 left the full-screen preference as the control panel set it: off, on a
# display without either mode.
flags=$(od -An -td4 -j20 -N4 "$work/play/PREFS.SAV" | tr -d ' ')
[ $((flags & 1)) = 0 ] || fail "PREFS.SAV took full screen from F4 (flags $flags)"
state=$(od -An -td4 -j4 -N4 "$work/play/GAME.SAV" | tr -d ' ')
[ "$state" = 1 ] || fail "GAME.SAV holds state $state, not Playing"
board_cells "$work/play/GAME.SAV" >"$work/board1"
cp "$work/play/GAME.SAV" "$work/GAME1.SAV"

# The game played, recorded with the real pointer, clock and music, plays back.
check_replay() {
    local file=$work/play/replays/$1 start=$2
    [ -f "$file" ] || fail "no replay $1: $(ls "$work/play/replays" 2>&1 | tr '\n' ' ')"
    [ -n "$tool" ] || return 0
    "$tool" replay "$file" >"$work/replay.json" || fail "the replay $1 does not play back: $(cat "$work/replay.json")"
    grep -q "\"start\": \"$start\"" "$work/replay.json" || fail "the replay $1 does not start from a $start"
    log "the replay $1 plays back to its recorded end ($(grep -o '"steps": [0-9]*' "$work/replay.json"))"
}
check_replay game-000001.fzr "new game"

#-----------------------------------------------------------------------------
# Second run: the game continues; close through the window manager
#-----------------------------------------------------------------------------

start_game
wait_for 60 "the window at 1024 x 768" sh -c "xwininfo -id $win | grep -q 'Width: 1024' && xwininfo -id $win | grep -q 'Height: 768'"
focus_game
read -r cx cy cw ch <<<"$(client_geometry)"
expect_frame "the window on the second start" $((cx + 35)) $((cy + 40))
# The window manager's close (openbox closes the active window on Alt+F4).
xdotool key alt+F4
wait_exit 60
expect_status 0 "the window manager's close"
check_tag GAME.SAV 30670e01 2f670e01
board_cells "$work/play/GAME.SAV" >"$work/board2"
check_replay game-000002.fzr "saved game"

# A continued game keeps its packed board apart from what docked or popped
# in the seconds played; a new game would lay out a fresh random one.
same=$(comm -12 <(sort "$work/board1") <(sort "$work/board2") | wc -l)
total=$(sort -u "$work/board1" "$work/board2" | awk '{print $1, $2}' | sort -u | wc -l)
log "packed cells kept: $same of $total"
[ "$total" -gt 0 ] && [ $((same * 100)) -ge $((total * 75)) ] || fail "the second start did not continue the game"

#-----------------------------------------------------------------------------
# Third run: Esc from full screen opens the control panel; Quit closes the game
#-----------------------------------------------------------------------------

cp "$work/play/GAME.SAV" "$work/GAME2.SAV"
start_game
wait_for 60 "the window at 1024 x 768" sh -c "xwininfo -id $win | grep -q 'Width: 1024' && xwininfo -id $win | grep -q 'Height: 768'"
read -r cx cy cw ch <<<"$(client_geometry)"
focus_game
press F4 1.5
expect_frame "full screen on the third start" $((128 + 35)) $((128 + 40))
# The window manager is held while Esc leaves full screen, as a busy desktop
# may be: the full-screen window's frame stays over the game's window while
# the game paints it and opens the control panel, and goes only then. The
# window so uncovered must show its picture again, with the panel open.
kill -STOP "$wm_pid"
press Escape 0
wait_for 60 "the control panel after Esc" sh -c "xdotool search --name '$panel_title' 2>/dev/null | grep -q ."
kill -CONT "$wm_pid"
# Behind the panel the window shows the whole picture at its own place, not at full screen's offset.
expect_frame "the window behind the control panel after Esc" $((cx + 35)) $((cy + 40))
click_panel Quit 524 360
wait_exit 60
expect_status 0 "Esc and Quit"
check_tag PREFS.SAV 0b430e01 0a430e01
check_tag GAME.SAV 30670e01 2f670e01
! cmp -s "$work/GAME2.SAV" "$work/play/GAME.SAV" || fail "Esc and Quit did not write the game again"
log "Esc and Quit close the game and save it"

#-----------------------------------------------------------------------------
# Fourth run: a second game in the same folder; Quit at the first panel
#-----------------------------------------------------------------------------

(cd "$work/play" && exec "$game") >>"$work/game.log" 2>&1 &
game_pid=$!
wait_for 90 "the control panel" sh -c "xdotool search --name '$panel_title' 2>/dev/null | grep -q ."
save_stamps >"$work/stamps.before"
# The box ends with its OK (Return) or with a signal, as a second game that
# nobody answers must end when the session does.
for ending in Return TERM; do
    (cd "$work/play" && exec "$game") >"$work/second.log" 2>&1 &
    second_pid=$!
    # Its box takes the focus.
    box=""
    for _ in $(seq 1 240); do
        active=$(xdotool getactivewindow 2>/dev/null) || active=""
        case "$(xdotool getwindowname "$active" 2>/dev/null)" in "Alas, I cannot run..."*) box=$active; break ;; esac
        kill -0 "$second_pid" 2>/dev/null || break
        sleep 0.25
    done
    [ -n "$box" ] || { kill -KILL "$second_pid" 2>/dev/null || true; fail "the second game showed no message box"; }
    case $ending in
    Return) xdotool key --window "$box" Return ;;
    *) kill -"$ending" "$second_pid" ;;
    esac
    second_status=0
    for _ in $(seq 1 100); do kill -0 "$second_pid" 2>/dev/null || break; sleep 0.2; done
    kill -0 "$second_pid" 2>/dev/null && { kill -KILL "$second_pid"; fail "the second game did not end after its box ($ending)"; }
    wait "$second_pid" || second_status=$?
    [ "$second_status" != 0 ] || fail "the second game ended with status 0 ($ending)"
    grep -q "already running in this folder" "$work/second.log" || fail "the second game did not say why: $(cat "$work/second.log")"
    save_stamps >"$work/stamps.after"
    cmp -s "$work/stamps.before" "$work/stamps.after" || fail "the second game wrote save files ($ending)"
done
log "a second game in the folder says so and writes nothing"
click_panel Quit 524 360
wait_exit 60
expect_status 0 "Quit at the first control panel"
log "Quit at the first control panel ends with status 0"

#-----------------------------------------------------------------------------
# Fifth run: the terminal closes (SIGHUP); the game is saved as by Quit
#-----------------------------------------------------------------------------

cp "$work/play/GAME.SAV" "$work/GAME4.SAV"
start_game
focus_game
sleep 2
kill -HUP "$game_pid"
wait_exit 60
expect_status 0 "SIGHUP"
check_tag GAME.SAV 30670e01 2f670e01
! cmp -s "$work/GAME4.SAV" "$work/play/GAME.SAV" || fail "SIGHUP did not write the game"
log "SIGHUP closes the game and saves it"

#-----------------------------------------------------------------------------
# Sixth run: the X server goes away; the files are written, status 1
#-----------------------------------------------------------------------------

start_game
focus_game
sleep 2
save_stamps >"$work/stamps.before"
sleep 1
stop_pid "$wm_pid"
wm_pid=""
kill -KILL "$xvfb_pid"
{ wait "$xvfb_pid"; } 2>/dev/null || true
xvfb_pid=""
wait_exit 60
expect_status 1 "the X server going away"
grep -q "display connection was lost" "$work/game.log" || fail "the game did not say the display was lost"
save_stamps >"$work/stamps.after"
! cmp -s "$work/stamps.before" "$work/stamps.after" || fail "the save files were not written when the display was lost"
check_tag GAME.SAV 30670e01 2f670e01
log "an X server that goes away: the files are written, status 1"

log "passed"
