#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Safe to run again; uses apt-get as root and sudo otherwise.
#   scripts/setup.sh           the native build
#   scripts/setup.sh --arm64   also the 64-bit ARM cross-build: the arm64 architecture, the cross
#                              compiler, user-mode emulation and the arm64 libraries
set -euo pipefail

arm64=0
for arg in "$@"; do
  case "$arg" in
    --arm64) arm64=1 ;;
    *) echo "setup: unknown option '$arg' (known: --arm64)" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libglm-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
)
if [ "$arm64" -eq 1 ]; then
  # Header-only libraries (glm, nlohmann-json) are architecture-independent: the host's serve.
  # SDL2_mixer's arm64 package needs a JACK development package of the same architecture; the
  # jackd2 one is the one that can sit beside the host's.
  packages+=(
    g++-aarch64-linux-gnu qemu-user-static
    libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64
    libjack-jackd2-dev:arm64 libcurl4-openssl-dev:arm64 libcpp-httplib-dev:arm64
    libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
  )
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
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

if [ "$arm64" -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "setup: adding the arm64 architecture"
  "${as_root[@]}" dpkg --add-architecture arm64
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
