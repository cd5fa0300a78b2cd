# The compiler flags of this project's own code, as targets each of its targets links, so
# that no flag depends on where in the tree it was set, and other code (GoogleTest) is
# held to none of the warnings.

# Where the tree and the build are leaves no trace in what is built (the debug information,
# and with it the ELF build id, which is a hash of it): two builds of one commit in other
# folders give the same bytes. The build's own map comes last, so that it wins where the
# build is inside the tree.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
# A Windows program carries no link time (nor, with it, a checksum that changes).
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

add_library(goibako_warnings INTERFACE)
add_library(goibako::warnings ALIAS goibako_warnings)
target_compile_options(goibako_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)

# AddressSanitizer and UBSan with GOIBAKO_SANITIZE; any finding stops the program.
add_library(goibako_sanitizers INTERFACE)
add_library(goibako::sanitizers ALIAS goibako_sanitizers)
if(GOIBAKO_SANITIZE)
  target_compile_options(goibako_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(goibako_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# ThreadSanitizer with GOIBAKO_SANITIZE_THREADS, for the threaded run; it cannot be
# combined with AddressSanitizer.
if(GOIBAKO_SANITIZE_THREADS)
  if(GOIBAKO_SANITIZE)
    message(FATAL_ERROR "GOIBAKO_SANITIZE_THREADS and GOIBAKO_SANITIZE exclude each other")
  endif()
  target_compile_options(goibako_sanitizers INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(goibako_sanitizers INTERFACE -fsanitize=thread)
endif()
