# The release packages, made by CPack from the install rules: on Linux the Debian package,
# on Windows the installer and the portable zip. Every package takes its version from
# project(VERSION), and its date and time stamps from the same release's entry in
# CHANGELOG.md (Release.cmake).

file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE GOIBAKO_COPYRIGHT REGEX "^Copyright " ENCODING UTF-8)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
# Not a release (see Release.cmake): cpack refuses.
set(CPACK_GOIBAKO_UNRELEASED ${GOIBAKO_UNRELEASED})
set(CPACK_GOIBAKO_SOURCE_DATE_EPOCH ${GOIBAKO_SOURCE_DATE_EPOCH})

# The program's name in the task bar, the menus and the list of installed programs.
set(GOIBAKO_APPLICATION_TITLE "語彙箱間引きツール")

set(CPACK_PACKAGE_NAME goibako-thin)
set(CPACK_PACKAGE_VENDOR "the 語彙箱 間引きツール authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "thin a 語彙箱 text dictionary into a smaller copy")
# The source encodings the programs read, as the package texts (this description, the
# AppStream metainfo) name them.
set(GOIBAKO_SOURCE_ENCODINGS "Shift_JIS, EUC-JP or UTF-8")
set(GOIBAKO_SOURCE_ENCODINGS_JA "Shift_JIS、EUC-JP または UTF-8")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "The window program goibako-thin-gui and the command-line program\n"
  "goibako-thin read a dictionary in the 語彙箱 text format\n"
  "(${GOIBAKO_SOURCE_ENCODINGS}, one entry per line) and write a smaller copy\n"
  "in the same encoding: only the entries with a single-word headword, without\n"
  "the reading groups in full-width braces, and on request without the\n"
  "pronunciation lines.")
# A package of the command line alone, from a build without the window program.
if(NOT GOIBAKO_BUILD_GUI)
  string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "The command-line program goibako-thin reads a dictionary in the 語彙箱 text\n"
    "format (${GOIBAKO_SOURCE_ENCODINGS}, one entry per line) and writes a smaller\n"
    "copy in the same encoding: only the entries with a single-word headword,\n"
    "without the reading groups in full-width braces, and on request without the\n"
    "pronunciation lines.")
endif()
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/CPackOptions.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/StagedFileTimes.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  set(CPACK_GENERATOR NSIS64 ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
  # The zip holds the files themselves, with no folder around them.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  # The installer's script is ours (packaging/windows/NSIS.template.in).
  list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
  set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "INPUTCHARSET UTF8" WX)
  set(CPACK_NSIS_DISPLAY_NAME ${GOIBAKO_APPLICATION_TITLE})
  set(CPACK_PACKAGE_INSTALL_DIRECTORY ${GOIBAKO_APPLICATION_TITLE})
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY goibako-thin)
  set(CPACK_NSIS_INSTALLED_ICON_NAME goibako-thin-gui.exe)
  set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
  set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/ui/icons/goibako-thin-gui.ico)
  set(CPACK_NSIS_MUI_UNIICON ${CPACK_NSIS_MUI_ICON})
  # Not a CPack setting: only CPACK_ variables reach the installer's script.
  set(CPACK_GOIBAKO_COPYRIGHT ${GOIBAKO_COPYRIGHT})
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # The project has no mail address of its own; .invalid says so.
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_VENDOR} <maintainers@goibako-thin.invalid>")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Cross-built for 64-bit ARM: dpkg-shlibdeps names the arm64 packages of the libraries
  # (CPackOptions.cmake).
  if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
  endif()
endif()

include(CPack)
