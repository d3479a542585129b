# Cross-compiles for 32-bit ARM Linux (ARMv7 with hardware floating point, as Raspberry Pi OS has
# it) with Debian's GCC cross compiler. Every program is static, so that qemu-user runs the tool
# and the tests with no ARM libraries at all.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)
set(MCRECIPE_DEB_ARCHITECTURE armhf)
set(MCRECIPE_RPM_ARCHITECTURE armv7hl)
