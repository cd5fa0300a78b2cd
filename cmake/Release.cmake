# The release this version is: its date from CHANGELOG.md, every time stamp of its
# programs and packages that date's midnight (UTC), its programs stripped once.

# The newest dated release heading of CHANGELOG.md: "## [1.1.0] - 2026-12-20", also without
# the brackets, with a "v", or with another dash ("## 1.1.0 — 2026-12-20"). Its date is the
# release's and every package's time stamp. A version that has no such entry yet is not
# released: it builds and tests, but cpack refuses to package it.
set(release_heading
    "^## +\\[?v?([0-9]+\\.[0-9]+\\.[0-9]+)\\]?[^0-9]+([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])")
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md releases REGEX "${release_heading}"
     ENCODING UTF-8)
list(GET releases 0 newest_release)
string(REGEX MATCH "${release_heading}" newest_release "${newest_release}")
set(GOIBAKO_RELEASE_DATE ${CMAKE_MATCH_2})
if(CMAKE_MATCH_1 VERSION_EQUAL PROJECT_VERSION)
  set(GOIBAKO_UNRELEASED "")
else()
  set(GOIBAKO_UNRELEASED
      "CHANGELOG.md has no dated entry for ${PROJECT_VERSION} (its newest is ${CMAKE_MATCH_1})")
  message(STATUS "Not released yet: ${GOIBAKO_UNRELEASED}")
endif()
# Reproducible packages: every time stamp in them is the release date's midnight, UTC.
execute_process(COMMAND date -u -d ${GOIBAKO_RELEASE_DATE} +%s
                OUTPUT_VARIABLE GOIBAKO_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)

# Installs the program `target` as a stripped copy made once when it is linked, so that
# every package of a build carries the very same bytes (CPack would strip each package's
# copy anew, and strip stamps a Windows program with the time it runs unless told the date).
function(goibako_install_program target)
  set(stripped ${PROJECT_BINARY_DIR}/stripped/$<TARGET_FILE_NAME:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/stripped
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${GOIBAKO_SOURCE_DATE_EPOCH}
            ${CMAKE_STRIP} -o ${stripped} $<TARGET_FILE:${target}>
    VERBATIM)
  install(PROGRAMS ${stripped} DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
