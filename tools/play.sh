#!/usr/bin/env bash
# Builds Fizzant and starts it with ./run (ignored by git) as its data folder,
# where the game keeps its save files. The songs come from the build; a
# "songs" folder of MIDI files in ./run plays instead when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec build/app/fizzant --data-dir run "$@"
