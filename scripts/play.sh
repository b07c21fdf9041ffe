#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game (see
# docs/running.md). Without a display and without arguments a bot plays one game headless: a
# progress line every 10 s of game time, the summary at the end, and a screenshot of the last
# frame. With arguments and no display, the game runs headless with those arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

build="$root/build/release"
export CCACHE_DIR="${CCACHE_DIR:-$root/build/.ccache}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDINO_BUILD_TESTS=OFF -DDINO_BUILD_BENCH=OFF
cmake --build "$build" -j "${DINO_JOBS:-$(nproc)}" --target dino dino_assets

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  # A plain start runs the game as a player gets it: splash, start scene, arena.
  exec "$build/bin/dino" "$@"
fi
if [ $# -gt 0 ]; then
  echo "play: no display found; running headless (Ctrl+C stops it)"
  exec "$build/bin/dino" --headless "$@"
fi
shot="$root/build/play-last-frame.png"
echo "play: no display found; a bot plays one game headless"
# One pipe for both streams keeps the progress lines and the summary in order.
"$build/bin/dino" --headless --bot --start-game 1 --progress 10 --screenshot "$shot" --data-dir "$root/build/play-data" 2>&1 |
  grep --line-buffered -v '^\[debug\]'
echo "play: the last frame is in $shot"
