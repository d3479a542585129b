# Cross-compiles for 64-bit ARM Linux with Debian's GCC cross compiler. Every program is static, so
# that qemu-user runs the tool and the tests with no ARM libraries at all (qemu's -L would also
# send some of the tool's own paths into a sysroot first).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
set(MCRECIPE_DEB_ARCHITECTURE arm64)
set(MCRECIPE_RPM_ARCHITECTURE aarch64)
