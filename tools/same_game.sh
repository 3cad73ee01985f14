#!/usr/bin/env bash
# Plays a fixed set of headless games with fizzant-tool and prints one line
# per game: 30 random-bot games (every built-in level, six seeds, 20,000
# steps with --rounds), each reduced to the SHA-256 of its final state, its
# trace of every step and its GAME.SAV; the built-in levels' difficulty
# estimates and the bots' measured difficulty of each; then the final state
# of a plain simulate run on every built-in level. Two builds play the same game when
# their lines are the same (tools/test.sh compares every variant it builds
# with the normal build this way).
# Usage: tools/same_game.sh TOOL [RUNNER...]   e.g. qemu-aarch64 -L /usr/aarch64-linux-gnu
set -euo pipefail
tool=$1
shift
runner=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

levels=$("${runner[@]}" "$tool" levels | grep -c '"builtIn": true' || true)
if [ "$levels" -lt 1 ]; then
  echo "same_game: no built-in levels listed" >&2
  exit 1
fi
for ((level = 0; level < levels; level++)); do
  for seed in 1 2 3 4 5 6; do
    "${runner[@]}" "$tool" simulate --level "$level" --seed "$seed" --bot random --rounds --steps 20000 \
      --trace "$work/trace" --save "$work/game.sav" >"$work/state"
    echo "game level $level seed $seed: $(cat "$work/state" "$work/trace" "$work/game.sav" | sha256sum | cut -c1-64)"
  done
done
# The difficulty estimates (a power) of the built-in levels.
echo "difficulties: $("${runner[@]}" "$tool" levels | grep '"difficulty"' | tr -d ' \n')"
# The bots' measured difficulty of every built-in level (a few games per band).
for ((level = 0; level < levels; level++)); do
  echo "measured level $level: $("${runner[@]}" "$tool" difficulty --level "$level" --games 4 --threads 1 --seed 3 \
    --cap 60 --quiet | tr -d ' \n' | sha256sum | cut -c1-64)"
done
for ((level = 0; level < levels; level++)); do
  "${runner[@]}" "$tool" simulate --level "$level" --seed 7 --steps 3000 --aim 9,14 --primary --rounds >"$work/state"
  echo "simulate level $level: $(tr -d ' \n' <"$work/state")"
done
