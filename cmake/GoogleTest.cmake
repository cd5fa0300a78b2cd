# GoogleTest is built from Debian's source package with this project's compiler and
# sanitizers (not its warnings), so the same tests build natively, under the sanitizers and
# for Windows.
set(GOIBAKO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${GOIBAKO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
target_link_libraries(gtest PRIVATE goibako::sanitizers)
target_link_libraries(gtest_main PRIVATE goibako::sanitizers)
include(GoogleTest)
