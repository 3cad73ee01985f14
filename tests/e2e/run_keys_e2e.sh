#!/usr/bin/env bash
# End-to-end test of the keyboard controls in a live window under a virtual
# X display with a window manager.
#
# Usage: run_keys_e2e.sh path/to/fizzant path/to/fizzant-tool
#
# The fan is found on screenshots by its hub, whose pale greys nothing else
# on the board has: held, the right arrow moves it right, then the left
# arrow back left, and D (the second set of steering keys) right again, the
# mouse left alone all the while. Boost (X) and slow motion (Z) spend their
# energies, which the game writes to GAME.SAV when it is ended (SIGTERM).
# Both refill at the same rate, so from one save to the next, in the game
# continued, the energy of the control held falls further than the other's.
#
# Nothing here is timed: every check is retried on fresh screenshots, with
# the keys held again, until it holds or a generous deadline passes, so a
# loaded machine only makes it slower. Every process started here is
# stopped by its PID on exit.
set -Eeuo pipefail
trap 'echo "e2e-keys: FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

game=$(realpath "$1")
tool=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/fizzant-e2e-keys.XXXXXX")
tag=e2e-keys
# shellcheck source=x_session.sh
. "$(dirname "$0")/x_session.sh"

start_display 1280x1024
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
mkdir -p "$work/play"
# The game in its window, as on a display that offers neither of its modes.
printf '{"full_screen": "mode change"}\n' >"$work/play/settings.json"

game_title="^Fizzant V2.5$"

start_game() {
    (cd "$work/play" && exec "$game") >>"$work/game.log" 2>&1 &
    game_pid=$!
    wait_for 90 "the control panel" sh -c "xdotool search --name '$panel_title' 2>/dev/null | grep -q ."
    click_panel Play 82 360
    wait_for 90 "the game window" sh -c "xdotool search --name '$game_title' 2>/dev/null | grep -q ."
    win=$(xdotool search --name "$game_title" 2>/dev/null | head -n1)
    wait_for 60 "the window at 1024 x 768" sh -c "xwininfo -id $win | grep -q 'Width: 1024'"
    read -r cx cy <<<"$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')"
    timeout 10 xdotool windowactivate --sync "$win" >/dev/null 2>&1 || xdotool windowfocus "$win" || true
    # The pointer comes to rest over the board, where the fan starts; it is not moved again.
    xdotool mousemove $((cx + 290)) $((cy + 400))
    sleep 0.5
    xdotool mousemove $((cx + 300)) $((cy + 400))
    sleep 0.5
}

# The fan's hub on a screenshot of the game's client area: "x y" of the
# middle of its pixels, or nothing when it does not show.
hub() {
    xwd -root -silent >"$work/s.xwd" 2>/dev/null || return 0
    convert "$work/s.xwd" -crop "1024x768+$cx+$cy" +repage -depth 8 txt:- 2>/dev/null |
        { grep -iE '#(C6CAD4|B8BDC9|E0E2E8|ACB1C0|BFC3CE|D1D5DD)' || true; } |
        awk -F'[,: ]+' '{ x += $1; y += $2; n++ } END { if (n >= 4) printf "%d %d\n", x / n, y / n }'
}

# Holds `key` for a moment and says how far the hub moved across: "dx".
hold_and_measure() {
    local key=$1 before after
    before=$(hub)
    # Short: at full speed the fan crosses the board in two seconds.
    xdotool keydown "$key"
    sleep 0.3
    xdotool keyup "$key"
    sleep 0.3
    after=$(hub)
    [ -n "$before" ] && [ -n "$after" ] || { echo "none"; return 0; }
    echo $((${after%% *} - ${before%% *}))
}

# Holds `key` until the hub has moved at least 20 pixels the way `sign`
# (+ or -) says.
expect_moves() {
    local key=$1 sign=$2 what=$3 dx
    local deadline=$((SECONDS + 120))
    while :; do
        alive
        dx=$(hold_and_measure "$key")
        if [ "$dx" != none ] && { { [ "$sign" = + ] && [ "$dx" -ge 20 ]; } || { [ "$sign" = - ] && [ "$dx" -le -20 ]; }; }; then
            log "$what moves the fan ($dx pixels across)"
            return 0
        fi
        [ $SECONDS -lt $deadline ] || fail "$what did not move the fan (last: $dx)"
    done
}

energy() { "$tool" inspect "$work/play/GAME.SAV" | sed -n "s/.*\"$1\": *\([0-9.e+-]*\).*/\1/p" | head -n1; }

# Ends the game with SIGTERM, which saves it, while `key` (if any) is held.
end_holding() {
    local key=${1:-}
    [ -z "$key" ] || xdotool keydown "$key"
    sleep 6
    stop_pid "$game_pid"
    game_pid=""
    [ -z "$key" ] || xdotool keyup "$key"
    [ -s "$work/play/GAME.SAV" ] || fail "GAME.SAV was not written"
    push=$(energy pushEnergy)
    slow=$(energy slowEnergy)
    log "saved${key:+ with $key held}: boost energy $push, slow-motion energy $slow"
}

# The energy of the control held fell by more than the other's since the
# last save: "held other" are the two changes.
expect_spent() {
    local what=$1 held=$2 other=$3
    awk -v h="$held" -v o="$other" 'BEGIN { exit !(h + 0.01 < o) }' ||
        fail "$what held changed its energy by $held, the other by $other"
    log "$what spends its energy ($held against $other)"
}
#-----------------------------------------------------------------------------
# Steering, then a save with no key held
#-----------------------------------------------------------------------------

start_game
log "game window $win at ($cx, $cy)"
deadline=$((SECONDS + 90))
until [ -n "$(hub)" ]; do
    alive
    [ $SECONDS -lt $deadline ] || fail "the fan does not show over the board"
    sleep 0.5
done
log "the fan shows at $(hub)"
expect_moves Right + "the right arrow"
expect_moves Left - "the left arrow"
expect_moves d + "D"

end_holding
push0=$push slow0=$slow

#-----------------------------------------------------------------------------
# Boost, then slow motion, held in the game continued
#-----------------------------------------------------------------------------

start_game
end_holding x
expect_spent "boost" "$(awk -v a="$push" -v b="$push0" 'BEGIN { print a - b }')" \
    "$(awk -v a="$slow" -v b="$slow0" 'BEGIN { print a - b }')"
push0=$push slow0=$slow

start_game
end_holding z
expect_spent "slow motion" "$(awk -v a="$slow" -v b="$slow0" 'BEGIN { print a - b }')" \
    "$(awk -v a="$push" -v b="$push0" 'BEGIN { print a - b }')"

log "PASS"
