#!/usr/bin/env bash
# What the real game costs the machine, situation by situation.
#
# Usage: bench_game.sh [LABEL=]path/to/fizzant ...
#
# For each game binary given (label it, e.g. before=old/fizzant after=build/app/fizzant),
# under a virtual X display with a window manager and in a fresh folder: the
# game starts, the control panel is left alone, Play starts a game at
# 1024 x 768 that a scripted pointer plays for 20 s, then the game is paused,
# shows its help and its high scores, Esc brings back the control panel,
# View Level opens the level dialog (where the bots first measure the level,
# then it is left alone), Options opens and is left alone, Quit ends the
# game, and a second start
# continues it at 800 x 600 for another 20 s. For each situation the
# table gives the game's CPU time per second of wall time (100 % = one core),
# the X server's, the pictures presented per second, the wake-ups per second
# (every thread's context switches), the resident memory at
# the end, and whether OpenGL is loaded. The start time, from exec to the
# first picture of the control panel, is taken over several starts, the
# binaries taking turns. With two or more binaries a table side by side
# follows.
#
# It prints figures and fails nothing. Environment:
#   BENCH_IDLE_SECONDS  length of each idle situation (default 10)
#   BENCH_PLAY_SECONDS  length of each game played (default 20)
#   BENCH_STARTS        starts timed per binary (default 7)
#   BENCH_KEEP          keep the work folder (screenshots of each situation)
#   BENCH_SCREEN        the virtual screen, WxH (default 1280x1024)
#   BENCH_WINDOW_SCALE  the game window's size factor, 1 to 3 (default 1): the
#                       picture is scaled up, and the pointer's figures with it
#   BENCH_MUSIC         on (default, as a new player has it) or off: every
#                       folder starts with a PREFS.SAV whose music is off
# Every folder gets a settings.json with the display's own mode switch, so the
# game plays in its window as the panel shows it on a display without the
# game's modes, and with the window's size factor.
# Every process started here is stopped by its PID.
set -uo pipefail

[ $# -ge 1 ] || { echo "usage: $0 [LABEL=]path/to/fizzant ..." >&2; exit 2; }
idle_s=${BENCH_IDLE_SECONDS:-10}
play_s=${BENCH_PLAY_SECONDS:-20}
starts=${BENCH_STARTS:-7}
screen=${BENCH_SCREEN:-1280x1024}
k=${BENCH_WINDOW_SCALE:-1}
music=${BENCH_MUSIC:-on}
screen_w=${screen%x*} screen_h=${screen#*x}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/fizzant-bench.XXXXXX")
hz=$(getconf CLK_TCK)
# The virtual display and window manager the end-to-end tests use; their
# helpers serve this start only, the bench's own below take their place.
tag=bench
# shellcheck source=SCRIPTDIR/../tests/e2e/x_session.sh
. "$here/../tests/e2e/x_session.sh"
start_display "$screen"

labels=() games=()
for arg in "$@"; do
    if [[ $arg == *=* ]]; then labels+=("${arg%%=*}"); games+=("$(realpath "${arg#*=}")")
    else labels+=("$(basename "$(dirname "$(realpath "$arg")")")/$(basename "$arg")"); games+=("$(realpath "$arg")"); fi
done

log() { echo "bench: $*" >&2; }

stop_pid() {
    local pid=$1
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    stop_pid "$game_pid"
    stop_pid "$wm_pid"
    stop_pid "$xvfb_pid"
    if [ -n "${BENCH_KEEP:-}" ]; then log "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

wait_for() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

#-----------------------------------------------------------------------------
# The probe
#-----------------------------------------------------------------------------

cc -O2 -shared -fPIC -o "$work/present_probe.so" "$here/present_probe.c" -ldl || { log "cannot build the probe"; exit 1; }

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_VIDEODRIVER=x11

#-----------------------------------------------------------------------------
# Measuring
#-----------------------------------------------------------------------------

# CPU clock ticks (user + system, every thread) of a process.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
    stat=${stat##*) }
    awk '{print $12 + $13}' <<<"$stat"
}
now_ns() { date +%s%N; }
probe_word() { od -An -tu8 -j $(($2 * 8)) -N8 "$1" | tr -d ' '; }
# Times any thread of a process went to sleep or was put off the processor:
# about the wake-ups it had. Counted thread by thread between samples (a
# thread's count ends with it): `sample_switches PID` adds what each thread
# did since the last sample to `woke`, and to `audio_woke` for SDL's audio
# threads; a thread first seen counts from its start.
declare -A seen=()
woke=0 audio_woke=0
sample_switches() {
    local t tid n comm
    for t in /proc/"$1"/task/*; do
        tid=${t##*/}
        n=$(awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ {n += $2} END {print n + 0}' "$t/status" 2>/dev/null) || continue
        [ -n "$n" ] || continue
        comm=$(cat "$t/comm" 2>/dev/null)
        woke=$((woke + n - ${seen[$tid]:-0}))
        [[ $comm == SDLAudio* ]] && audio_woke=$((audio_woke + n - ${seen[$tid]:-0}))
        seen[$tid]=$n
    done
}
rss_mib() { awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$1/status" 2>/dev/null || echo "-"; }
gl_loaded() { if grep -qE 'libGLX|libGL\.so|libLLVM' "/proc/$1/maps" 2>/dev/null; then echo yes; else echo no; fi; }

# Measures the game over a situation: runs "$@" (or sleeps `seconds`) and
# appends a row to the current binary's table.
measure() {
    local name=$1 seconds=$2
    shift 2
    if [ -z "$game_pid" ] || ! kill -0 "$game_pid" 2>/dev/null; then
        rows+=("$name|-|-|-|-|-|-|-"); log "$label: $name: the game is not running"; return
    fi
    local g0 x0 p0 t0 g1 x1 p1 t1 job
    seen=()
    sample_switches "$game_pid"
    woke=0 audio_woke=0
    g0=$(cpu_ticks "$game_pid"); x0=$(cpu_ticks "$xvfb_pid"); p0=$(probe_word "$probe" 1); t0=$(now_ns)
    # Sampled every half second, so that a thread ending on the way loses little.
    if [ $# -gt 0 ]; then
        "$@" &
        job=$!
        while kill -0 "$job" 2>/dev/null; do sleep 0.5; sample_switches "$game_pid"; done
        wait "$job"
    else
        local until=$(($(now_ns) + seconds * 1000000000))
        while [ "$(now_ns)" -lt "$until" ]; do sleep 0.5; sample_switches "$game_pid"; done
    fi
    sample_switches "$game_pid"
    g1=$(cpu_ticks "$game_pid"); x1=$(cpu_ticks "$xvfb_pid"); p1=$(probe_word "$probe" 1); t1=$(now_ns)
    local row
    row=$(awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v p=$((p1 - p0)) -v t=$((t1 - t0)) -v hz="$hz" -v w="$woke" -v a="$audio_woke" \
        'BEGIN { s = t / 1e9; printf "%.2f|%.2f|%.1f|%.1f|%.1f", 100 * g / hz / s, 100 * x / hz / s, p / s, w / s, a / s }')
    rows+=("$name|$row|$(rss_mib "$game_pid")|$(gl_loaded "$game_pid")")
    [ -n "${BENCH_KEEP:-}" ] && import -window root "$work/${label//\//_}-${name// /_}.png" 2>/dev/null
    log "$label: $name: ${rows[-1]}"
}

#-----------------------------------------------------------------------------
# Driving the game
#-----------------------------------------------------------------------------

panel_title="^Fizzant V2.5 - Control Panel$"
game_title="^Fizzant V2.5$"
level_title="^Viewing Rules - Changes not permitted$"
options_title="^Fizzant - Options$"

window_of() { xdotool search --name "$1" 2>/dev/null | head -n1 || true; }
has_window() { [ -n "$(window_of "$1")" ]; }

# Little-endian 32-bit words.
words() {
    local v
    for v in "$@"; do
        printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $(((v >> 24) & 255)))"
    done
}
# The PREFS.SAV of a new player who switched the music off (the control
# panel's box and the player's flag): the window rectangle, the flags (full
# screen, sounds, cursor), level 0, 1024 x 768, the first textures, the music
# section with the folder "songs", the name "Unknown".
music_off_prefs() {
    { words 0x010E430B 10 10 410 330 13 0 1 0 0 0x0288F499 0 5; printf 'songs\x07Unknown'; words 0x010E430A; } >"$1"
}

# Starts a binary in a fresh folder with the probe; sets game_pid and probe.
launch() {
    local game=$1 folder=$2
    mkdir -p "$folder"
    [ -e "$folder/settings.json" ] ||
        printf '{"full_screen": "mode change", "window_scale": %d}\n' "$k" >"$folder/settings.json"
    [ "$music" = off ] && [ ! -e "$folder/PREFS.SAV" ] && music_off_prefs "$folder/PREFS.SAV"
    probe="$folder.probe"
    head -c 4096 /dev/zero >"$probe"
    t_exec=$(now_ns)
    (cd "$folder" && FIZZANT_PROBE_FILE="$probe" LD_PRELOAD="$work/present_probe.so" exec "$game") \
        >>"$folder.log" 2>&1 &
    game_pid=$!
}

# Milliseconds from exec to the panel's first picture, or "-".
first_picture_ms() {
    wait_for 30 sh -c "[ \$(od -An -tu8 -N8 '$probe' | tr -d ' ') != 0 ]" || { echo "-"; return; }
    echo $((($(probe_word "$probe" 0) - t_exec) / 1000000))
}

park_pointer() { xdotool mousemove $((screen_w - 1)) $((screen_h - 1)); }

# Clicks client coordinates of a window until the window goes away.
click_until_gone() {
    local title=$1 x=$2 y=$3 w
    local deadline=$((SECONDS + 30))
    while w=$(window_of "$title") && [ -n "$w" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        xdotool mousemove --window "$w" "$x" "$y" 2>/dev/null || continue
        sleep 0.3
        xdotool click 1 || true
        sleep 0.7
    done
}

focus() {
    timeout 10 xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus "$1" 2>/dev/null || true
    sleep 0.3
}

press() { xdotool key --clearmodifiers "$1"; sleep 1; }

# The client area's corner of a window: "x y".
corner() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'; }

# A scripted player for `play_s` seconds: the pointer sweeps the board in
# figures of eight, clicking now and then; one xdotool runs the whole script.
play_script() {
    local ox=$1 oy=$2 scale=$3
    local cmd
    mapfile -t cmd < <(awk -v n=$((play_s * 20)) -v s="$scale" -v ox="$ox" -v oy="$oy" 'BEGIN {
        for (i = 0; i < n; i++) {
            a = i / 25.0
            printf "mousemove\n%d\n%d\nsleep\n0.05\n", ox + s * (420 + 300 * sin(a)), oy + s * (480 + 170 * sin(2 * a))
            if (i % 30 == 0) printf "click\n1\n"
        }
    }')
    xdotool "${cmd[@]}"
}

# One binary through every situation; fills `rows`.
run_situations() {
    local game=$1
    rows=()
    launch "$game" "$work/run-${label//\//_}"
    local ms
    ms=$(first_picture_ms)
    wait_for 30 has_window "$panel_title" || { log "$label: no control panel"; return; }
    log "$label: first panel picture after $ms ms"
    park_pointer
    sleep 2
    measure "control panel, left alone" "$idle_s"

    click_until_gone "$panel_title" 82 360 || log "$label: Play did not start the game"
    wait_for 30 has_window "$game_title" || { log "$label: no game window"; return; }
    local win cx cy
    win=$(window_of "$game_title")
    focus "$win"
    read -r cx cy <<<"$(corner "$win")"
    xdotool mousemove $((cx + 420 * k)) $((cy + 480 * k))
    sleep 1
    measure "playing 1024 x 768" "$play_s" play_script "$cx" "$cy" "$k"
    xdotool mousemove $((cx + 420 * k)) $((cy + 480 * k))
    press p
    measure "paused (P)" "$idle_s"
    press p
    press h
    measure "help (H)" "$idle_s"
    press h
    press s
    measure "high scores (S)" "$idle_s"
    press s

    press Escape
    wait_for 30 has_window "$panel_title" || { log "$label: Esc brought no panel"; return; }
    park_pointer
    sleep 2
    measure "control panel after Esc" "$idle_s"

    local panel
    panel=$(window_of "$panel_title")
    xdotool mousemove --window "$panel" 107 145 click 1
    wait_for 30 has_window "$level_title" || { log "$label: View Level opened no dialog"; return; }
    park_pointer
    # The bots measure the level in the background first (the dialog keeps
    # what they found in MEASURED.DAT); then the dialog is left alone.
    local run="$work/run-${label//\//_}"
    if grep -q MeasuredDifficulty "$game" 2>/dev/null; then
        measure "level dialog, bots measuring" 0 wait_for 120 test -e "$run/MEASURED.DAT"
    fi
    sleep 2
    measure "level dialog, left alone" "$idle_s"
    focus "$(window_of "$level_title")"
    press Escape
    wait_for 30 sh -c "! xdotool search --name '$level_title' >/dev/null 2>&1" || log "$label: the level dialog stays"

    panel=$(window_of "$panel_title")
    xdotool mousemove --window "$panel" 299 194 click 1
    if wait_for 30 has_window "$options_title"; then
        park_pointer
        sleep 2
        measure "Options, left alone" "$idle_s"
        focus "$(window_of "$options_title")"
        press Escape
        wait_for 30 sh -c "! xdotool search --name '$options_title' >/dev/null 2>&1" || log "$label: Options stays"
    else
        log "$label: no Options dialog"
    fi

    # 800 x 600: the display offers neither mode, so the panel keeps the
    # resolution of PREFS.SAV; Quit writes the file, which is given the
    # other resolution before the game starts again and continues.
    local folder="$work/run-${label//\//_}"
    click_until_gone "$panel_title" 524 360 || log "$label: Quit did not end the game"
    wait_for 30 sh -c "! kill -0 $game_pid" || log "$label: the game did not end"
    wait "$game_pid" 2>/dev/null
    game_pid=""
    [ "$(od -An -td4 -j28 -N4 "$folder/PREFS.SAV" | tr -d ' ')" = 1 ] || log "$label: PREFS.SAV holds no 1024 x 768"
    printf '\0\0\0\0' | dd of="$folder/PREFS.SAV" bs=1 seek=28 conv=notrunc status=none
    launch "$game" "$folder"
    wait_for 30 has_window "$panel_title" || { log "$label: no control panel at the second start"; return; }
    click_until_gone "$panel_title" 82 360 || log "$label: Play did not go on with the game"
    wait_for 30 has_window "$game_title" || { log "$label: no game window at the second start"; return; }
    wait_for 30 sh -c "w=\$(xdotool search --name '$game_title' | head -n1); xwininfo -id \$w | grep -q 'Width: $((800 * k))'" ||
        log "$label: the window did not turn 800 x 600"
    win=$(window_of "$game_title")
    focus "$win"
    read -r cx cy <<<"$(corner "$win")"
    xdotool mousemove $((cx + 330 * k)) $((cy + 375 * k))
    sleep 1
    measure "playing 800 x 600" "$play_s" play_script "$cx" "$cy" "$(awk -v k="$k" 'BEGIN { print 0.78125 * k }')"
}

#-----------------------------------------------------------------------------
# The runs
#-----------------------------------------------------------------------------

load_before=$(uptime | sed 's/.*load average: //')
log "load before: $load_before"

# Start times: every binary in turn, each start in a fresh folder.
declare -A start_ms
for ((n = 0; n < starts; n++)); do
    for i in "${!games[@]}"; do
        launch "${games[$i]}" "$work/start-$i-$n"
        ms=$(first_picture_ms)
        start_ms[$i]+="$ms "
        stop_pid "$game_pid"
        game_pid=""
        sleep 0.3
    done
done

declare -A tables
for i in "${!games[@]}"; do
    label=${labels[$i]}
    log "$label: ${games[$i]}"
    run_situations "${games[$i]}"
    stop_pid "$game_pid"
    game_pid=""
    tables[$i]=$(printf '%s\n' "${rows[@]}")
done

load_after=$(uptime | sed 's/.*load average: //')

# The median, lowest and highest of a list of numbers ("-" is skipped).
spread() { tr ' ' '\n' | grep -E '^[0-9]+$' | sort -n | awk '{v[NR] = $1} END {
    if (NR == 0) { print "-"; exit }
    printf "%d ms (median of %d; %d to %d)", v[int((NR + 1) / 2)], NR, v[1], v[NR] }'; }

echo
echo "Fizzant under Xvfb ${screen_w} x ${screen_h} x 24, window x$k, openbox, SDL_AUDIODRIVER=$SDL_AUDIODRIVER, music $music, $(nproc) cores"
echo "load average before: $load_before"
echo "load average at the end: $load_after"
for i in "${!games[@]}"; do
    echo
    echo "### ${labels[$i]} (${games[$i]})"
    echo
    echo "Start to the first control panel picture: $(spread <<<"${start_ms[$i]}")"
    echo
    echo "| Situation | game CPU % of one core | X server CPU % | presents/s | wake-ups/s | of them the audio thread's | resident MiB | GL loaded |"
    echo "|---|---|---|---|---|---|---|---|"
    while IFS='|' read -r name a b c w au d e; do
        echo "| $name | $a | $b | $c | $w | $au | $d | $e |"
    done <<<"${tables[$i]}"
done

if [ ${#games[@]} -ge 2 ]; then
    echo
    echo "### Side by side: game CPU % of one core / X server CPU % / wake-ups/s (the audio thread's) / resident MiB"
    echo
    header="| Situation |" rule="|---|"
    for i in "${!games[@]}"; do header+=" ${labels[$i]} |"; rule+="---|"; done
    echo "$header"
    echo "$rule"
    mapfile -t names < <(cut -d'|' -f1 <<<"${tables[0]}")
    for name in "${names[@]}"; do
        line="| $name |"
        for i in "${!games[@]}"; do
            cell=$(grep -F "$name|" <<<"${tables[$i]}" | head -n1 | awk -F'|' '{print $2 " / " $3 " / " $5 " (" $6 ") / " $7}')
            line+=" ${cell:--} |"
        done
        echo "$line"
    done
    line="| start to first panel picture (median) |"
    for i in "${!games[@]}"; do line+=" $(spread <<<"${start_ms[$i]}" | cut -d' ' -f1-2) |"; done
    echo "$line"
fi
