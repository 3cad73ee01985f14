#!/usr/bin/env bash
# Builds the Debian package of Fizzant (build/packages/fizzant_VERSION_ARCH.deb)
# from a release build, and checks it with lintian when lintian is there.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
(cd build && cpack -G DEB)
deb=$(ls -t build/packages/fizzant_*.deb | head -n1)
echo "package: $deb"
if command -v lintian >/dev/null; then lintian --info "$deb" || true; fi
