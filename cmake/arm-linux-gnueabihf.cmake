# Cross-compiles for 32-bit ARM Linux (ARMv7 with hardware floating point, as Raspberry Pi OS has
# it); the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(MCRECIPE_CROSS_TRIPLET arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)
set(MCRECIPE_DEB_ARCHITECTURE armhf)
set(MCRECIPE_RPM_ARCHITECTURE armv7hl)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
