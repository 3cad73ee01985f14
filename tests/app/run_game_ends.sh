#!/usr/bin/env bash
# How the game starts and ends around its save folder, with SDL's dummy video
# driver (no display needed; a message box cannot show there and returns at
# once). Each case starts the game in a folder of its own:
# - standard error a pipe whose reader is gone, and a damaged PREFS.SAV that
#   makes the game say so at once: the game runs on to its control panel, and
#   SIGTERM there ends it with status 0 and RULES.SAV written;
# - a lock file that cannot lock the folder (a link to a file elsewhere, a
#   FIFO): the game does not run, ends with status 1, says why, and writes
#   nothing, neither in the folder nor through the link.
# Usage: run_game_ends.sh path/to/fizzant
set -euo pipefail
game=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/fizzant-ends.XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "game ends: FAIL: $*" >&2; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy FIZZANT_ALLOW_HEADLESS=1
unset DISPLAY WAYLAND_DISPLAY

# Waits up to 60 s for a process to end; its status in $status.
wait_end() {
    for _ in $(seq 1 300); do kill -0 "$1" 2>/dev/null || break; sleep 0.2; done
    kill -0 "$1" 2>/dev/null && fail "$2: the game did not end"
    status=0
    wait "$1" || status=$?
}

#--- a closed pipe on standard error
dir=$work/pipe
mkdir -p "$dir"
printf 'not the preferences' >"$dir/PREFS.SAV"
mkfifo "$work/fifo"
# The reader opens the pipe and goes away at once; the writer's end stays.
(exec 3<"$work/fifo") &
exec 4>"$work/fifo"
wait
"$game" --data-dir "$dir" >/dev/null 2>&4 &
pid=$!
pids+=("$pid")
exec 4>&-
# At the control panel: the lock taken, PREFS.SAV read and kept aside, and
# the game still there a moment later.
for _ in $(seq 1 300); do [ -e "$dir/PREFS.SAV.bak" ] && break; kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
sleep 2
kill -0 "$pid" 2>/dev/null || { wait_end "$pid" "closed pipe"; fail "a closed standard error ended the game (status $status)"; }
kill -TERM "$pid"
wait_end "$pid" "closed pipe"
[ "$status" = 0 ] || fail "SIGTERM at the control panel with a closed standard error: status $status"
[ -s "$dir/RULES.SAV" ] || fail "RULES.SAV was not written with a closed standard error"
echo "a closed standard error ends nothing; SIGTERM at the panel saves"

#--- lock files that lock nothing
for kind in link fifo; do
    dir=$work/lock-$kind
    mkdir -p "$dir" "$work/elsewhere-$kind"
    case $kind in
    link) ln -s "$work/elsewhere-$kind/lock" "$dir/.fizzant.lock" ;;
    fifo) mkfifo "$dir/.fizzant.lock" ;;
    esac
    "$game" --data-dir "$dir" >/dev/null 2>"$work/$kind.log" &
    pid=$!
    pids+=("$pid")
    wait_end "$pid" "lock $kind"
    [ "$status" = 1 ] || fail "a $kind for a lock file: status $status ($(cat "$work/$kind.log"))"
    grep -q "cannot lock the folder" "$work/$kind.log" || fail "a $kind for a lock file: not said: $(cat "$work/$kind.log")"
    [ "$(ls -A "$dir")" = .fizzant.lock ] || fail "a $kind for a lock file: the folder holds $(ls -A "$dir")"
    [ -z "$(ls -A "$work/elsewhere-$kind")" ] || fail "a $kind for a lock file: written through it"
done
echo "a lock file that locks nothing keeps the game from running there"
