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
here=$(cd "$(dirname "$0")" && pwd)
tag=profile
# shellcheck source=SCRIPTDIR/../tests/e2e/x_session.sh
. "$here/../tests/e2e/x_session.sh"
start_display 1280x1024
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_VIDEODRIVER=x11
# callgrind writes its profile as the game ends, which takes longer than the
# session's own stop waits before it kills.
stop_game() {
    kill -TERM "$game_pid" 2>/dev/null || return 0
    for _ in $(seq 1 300); do kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid" 2>/dev/null; return 0; }; sleep 0.1; done
    kill -KILL "$game_pid" 2>/dev/null || true
}
mkdir -p "$work/run"
printf '{"full_screen": "mode change", "window_scale": 1}\n' >"$work/run/settings.json"
(cd "$work/run" && exec valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" "$game") \
    >"$work/run.log" 2>&1 &
game_pid=$!
window_of() { xdotool search --name "$1" 2>/dev/null | head -n1; }
wait_for 300 "the control panel" sh -c "xdotool search --name '^Fizzant V2.5 - Control Panel$'"
sleep 3
while w=$(window_of '^Fizzant V2.5 - Control Panel$') && [ -n "$w" ]; do
    xdotool mousemove --window "$w" 82 360 click 1; sleep 3
done
wait_for 300 "the game's window" sh -c "xdotool search --name '^Fizzant V2.5$'"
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
stop_game
game_pid=""
callgrind_annotate --inclusive=no "$out" 2>/dev/null |
    awk -v top="$top" '/file:function/ { table = 1; getline; next } table && NF > 0 && shown < top { print; shown++ }'
