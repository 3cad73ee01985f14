#!/usr/bin/env bash
# Installs the Debian packages Fizzant needs. Without options: what building
# and playing the game needs (tools/play.sh). With --test: also what only the
# tests need (a browser for the manual, the validators of the desktop files,
# lintian, a virtual display, and the cross compiler, arm64 libraries and
# qemu-user that prove the game the same on aarch64), which a player never
# has to download. --test adds the arm64 architecture to dpkg for the latter.
# Only what is missing is installed; the package lists are refreshed first
# when something is missing, since a fresh machine may have none. Another
# install running at the same time is waited for, not failed on. Where it
# cannot install (no apt-get, no sudo, apt-get failed), it names everything
# missing in one message, with the command that installs it.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  # unit tests (built with the game)
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # tool: JSON and argument parsing
  nlohmann-json3-dev libcli11-dev
  # the game's math: the same bits on every processor
  libsleef-dev
  # replays: their compression, and the tool's pictures of them
  libzstd-dev libstb-dev
  # art generator (build time only) and its fonts
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra fonts-comfortaa
  # reference blender for the sprite benchmark
  libpixman-1-dev
  # window, input, sound, music, dialogs; xdg-open for the manual; title
  # bars on a Wayland desktop that leaves them to the program
  libsdl2-dev libsdl2-mixer-dev libimgui-dev freepats timgm6mb-soundfont xdg-utils
  libdecor-0-plugin-1-cairo
  # the X window the picture goes to, drawn by image puts
  libx11-dev
)

test_packages=(
  # fuzzing
  clang libclang-rt-14-dev
  # end-to-end tests, on X11 and on Wayland
  xvfb xdotool x11-apps x11-utils imagemagick openbox weston
  # the manual in a headless browser
  chromium
  # the desktop entry, the metainfo, the package, every file's licence
  desktop-file-utils appstream lintian fakeroot reuse
  # the same game on aarch64: a cross build run under qemu-user
  crossbuild-essential-arm64 qemu-user libsleef-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64 libzstd-dev:arm64 libstb-dev:arm64
)

case "${1:-}" in
  "") ;;
  --test) packages+=("${test_packages[@]}") ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The arm64 packages need the architecture, which is added (below, once it
# is known that this script can) before the lists are refreshed.
add_arm64=""
if [ "${1:-}" = --test ] && [ "$(dpkg --print-architecture)" != arm64 ] &&
  ! dpkg --print-foreign-architectures | grep -qx arm64; then
  add_arm64=1
fi

if [ ${#missing[@]} -eq 0 ] && [ -z "$add_arm64" ]; then
  exit 0
fi

# One message for everything missing, with the way to get it, whenever this
# script cannot install it itself.
how_to() {
    if [ -n "$add_arm64" ]; then
        echo "install-deps: dpkg lacks the arm64 architecture: add it with: sudo dpkg --add-architecture arm64" >&2
    fi
    if [ ${#missing[@]} -gt 0 ]; then
        echo "install-deps: these Debian packages are missing: ${missing[*]}" >&2
        echo "install-deps: install them with: sudo apt-get install ${missing[*]}" >&2
    fi
}

if ! command -v apt-get >/dev/null; then
    how_to
    echo "install-deps: (this system has no apt-get: install what your distribution calls them)" >&2
    exit 1
fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        how_to
        echo "install-deps: (there is no sudo here: run that as root, without sudo)" >&2
        exit 1
    fi
    sudo_cmd=(sudo)
fi

if [ -n "$add_arm64" ]; then
    echo "install-deps: adding the arm64 architecture" >&2
    if ! "${sudo_cmd[@]}" dpkg --add-architecture arm64; then
        how_to
        exit 1
    fi
fi

echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq ||
    ! "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"; then
    how_to
    exit 1
fi
