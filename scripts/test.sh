#!/usr/bin/env bash
# Installs what is missing, builds with the address and undefined-behaviour sanitizers and
# runs the whole CTest suite. Usage: scripts/test.sh [ctest arguments...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

build="$root/build/asan"
# DINO_JOBS caps build and test parallelism (several builds sharing one machine).
jobs="${DINO_JOBS:-$(nproc)}"
export CCACHE_DIR="${CCACHE_DIR:-$root/build/.ccache}"
# DINO_UNITY_BATCH, when set, chooses the unity batch size (.ci/run: 0, one batch per target).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDINO_SANITIZE=ON -DDINO_WERROR=ON \
  ${DINO_UNITY_BATCH:+-DDINO_UNITY_BATCH="$DINO_UNITY_BATCH"}
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 600 "$@"
