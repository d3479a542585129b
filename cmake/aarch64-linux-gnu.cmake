# Cross-compiles for 64-bit ARM Linux; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(MCRECIPE_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
set(MCRECIPE_DEB_ARCHITECTURE arm64)
set(MCRECIPE_RPM_ARCHITECTURE aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
