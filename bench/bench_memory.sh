#!/usr/bin/env bash
# The game's resident memory in each way of showing it, on two desktops.
#
# Usage: bench_memory.sh [LABEL=]path/to/fizzant ...
#
# For each virtual screen (BENCH_SCREENS, default "1920x1080 3840x2160"),
# each binary and each way of showing the game (a window at x1, x2 and x3;
# full screen on the desktop's own mode, the picture scaled; full screen with
# the display's mode switch, which a virtual screen without the game's modes
# refuses, so the game plays in its window), the game starts in a fresh
# folder, Play starts a new game at 1024 x 768 that a scripted pointer plays
# for BENCH_PLAY_SECONDS (default 6); then the resident memory (VmRSS) and
# its peak (VmHWM) are read, and the largest window the game shows. A last
# run per binary and screen starts in full screen (the game's own choice
# without saved preferences), goes to its window with F4, back, and to the
# window again: what the mode that was left held must be given back, the
# peak shows what it took. One table, the binaries side by side. It prints figures and fails nothing; every process
# started here is stopped by its PID.
set -uo pipefail

[ $# -ge 1 ] || { echo "usage: $0 [LABEL=]path/to/fizzant ..." >&2; exit 2; }
screens=${BENCH_SCREENS:-"1920x1080 3840x2160"}
play_s=${BENCH_PLAY_SECONDS:-6}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/fizzant-memory.XXXXXX")
tag=bench
# The virtual display, the window manager and the stopping of what was
# started, as the end-to-end tests have them.
# shellcheck source=SCRIPTDIR/../tests/e2e/x_session.sh
. "$here/../tests/e2e/x_session.sh"

labels=() games=()
for arg in "$@"; do
    if [[ $arg == *=* ]]; then labels+=("${arg%%=*}"); games+=("$(realpath "${arg#*=}")")
    else labels+=("$(basename "$arg")"); games+=("$(realpath "$arg")"); fi
done

# Each desktop size gets its own X server.
stop_display() {
    stop_pid "$game_pid"; stop_pid "$wm_pid"; stop_pid "$xvfb_pid"
    game_pid="" wm_pid="" xvfb_pid=""
}

# Polls a command for up to `limit` seconds; false if it never succeeds.
poll_for() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_VIDEODRIVER=x11

panel_title="^Fizzant V2.5 - Control Panel$"
game_title="^Fizzant V2.5$"
window_of() { xdotool search --name "$1" 2>/dev/null | head -n1 || true; }
has_window() { [ -n "$(window_of "$1")" ]; }
status_mib() { awk -v k="$2" '$1 == k":" {printf "%.1f", $2 / 1024}' "/proc/$1/status" 2>/dev/null || echo "-"; }
# Clicks a button of the control panel (client pixels at its own size,
# 600 pixels wide; a desktop that asks for a larger scale gets the panel that
# many times the size) until the panel goes.
click_until_gone() {
    local title=$1 x=$2 y=$3 w k
    local deadline=$((SECONDS + 30))
    while w=$(window_of "$title") && [ -n "$w" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        k=$(xwininfo -id "$w" 2>/dev/null | awk '/Width:/ {k = int($2 / 600)} END {print (k > 1 ? k : 1)}')
        xdotool mousemove --window "$w" $((x * k)) $((y * k)) 2>/dev/null || continue
        sleep 0.3
        xdotool click 1 || true
        sleep 0.7
    done
}
# The largest window the game's process shows, the full-screen one among
# them: "id width height", nothing when none is shown.
largest_window() {
    local v
    for v in $(xdotool search --pid "$game_pid" 2>/dev/null); do
        xwininfo -id "$v" 2>/dev/null |
            awk -v v="$v" '/Width:/ {w=$2} /Height:/ {h=$2} /Map State: IsViewable/ {s=1} END {if (s) print w * h, v, w, h}'
    done | sort -n | tail -n1 | cut -d' ' -f2-
}
shown_size() {
    local id w h
    read -r id w h <<<"$(largest_window)"
    if [ -n "$id" ]; then echo "${w}x$h"; else echo "-"; fi
}
# A pointer that plays around the middle of the game's largest window.
play() {
    local end=$((SECONDS + play_s)) i=0 id w h
    read -r id w h <<<"$(largest_window)"
    [ -n "$id" ] || { log "no game window to play in"; return; }
    while [ $SECONDS -lt $end ]; do
        xdotool mousemove --window "$id" $((w / 2 - 250 + (i * 37) % 500)) $((h / 2 - 200 + (i * 53) % 400))
        [ $((i % 10)) -eq 0 ] && xdotool click 1
        sleep 0.05
        i=$((i + 1))
    done
}

# One run: settings.json, then optionally F4 three times; prints "RSS|peak|window".
run_mode() {
    local game=$1 folder=$2 settings=$3 toggle=$4
    mkdir -p "$folder"
    printf '%s\n' "$settings" >"$folder/settings.json"
    (cd "$folder" && exec "$game") >>"$folder.log" 2>&1 &
    game_pid=$!
    poll_for 30 has_window "$panel_title" || { echo "-|-|no panel"; stop_pid "$game_pid"; return; }
    sleep 1
    click_until_gone "$panel_title" 82 360 || log "Play did not start the game"
    poll_for 30 has_window "$game_title" || { echo "-|-|no game"; stop_pid "$game_pid"; return; }
    sleep 1
    play
    if [ "$toggle" = yes ]; then
        local k
        for k in 1 2 3; do xdotool key F4; sleep 2; play; done
    fi
    local shown
    shown=$(shown_size)
    echo "$(status_mib "$game_pid" VmRSS)|$(status_mib "$game_pid" VmHWM)|$shown"
    stop_pid "$game_pid"
    game_pid=""
}

modes=(
    "window x1|{\"full_screen\": \"mode change\", \"window_scale\": 1}|no"
    "window x2|{\"full_screen\": \"mode change\", \"window_scale\": 2}|no"
    "window x3|{\"full_screen\": \"mode change\", \"window_scale\": 3}|no"
    "full screen, desktop mode|{\"full_screen\": \"desktop\", \"window_scale\": 2}|no"
    "full screen, mode change (refused: window)|{\"full_screen\": \"mode change\", \"window_scale\": 1}|no"
    "full screen, F4 to the window x2, back, and to the window again|{\"full_screen\": \"desktop\", \"window_scale\": 2}|yes"
)

declare -A cell
for screen in $screens; do
    rm -f "$work/display"  # the last server's number
    start_display "$screen"
    for m in "${!modes[@]}"; do
        IFS='|' read -r name settings toggle <<<"${modes[$m]}"
        for i in "${!games[@]}"; do
            folder="$work/$screen-$m-$i"
            mkdir -p "$folder"
            result=$(run_mode "${games[$i]}" "$folder" "$settings" "$toggle")
            cell["$screen|$m|$i"]=$result
            log "$screen ${labels[$i]} $name: $result"
        done
    done
    stop_display
done

echo
echo "Resident memory (MiB, VmRSS at the end / VmHWM peak) and the window shown, SDL_AUDIODRIVER=$SDL_AUDIODRIVER"
for screen in $screens; do
    echo
    echo "### Xvfb $screen x 24"
    echo
    header="| Mode |" rule="|---|"
    for i in "${!games[@]}"; do header+=" ${labels[$i]} |"; rule+="---|"; done
    echo "$header"
    echo "$rule"
    for m in "${!modes[@]}"; do
        IFS='|' read -r name _ _ <<<"${modes[$m]}"
        line="| $name |"
        for i in "${!games[@]}"; do
            IFS='|' read -r rss peak shown <<<"${cell["$screen|$m|$i"]:--|-|-}"
            line+=" $rss / $peak ($shown) |"
        done
        echo "$line"
    done
done
