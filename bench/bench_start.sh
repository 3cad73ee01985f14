#!/usr/bin/env bash
# How long the game takes to show its control panel, binary against binary.
#
# Usage: bench_start.sh [LABEL=]path/to/fizzant ...
#
# Under one virtual X display with a window manager, the binaries take turns
# (A B A B ...): each start is in a fresh folder with no save files, and the
# time is taken from just before the exec to the control panel's first
# picture on the display (stamped by bench/present_probe.c, preloaded into
# the game); the game is then stopped and the next one started. It prints
# every binary's median, minimum and maximum in milliseconds, and with two
# binaries the median of the pair-by-pair ratios (second / first), which
# holds when the machine's speed drifts during the run. It prints figures
# and fails nothing. Environment:
#   BENCH_STARTS   starts timed per binary (default 40)
#   BENCH_WARMUP   starts not counted, per binary, first (default 3)
#   BENCH_SCREEN   the virtual screen, WxH (default 1280x1024)
#   BENCH_KEEP     keep the work folder
# Every process started here is stopped by its PID.
set -uo pipefail

[ $# -ge 1 ] || { echo "usage: $0 [LABEL=]path/to/fizzant ..." >&2; exit 2; }
starts=${BENCH_STARTS:-40}
warmup=${BENCH_WARMUP:-3}
here=$(cd "$(dirname "$0")" && pwd)
tag=bench
work=$(mktemp -d "${TMPDIR:-/tmp}/fizzant-start.XXXXXX")
E2E_KEEP=${BENCH_KEEP:-}
# shellcheck source=../tests/e2e/x_session.sh
source "$here/../tests/e2e/x_session.sh"

labels=() games=()
for arg in "$@"; do
    if [[ $arg == *=* ]]; then labels+=("${arg%%=*}"); games+=("$(realpath "${arg#*=}")")
    else labels+=("$(basename "$(dirname "$(realpath "$arg")")")/$(basename "$arg")"); games+=("$(realpath "$arg")"); fi
done

cc -O2 -shared -fPIC -o "$work/present_probe.so" "$here/present_probe.c" -ldl || fail "cannot build the probe"
start_display "${BENCH_SCREEN:-1280x1024}"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_VIDEODRIVER=x11

probe_word() { od -An -tu8 -j $(($2 * 8)) -N8 "$1" | tr -d ' '; }

# One start of a binary in a fresh folder: prints the milliseconds from the
# exec to the panel's first picture (three decimals), or "-".
time_start() {
    local game=$1 folder=$2
    mkdir -p "$folder"
    local probe="$folder.probe"
    head -c 4096 /dev/zero >"$probe"
    local t0=${EPOCHREALTIME/./}
    (cd "$folder" && FIZZANT_PROBE_FILE="$probe" LD_PRELOAD="$work/present_probe.so" exec "$game") \
        >>"$folder.log" 2>&1 &
    game_pid=$!
    local deadline=$((SECONDS + 30)) stamp=0
    while [ $SECONDS -lt $deadline ]; do
        stamp=$(probe_word "$probe" 0)
        [ "$stamp" != 0 ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.02
    done
    stop_pid "$game_pid"
    wait "$game_pid" 2>/dev/null
    game_pid=""
    if [ "$stamp" = 0 ]; then echo "-"; return; fi
    # t0 is in microseconds, the stamp in nanoseconds.
    awk -v s="$stamp" -v t="$t0" 'BEGIN { printf "%.3f", (s / 1000 - t) / 1000 }'
}

declare -A times
for ((n = -warmup; n < starts; n++)); do
    for i in "${!games[@]}"; do
        ms=$(time_start "${games[$i]}" "$work/start-$i-$n")
        [ "$n" -ge 0 ] && times[$i]+="$ms "
    done
done

# "median min max" of the numbers given on standard input, "-" ignored.
spread() {
    local digits=${1:-1}
    tr ' ' '\n' | grep -v '^-*$' | sort -g |
        awk -v d="$digits" '{v[NR] = $1} END { if (NR == 0) { print "- - -"; exit }
             m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
             printf "%.*f %.*f %.*f\n", d, m, d, v[1], d, v[NR] }'
}

read -r load1 _ </proc/loadavg
echo "Exec to the control panel's first picture, ms ($starts starts each, taking turns; load average $load1)"
printf '%-28s %8s %8s %8s %6s\n' binary median min max failed
for i in "${!games[@]}"; do
    read -r median lo hi <<<"$(spread <<<"${times[$i]}")"
    failed=$(tr ' ' '\n' <<<"${times[$i]}" | grep -c '^-$')
    printf '%-28s %8s %8s %8s %6s\n' "${labels[$i]}" "$median" "$lo" "$hi" "$failed"
done
if [ ${#games[@]} -eq 2 ]; then
    read -ra a <<<"${times[0]}"
    read -ra b <<<"${times[1]}"
    ratios=""
    for j in "${!a[@]}"; do
        [[ ${a[$j]} != - && ${b[$j]:--} != - ]] || continue
        ratios+="$(awk -v x="${a[$j]}" -v y="${b[$j]}" 'BEGIN { printf "%.4f", y / x }') "
    done
    read -r median lo hi <<<"$(spread 3 <<<"$ratios")"
    echo "ratio ${labels[1]} / ${labels[0]}, pair by pair: median $median (min $lo, max $hi)"
fi
