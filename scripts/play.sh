#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Without a display it says so and
# runs headless. Extra arguments go to the game (see docs/running.md).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

build="$root/build/release"
export CCACHE_DIR="${CCACHE_DIR:-$root/build/.ccache}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDINO_BUILD_TESTS=OFF -DDINO_BUILD_BENCH=OFF
cmake --build "$build" -j "${DINO_JOBS:-$(nproc)}" --target dino dino_assets

# A plain start runs the game as a player gets it: splash, start scene, arena.
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display found; running headless (Ctrl+C stops it)"
  args=(--headless "${args[@]}")
fi
exec "$build/bin/dino" "${args[@]}"
