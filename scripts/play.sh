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

args=("$@")
# Until the splash and menu scenes exist, a plain start goes straight into a game in the arena
# (a new one starts at level 1 after each game over).
if [ ${#args[@]} -eq 0 ]; then
  args=(--start-game 1)
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display found; running headless (Ctrl+C stops it)"
  args=(--headless "${args[@]}")
fi
exec "$build/bin/dino" "${args[@]}"
