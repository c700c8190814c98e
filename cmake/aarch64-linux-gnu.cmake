# 64-bit Arm with Debian's cross compiler; MPFR, GMP and GoogleTest come from the
# arm64 multiarch packages. Tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The loader is the arm64 C library's, which the multiarch packages bring, not the
# cross toolchain's (-L /usr/aarch64-linux-gnu): that one lags Debian's updates of the
# other, and with its libc.so every new thread hangs.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
