#!/usr/bin/env bash
# Installs the Debian packages Fizzant needs. Without options: what building
# and playing the game needs (tools/play.sh). With --test: also what only the
# tests need (a browser for the manual, the validators of the desktop files,
# lintian, a virtual display), which a player never has to download.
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
  # replays: their compression, and the tool's pictures of them
  libzstd-dev libstb-dev
  # art generator (build time only) and its fonts
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra fonts-comfortaa
  # reference blender for the sprite benchmark
  libpixman-1-dev
  # window, input, sound, music, dialogs; xdg-open for the manual
  libsdl2-dev libsdl2-mixer-dev libimgui-dev freepats timgm6mb-soundfont xdg-utils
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

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
