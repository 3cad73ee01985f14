#!/usr/bin/env bash
# Builds Fizzant and runs every test: the normal build, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the headless
# parts alone (no SDL, SDL2_mixer or ImGui), then the proof that the game is
# the same everywhere (tools/same_game.sh and the recorded games on the C
# library's paths without FMA, each width of the direction batch, baseline
# x86-64, -march=native, Clang, and aarch64 under qemu), then each fuzz
# target briefly. Any failure or sanitizer report fails the run. Left out:
# the label "long" everywhere and "e2e" under the sanitizers (see README.md).
# SAME_GAME=0 leaves out the proof's extra builds.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

tools/install-deps.sh --test

jobs=$(nproc)

echo "== build and test (RelWithDebInfo)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
# The games under a virtual display run one at a time (RUN_SERIAL), each
# once: one that fails fails the run.
ctest --test-dir build --output-on-failure -j "$jobs" -LE long

echo "== build and test under ASan and UBSan"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFIZZANT_SANITIZE=ON -DFIZZANT_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE "long|e2e"

echo "== build and test the headless parts alone (FIZZANT_GAME=OFF)"
unset ASAN_OPTIONS UBSAN_OPTIONS
cmake -S . -B build-headless -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIZZANT_GAME=OFF >/dev/null
cmake --build build-headless -j "$jobs"
# Every header each object was compiled from, as the compiler reported it.
if ninja -C build-headless -t deps | grep -m 5 -E '/(SDL2|imgui)/'; then
  echo "!! a headless target includes an SDL or ImGui header"
  exit 1
fi
ctest --test-dir build-headless --output-on-failure -j "$jobs" -LE long

echo "== the same game on every processor and compiler"
tools/same-game-variants.sh build-headless

echo "== fuzz each reader briefly"
FUZZ_SECONDS=${FUZZ_SECONDS:-20} tools/fuzz.sh
cd "$root"
