# What the ARM toolchain files share: Debian's GCC cross compiler for MCRECIPE_CROSS_TRIPLET and
# its libraries, and every program static, so that qemu-user runs the tool and the tests with no
# ARM libraries at all (qemu's -L would also send some of the tool's own paths into a sysroot).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${MCRECIPE_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${MCRECIPE_CROSS_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${MCRECIPE_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
