#!/usr/bin/env bash
# Builds Fizzant and starts it in ./run, a folder of its own (ignored by git),
# where the game keeps its save files and finds its songs ("songs", refreshed
# from the build's own songs at every start; other files there stay).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
mkdir -p run/songs
cp build/songs/*.mid run/songs/
cd run
exec ../build/app/fizzant "$@"
