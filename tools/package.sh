#!/usr/bin/env bash
# Builds the Debian package of Fizzant (build-package/packages/fizzant_VERSION_ARCH.deb)
# from a release build of only what the package installs: no tests, no
# benchmarks, in a build folder of its own. Run by a normal user, the package
# is made under fakeroot (where it is installed), so that its files belong to
# root without root's rights. lintian --pedantic then checks it, where lintian
# is installed (tools/install-deps.sh --test), and any warning fails the script.
#
# FIZZANT_JOBS sets the number of parallel build jobs (default: every core);
# FIZZANT_PACKAGE_BUILD the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
build=${FIZZANT_PACKAGE_BUILD:-build-package}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFIZZANT_TESTS=OFF -DFIZZANT_BENCH=OFF -DFIZZANT_FUZZ=OFF -DFIZZANT_SANITIZE=OFF >/dev/null
cmake --build "$build" -j "${FIZZANT_JOBS:-$(nproc)}"

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v fakeroot >/dev/null; then
        as_root=(fakeroot)
    else
        echo "package: fakeroot is not installed; the package is made as $(id -un)" >&2
    fi
fi
rm -f "$build"/packages/fizzant_*.deb
(cd "$build" && "${as_root[@]}" cpack -G DEB >/dev/null)
deb=$(ls "$build"/packages/fizzant_*.deb)
echo "package: $deb"

if command -v lintian >/dev/null; then
    lintian --pedantic --info --fail-on error,warning "$deb"
    echo "package: lintian --pedantic found nothing to warn of"
else
    echo "package: lintian is not installed (tools/install-deps.sh --test): the package was not checked" >&2
fi
