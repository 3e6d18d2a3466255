#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the Debian packages the build needs (only the
# missing ones), then configures and builds into the given build folder.
# Usage: scripts/setup.sh BUILD_DIR [extra cmake arguments...]
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:?build folder}
shift

packages=(
  cmake g++ clang make pkg-config python3
  zlib1g-dev libxxhash-dev
  qt6-base-dev qt6-qpa-plugins
  libsdl2-dev libsdl2-mixer-dev
  # The General MIDI sound font the music plays with (only recommended by SDL_mixer's package).
  timgm6mb-soundfont
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  # Real windows under Xvfb are typed into by the engine's tests.
  xdotool
  fonts-liberation python3-pil
  # Only the script benchmark (bench/script_bench) uses it: the interpreter it is measured against.
  lua5.4
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
  elif command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "error: packages missing (${missing[*]}) and neither root nor sudo is available" >&2
    exit 1
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$top" -B "$build_dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build_dir" -j2
