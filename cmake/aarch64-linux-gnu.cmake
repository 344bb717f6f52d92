# Cross build for 64-bit ARM (a phone's CPU) with Debian's cross compilers and the multiarch
# arm64 libraries (scripts/setup --arm64 installs both). The programs it builds run on this
# machine through qemu's user emulation, so CTest and GoogleTest's test discovery work as they
# do natively.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Multiarch keeps the guest's libraries under /usr/lib/aarch64-linux-gnu of this root; only
# libraries and packages are looked up in it, programs (javac, the generator) are the host's.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for the arm64 libraries")

# The guest's loader and libraries are found at their usual paths (-L /). The cross
# toolchain's own folder (/usr/aarch64-linux-gnu) holds an older libc than the multiarch
# libraries: mixed together, any program that starts a thread hangs.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
