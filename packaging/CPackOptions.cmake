# Read by cpack for each generator.
if(CPACK_GOIBAKO_UNRELEASED)
  message(FATAL_ERROR "Not a release: ${CPACK_GOIBAKO_UNRELEASED}")
endif()

# Every time stamp in a package is the release date's, so that two builds of one commit
# give the same bytes: the generators take the .deb's and the zip's from here, the staged
# files (which the installer keeps the times of) are set to it before packaging.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_GOIBAKO_SOURCE_DATE_EPOCH})

# A cross-built package's dependencies are the packages of its architecture's libraries.
if(CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  set(ENV{DEB_HOST_ARCH} ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
endif()

# The installer and the zip of one build get names that tell them apart.
if(CPACK_GENERATOR MATCHES "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-portable")
endif()
