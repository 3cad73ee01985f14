#!/usr/bin/env bash
# Installs the Debian packages Fizzant needs to build, test and run.
# Only what is missing is installed; the package lists are refreshed first
# when something is missing, since a fresh machine may have none. Another
# install running at the same time is waited for, not failed on.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ clang pkg-config
  # tests, benchmarks, fuzzing
  libgtest-dev libgmock-dev googletest libbenchmark-dev libclang-rt-14-dev
  # tool: JSON and argument parsing
  nlohmann-json3-dev libcli11-dev
  # art generator (build time only) and its fonts
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-comfortaa
  # reference blender for the sprite benchmark
  libpixman-1-dev
  # window, input, sound, music, dialogs
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev freepats timgm6mb-soundfont xdg-utils
  # end-to-end tests
  xvfb xdotool x11-apps x11-utils imagemagick openbox
)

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
