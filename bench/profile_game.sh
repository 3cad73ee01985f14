#!/usr/bin/env bash
# Where the playing game spends its processor time: the game runs under
# callgrind on a virtual X display, the control panel's Play starts a game at
# 1024 x 768, and only the PROFILE_SECONDS (default 20) of scripted play that
# follow are counted. Prints the functions with the most instructions of
# their own (PROFILE_TOP, default 10) and keeps the profile.
#
# Usage: profile_game.sh path/to/fizzant [OUT.callgrind]
set -uo pipefail
game=$(realpath "$1")
out=$(realpath -m "${2:-callgrind.out.fizzant}")
seconds=${PROFILE_SECONDS:-20}
top=${PROFILE_TOP:-10}
work=$(mktemp -d "${TMPDIR:-/tmp}/fizzant-profile.XXXXXX")
xvfb_pid="" wm_pid="" game_pid=""
stop_pid() {
    local pid=$1
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
}
trap 'stop_pid "$game_pid"; stop_pid "$wm_pid"; stop_pid "$xvfb_pid"; rm -rf "$work"' EXIT
wait_for() {
    local limit=$1; shift
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.2; done
}
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
wait_for 60 test -s "$work/display" || exit 1
export DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_VIDEODRIVER=x11
wait_for 60 xdpyinfo
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
wait_for 60 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
mkdir -p "$work/run"
printf '{"full_screen": "mode change", "window_scale": 1}\n' >"$work/run/settings.json"
(cd "$work/run" && exec valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" "$game") \
    >"$work/run.log" 2>&1 &
game_pid=$!
window_of() { xdotool search --name "$1" 2>/dev/null | head -n1; }
wait_for 300 sh -c "xdotool search --name '^Fizzant V2.5 - Control Panel$'" || { echo "no panel" >&2; exit 1; }
sleep 3
while w=$(window_of '^Fizzant V2.5 - Control Panel$') && [ -n "$w" ]; do
    xdotool mousemove --window "$w" 82 360 click 1; sleep 3
done
wait_for 300 sh -c "xdotool search --name '^Fizzant V2.5$'" || { echo "no game" >&2; exit 1; }
w=$(window_of '^Fizzant V2.5$')
read -r cx cy < <(xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
sleep 3
callgrind_control -i on "$game_pid" >/dev/null
end=$((SECONDS + seconds)) i=0
while [ $SECONDS -lt $end ]; do
    xdotool mousemove $((cx + 420 + (i * 37) % 300)) $((cy + 300 + (i * 53) % 300))
    [ $((i % 20)) -eq 0 ] && xdotool click 1
    sleep 0.05; i=$((i + 1))
done
callgrind_control -i off "$game_pid" >/dev/null
stop_pid "$game_pid"
game_pid=""
callgrind_annotate --inclusive=no "$out" 2>/dev/null |
    awk -v top="$top" '/file:function/ { table = 1; getline; next } table && NF > 0 && shown < top { print; shown++ }'
