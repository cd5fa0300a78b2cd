# The Windows programs' version resources and manifests, and the licence and read-me that
# the installer and the zip carry beside them.

set(programs goibako-thin)
if(TARGET goibako-thin-gui)
  list(APPEND programs goibako-thin-gui)
endif()
foreach(GOIBAKO_PROGRAM IN LISTS programs)
  set(GOIBAKO_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${GOIBAKO_PROGRAM}.manifest)
  configure_file(windows/program.manifest.in ${GOIBAKO_MANIFEST} @ONLY)
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${GOIBAKO_PROGRAM}.rc)
  configure_file(windows/program.rc.in ${resources} @ONLY)
  target_sources(${GOIBAKO_PROGRAM} PRIVATE ${resources})
  set_source_files_properties(${resources} TARGET_DIRECTORY ${GOIBAKO_PROGRAM}
                              PROPERTIES OBJECT_DEPENDS ${GOIBAKO_MANIFEST})
endforeach()

# Notepad of every Windows version, a Japanese one too, shows UTF-8 text with a byte order
# mark and CR LF line ends as meant; without the mark older ones read it in the ANSI code
# page, and without CR they show one long line.
string(ASCII 239 187 191 byte_order_mark)
foreach(text IN ITEMS ${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/windows/README.txt)
  file(READ ${text} content)
  string(REPLACE "\n" "\r\n" content "${content}")
  cmake_path(GET text STEM name)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.txt "${byte_order_mark}${content}")
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}.txt DESTINATION .)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${text})
endforeach()
