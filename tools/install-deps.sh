#!/usr/bin/env bash
# Installs the Debian packages Fizzant needs. Without options: what building
# and playing the game needs (tools/play.sh). With --test: also what only the
# tests need (a browser for the manual, the validators of the desktop files,
# lintian, a virtual display, and the cross compiler, arm64 libraries and
# qemu-user that prove the game the same on aarch64), which a player never
# has to download. --test adds the arm64 architecture to dpkg for the latter.
# Only what is missing is installed; the package lists are refreshed first
# when something is missing, since a fresh machine may have none. Another
# install running at the same time is waited for, not failed on.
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
  # art generator (build time only) and its fonts
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra fonts-comfortaa
  # reference blender for the sprite benchmark
  libpixman-1-dev
  # window, input, sound, music, dialogs; xdg-open for the manual
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev freepats timgm6mb-soundfont xdg-utils
)

test_packages=(
  # fuzzing
  clang libclang-rt-14-dev
  # end-to-end tests
  xvfb xdotool x11-apps x11-utils imagemagick openbox
  # the manual in a headless browser
  chromium
  # the desktop entry, the metainfo and the package
  desktop-file-utils appstream lintian
  # the same game on aarch64: a cross build run under qemu-user
  crossbuild-essential-arm64 qemu-user libsleef-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
)

case "${1:-}" in
  "") ;;
  --test) packages+=("${test_packages[@]}") ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

# The arm64 packages need the architecture; the lists are then refreshed
# below, since the new architecture's packages are all missing.
if [ "${1:-}" = --test ] && [ "$(dpkg --print-architecture)" != arm64 ] &&
  ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "install-deps: adding the arm64 architecture" >&2
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
