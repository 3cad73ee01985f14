# Cross build for 64-bit Arm Linux with Debian's cross compilers
# (crossbuild-essential-arm64) and the arm64 libraries of multiarch
# (libsleef-dev:arm64, libgtest-dev:arm64); programs run under qemu-user.
# Use with -DFIZZANT_HOST_TOOLS=<a build folder of this machine>.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;/usr/aarch64-linux-gnu)
# pkg-config answers with the arm64 libraries (libstb-dev:arm64), not this
# machine's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
