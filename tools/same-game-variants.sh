#!/usr/bin/env bash
# The proof that a game is a property of the source, not of the machine: the
# headless build given (its tool and its tests) against itself on other
# paths, and against small builds of the engine, the rules and the tool made
# otherwise. Each variant must give the same lines from tools/same_game.sh
# (30 recorded random-bot games, the difficulty estimates, the bots' measured
# difficulty, the final state of simulate on every built-in level) and pass
# the recorded games, the direction batch's bit-for-bit test and the
# plain-rules motion test:
# - the same binaries with glibc's FMA paths off (GLIBC_TUNABLES);
# - the direction batch held to one, two and four lanes (FIZZANT_MATH_LANES);
# - a build for the baseline x86-64 and one with -march=native;
# - a Clang build;
# - an aarch64 cross build run under qemu-user.
# A variant that cannot run here says so in one line; the others still run.
# Usage: tools/same-game-variants.sh HEADLESS_BUILD   (SAME_GAME=0: no extra builds)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
base=$1
jobs=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

checks=(engine_tests:GoldenPlay.*:MotionReference.* base_tests:GameMath.* rules_tests:LevelRules.*
  replay_tests:RecordedFixture.*:Replay.*)
tools/same_game.sh "$base/tools/fizzant-tool" >"$work/reference"

# variant NAME BUILD_DIR [RUNNER...]: the lines and the tests of that build.
variant() {
  local name=$1 dir=$2
  shift 2
  tools/same_game.sh "$dir/tools/fizzant-tool" "$@" >"$work/$name"
  if ! diff -u "$work/reference" "$work/$name" >"$work/$name.diff"; then
    echo "!! $name plays another game:"
    head -20 "$work/$name.diff"
    exit 1
  fi
  local check
  for check in "${checks[@]}"; do
    "$@" "$dir/tests/${check%%:*}" --gtest_brief=1 "--gtest_filter=${check#*:}" >"$work/$name.tests" 2>&1 || {
      cat "$work/$name.tests"
      echo "!! $name: ${check%%:*} failed"
      exit 1
    }
  done
  echo "   same game: $name"
}

GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA variant "glibc without FMA" "$base"
for lanes in 1 2 4; do
  FIZZANT_MATH_LANES=$lanes variant "$lanes-lane directions" "$base"
done

if [ "${SAME_GAME:-1}" = 0 ]; then
  echo "   (SAME_GAME=0: no baseline, native, Clang or aarch64 builds)"
  exit 0
fi

# build DIR CMAKE_ARGS...: the tool and the tests the proof runs, nothing else.
build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIZZANT_GAME=OFF -DFIZZANT_BENCH=OFF "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" --target fizzant-tool base_tests engine_tests rules_tests replay_tests \
    >"$dir/proof-build.log" 2>&1 || {
    tail -30 "$dir/proof-build.log"
    echo "!! $dir: the build failed"
    exit 1
  }
}

if [ "$(uname -m)" = x86_64 ]; then
  build build-baseline "-DCMAKE_CXX_FLAGS=-march=x86-64 -mtune=generic" "-DCMAKE_C_FLAGS=-march=x86-64 -mtune=generic"
  variant "baseline x86-64" build-baseline
  build build-native -DCMAKE_CXX_FLAGS=-march=native -DCMAKE_C_FLAGS=-march=native
  variant "-march=native" build-native
fi

if command -v clang++ >/dev/null; then
  build build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
  variant "Clang" build-clang
else
  echo "   not run: Clang (no clang++)"
fi

if [ "$(uname -m)" != x86_64 ]; then
  echo "   not run: aarch64 under qemu (this machine is not x86-64)"
elif ! command -v aarch64-linux-gnu-g++ >/dev/null || ! command -v qemu-aarch64 >/dev/null ||
  [ ! -e /usr/lib/aarch64-linux-gnu/libsleef.so ]; then
  echo "   not run: aarch64 under qemu (no cross compiler, qemu-user or libsleef-dev:arm64: install-deps.sh --test)"
else
  build build-aarch64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
    -DFIZZANT_HOST_TOOLS="$root/$base"
  variant "aarch64 under qemu" build-aarch64 qemu-aarch64 -L /usr/aarch64-linux-gnu
fi
