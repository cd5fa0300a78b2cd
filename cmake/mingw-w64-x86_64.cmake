# Cross-builds the programs as 64-bit Windows executables with Debian's mingw-w64 and runs
# them (tests, test discovery) under wine in a prefix of the build tree.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GOIBAKO_MINGW_TRIPLET x86_64-w64-mingw32)
# The -posix compilers give std::thread and friends; the -win32 ones lack them.
set(CMAKE_C_COMPILER ${GOIBAKO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GOIBAKO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${GOIBAKO_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GOIBAKO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime: the .exe files need no DLLs besides Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Each build tree has a wine prefix of its own, made on first use.
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH GOIBAKO_SOURCE_ROOT)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${GOIBAKO_SOURCE_ROOT}/scripts/windows/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix)
