# Cross-builds the programs for 64-bit ARM Linux with Debian's cross compiler and runs them
# (tests, test discovery) under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(GOIBAKO_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${GOIBAKO_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${GOIBAKO_CROSS_TRIPLET}-g++)

# The arm64 libraries: the cross C library's, and the system's multiarch folders, where
# Debian's arm64 Qt lives beside the amd64 one (its moc and rcc are the amd64 programs).
set(CMAKE_FIND_ROOT_PATH /usr/${GOIBAKO_CROSS_TRIPLET} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# With Debian's arm64 C library and C++ runtime, which come with the arm64 Qt: the cross C
# library's loader would load those from the multiarch folders, and they do not match it.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
