#!/usr/bin/env bash
# Builds the harnesses of tests/fuzz as libFuzzer targets with clang (coverage-guided, with the
# address sanitizer) and runs each on its seeds in tests/data/fuzz. The undefined-behaviour
# sanitizer is left to the suite's run of the same harnesses (test_fuzz): Debian's clang 14
# cannot compile the engine's coroutines with it and the fuzzer's coverage together.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET [TARGET...]]   (default 60 s; targets: save
# settings script remote eventlog). New interesting inputs go to build/fuzz/corpus/<target>;
# a crash leaves its input as build/fuzz/crash-*. Needs Debian's clang package; the test suite
# runs the same harnesses without it (test_fuzz).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(save settings script remote eventlog)

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ not found (apt-get install clang); nothing built" >&2
  exit 2
fi
build="$root/build/fuzz"
jobs="${DINO_JOBS:-$(nproc)}"
export CCACHE_DIR="${CCACHE_DIR:-$root/build/.ccache}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DDINO_SANITIZE=OFF -DDINO_FUZZERS=ON -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address"
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  echo "== fuzz_$t for ${seconds}s"
  (cd "$build" && "$build/bin/fuzz_$t" -max_total_time="$seconds" -max_len=262144 -timeout=5 \
    "$corpus" "$root/tests/data/fuzz/$t")
done
