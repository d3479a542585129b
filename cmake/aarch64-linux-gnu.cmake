# Cross-compiles for 64-bit ARM Linux; the tests run under qemu-user, emulating the plainest ARMv8.0
# processor, the Cortex-A53 (Raspberry Pi 3), so that nothing of a later one slips in.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(MCRECIPE_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
set(MCRECIPE_QEMU_CPU cortex-a53 CACHE STRING "The processor that qemu-user emulates for the tests")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
