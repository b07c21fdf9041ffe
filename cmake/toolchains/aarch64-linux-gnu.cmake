# Cross-build for 64-bit ARM Linux with Debian's cross compiler and the arm64 multiarch
# libraries (scripts/setup.sh --arm64 installs both). Programs that run during the build are
# built for the build machine instead: see DINO_HOST_TOOLS in tools/CMakeLists.txt.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch keeps the arm64 libraries and their CMake packages in /usr/lib/aarch64-linux-gnu,
# which the library architecture makes CMake search first; the headers that all
# architectures share stay in /usr/include. The host's libraries are never found: they live in
# /usr/lib/x86_64-linux-gnu, which is not searched for this architecture.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Find modules that ask pkg-config (FindCURL does) must see the arm64 .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# CTest and test discovery run the arm64 programs through user-mode emulation; the arm64
# loader and libraries are the multiarch ones, so no separate root is needed.
find_program(DINO_QEMU_AARCH64 qemu-aarch64-static)
if(DINO_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DINO_QEMU_AARCH64})
endif()
