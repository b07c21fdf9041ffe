#!/usr/bin/env bash
# Cross-builds the game for 64-bit ARM Linux (Release, build/arm64) and runs it under user-mode
# emulation: the unit test programs, one bot game and the model sheet. It also checks that the
# arm64 build's assets are byte for byte the host build's and that bot games give the same
# summary on both. Installs what is missing first (scripts/setup.sh --arm64).
#   scripts/cross-arm64.sh           everything (host reference: build/release)
#   scripts/cross-arm64.sh --smoke   the game and a few test programs, one short bot game; the
#                                    host reference is build/asan when scripts/test.sh left one
# Ends with "N passed, N failed"; the exit code is 0 only when nothing failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

smoke=0
for arg in "$@"; do
  case "$arg" in
    --smoke) smoke=1 ;;
    *) echo "cross-arm64: unknown option '$arg' (known: --smoke)" >&2; exit 2 ;;
  esac
done

"$root/scripts/setup.sh" --arm64
qemu="$(command -v qemu-aarch64-static)" || { echo "cross-arm64: qemu-aarch64-static is missing after setup" >&2; exit 1; }

jobs="${DINO_JOBS:-$(nproc)}"
export CCACHE_DIR="${CCACHE_DIR:-$root/build/.ccache}"
build="$root/build/arm64"

# The host build to compare with, and in the smoke its generators, so they are not built twice.
host_tools=""
if [ "$smoke" -eq 1 ]; then
  host="$root/build/asan"
  [ -x "$host/tools/dino_gen_models" ] && [ -x "$host/tools/dino_gen_images" ] &&
    [ -x "$host/tools/dino_gen_sounds" ] && host_tools="$host/tools"
  programs=(test_platform_json test_platform_engine test_platform_tween test_platform_physics test_sdk test_game_data)
  targets=(dino dino_assets "${programs[@]}")
  bench=OFF
  bot_seconds=20
  seeds=(1)
else
  host="$root/build/release"
  programs=()
  targets=(all)
  bench=ON
  bot_seconds=60
  seeds=(1 2 3)
fi

echo "cross-arm64: configuring $build"
mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/aarch64-linux-gnu.cmake" \
  -DDINO_BUILD_TESTS=ON -DDINO_BUILD_BENCH="$bench" -DDINO_HOST_TOOLS="$host_tools" \
  ${DINO_UNITY_BATCH:+-DDINO_UNITY_BATCH="$DINO_UNITY_BATCH"} >"$build/configure.log" 2>&1 || {
  echo "cross-arm64: configuring failed:" >&2; tail -n 40 "$build/configure.log" >&2; exit 1; }
echo "cross-arm64: building ${targets[*]}"
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

if [ "$smoke" -eq 0 ]; then
  echo "cross-arm64: building the host reference in $host"
  cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDINO_BUILD_TESTS=OFF -DDINO_BUILD_BENCH=OFF >/dev/null
  cmake --build "$host" -j "$jobs" --target dino dino_assets
  mapfile -t programs < <(cd "$build/bin" && ls test_* | sort)
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
pass() { passed=$((passed + 1)); echo "  ok    $1"; }
fail() { failed=$((failed + 1)); echo "  FAIL  $1"; }

# A test program counts its own tests; one that dies or hangs counts one failure more.
echo "cross-arm64: test programs under $(basename "$qemu")"
for program in "${programs[@]}"; do
  log="$work/$program.log"
  code=0
  (cd "$build" && timeout 900 "$qemu" "bin/$program" >"$log" 2>&1) || code=$?
  ok=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\.$/\1/p' "$log" | tail -n 1)
  bad=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below:$/\1/p' "$log" | tail -n 1)
  skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\?, listed below:$/\1/p' "$log" | tail -n 1)
  passed=$((passed + ${ok:-0}))
  failed=$((failed + ${bad:-0}))
  if [ "$code" -ne 0 ] && [ -z "$bad" ]; then
    failed=$((failed + 1))
    [ "$code" -eq 124 ] && why="hung (killed after 900 s)" || why="exit $code"
    echo "  FAIL  $program: $why; last lines:"; tail -n 20 "$log" | sed 's/^/        /'
  elif [ -n "$bad" ]; then
    echo "  FAIL  $program: ${ok:-0} passed, $bad failed:"; grep '^\[  FAILED  \] [A-Z]' "$log" | sed 's/^/        /'
  else
    echo "  ok    $program: ${ok:-0} passed${skipped:+, $skipped skipped}"
    grep -h -A1 '^\[ *SKIPPED *\] [A-Z]' "$log" | sed 's/^/        /' || true
  fi
done

bot() { # bot DINO SEED SECONDS -> the summary line on stdout
  local dino="$1" seed="$2" seconds="$3" run
  run="$(mktemp -d -p "$work")"
  "${@:4}" "$dino" --headless --bot --start-game 1 --seconds "$seconds" --seed "$seed" --data-dir "$run/data" 2>"$run/err.txt" ||
    { echo "bot game failed (exit $?): $(tail -n 5 "$run/err.txt")"; return 1; }
}

echo "cross-arm64: games under emulation"
if summary="$(bot "$build/bin/dino" "${seeds[0]}" "$bot_seconds" "$qemu")"; then
  pass "bot game, seed ${seeds[0]}, ${bot_seconds} s: $summary"
else
  fail "bot game, seed ${seeds[0]}: $summary"
fi
if [ "$smoke" -eq 0 ]; then
  if (cd "$work" && "$qemu" "$build/bin/dino" --headless --model-sheet "$work/sheet.png" >"$work/sheet.log" 2>&1) &&
    [ -s "$work/sheet.png" ]; then
    pass "model sheet ($(stat -c %s "$work/sheet.png") bytes)"
  else
    fail "model sheet: $(tail -n 5 "$work/sheet.log")"
  fi
fi

# The arm64 assets come from generators built for this machine: the same bytes as a native build.
manifest() { (cd "$1" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum); }
echo "cross-arm64: against the host build in $host"
if [ -x "$host/bin/dino" ] && [ -d "$host/bin/assets" ]; then
  manifest "$host/bin/assets" >"$work/host.sha256"
  manifest "$build/bin/assets" >"$work/arm64.sha256"
  if cmp -s "$work/host.sha256" "$work/arm64.sha256"; then
    pass "assets identical ($(wc -l <"$work/arm64.sha256") files)"
  else
    fail "assets differ:"; diff "$work/host.sha256" "$work/arm64.sha256" | head -n 20 | sed 's/^/        /'
  fi
  # Same seed, same game: float results must not depend on the architecture.
  for seed in "${seeds[@]}"; do
    if [ "$seed" = "${seeds[0]}" ]; then
      arm="$summary"
    else
      arm="$(bot "$build/bin/dino" "$seed" "$bot_seconds" "$qemu")" || true
    fi
    native="$(bot "$host/bin/dino" "$seed" "$bot_seconds")" || true
    if [ "$arm" = "$native" ] && [[ "$arm" == "{"* ]]; then
      pass "seed $seed gives the same game on arm64 and the host"
    else
      fail "seed $seed: arm64 $arm"; echo "        host  $native"
    fi
  done
else
  echo "  (no host build in $host: assets and games not compared; scripts/test.sh or scripts/play.sh makes one)"
fi

echo "arm64: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
