#!/usr/bin/env bash
# Builds every libFuzzer target with clang into build-fuzz (coverage for the
# whole build, AddressSanitizer and UndefinedBehaviorSanitizer) and runs each
# for FUZZ_SECONDS seconds (default 20) from its seed corpus fuzz/corpus/<name>/.
# A target is any build target named fuzz_<name> (added by a fuzz/*.cmake).
# Findings are kept in build-fuzz/findings/<name>/; any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${FUZZ_SECONDS:-20}
jobs=${FUZZ_JOBS:-6}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFIZZANT_FUZZ=ON -DFIZZANT_SANITIZE=ON -DFIZZANT_GAME=OFF -DFIZZANT_BENCH=OFF \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null

targets=$(ninja -C build-fuzz -t targets all | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\): phony$/\1/p' | sort -u)
if [ -z "$targets" ]; then
  echo "no fuzz targets"
  exit 0
fi
# shellcheck disable=SC2086
cmake --build build-fuzz -j "$jobs" --target $targets

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for target in $targets; do
  name=${target#fuzz_}
  binary=$(find build-fuzz -type f -name "$target" -perm -u+x | head -n 1)
  findings=build-fuzz/findings/$name
  work=build-fuzz/corpus/$name
  mkdir -p "$findings" "$work"
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  echo "== $target for ${seconds}s"
  # New inputs go to the scratch corpus; the seeds in the tree stay as they are.
  if ! "$binary" -max_total_time="$seconds" -artifact_prefix="$findings/" -print_final_stats=1 \
      "$work" "${seeds[@]}" 2>"build-fuzz/$target.log"; then
    status=1
    tail -n 40 "build-fuzz/$target.log"
    echo "!! $target found a fault: see $findings/"
  else
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "build-fuzz/$target.log" || true
  fi
done
cd "$root"
exit $status
