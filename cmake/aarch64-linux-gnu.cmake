# Cross-builds the programs for 64-bit ARM Linux with Debian's cross compiler and runs them
# (tests, test discovery) under qemu-user, with the cross C library as the system root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(GOIBAKO_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${GOIBAKO_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${GOIBAKO_CROSS_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${GOIBAKO_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime linked in: the package then needs only the C library, whose arm64 package
# dpkg-shlibdeps can name from the cross one.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libstdc++ -static-libgcc")

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${GOIBAKO_CROSS_TRIPLET})
