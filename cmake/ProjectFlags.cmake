# The compiler flags of this project's own code, as targets each of its targets links, so
# that no flag depends on where in the tree it was set, and other code (GoogleTest) is
# held to none of the warnings.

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
