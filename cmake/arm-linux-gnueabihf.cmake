# Cross-compiles for 32-bit ARM Linux (ARMv7 with hardware floating point, as Raspberry Pi OS has
# it); the tests run under qemu-user. Debian's armhf C and C++ libraries are ARMv7 code, which an
# ARMv6 processor (Raspberry Pi 1 and Zero) cannot run; the tests emulate the plainest ARMv7
# processor with VFPv3 and NEON, the Cortex-A8, so that nothing of a later one slips in.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(MCRECIPE_CROSS_TRIPLET arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)
set(MCRECIPE_QEMU_CPU cortex-a8 CACHE STRING "The processor that qemu-user emulates for the tests")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
