# The Debian package's files besides the programs: the menu entry, the AppStream metainfo
# and the icons, all under one application id, the manual pages in English and Japanese,
# and the copyright and
# changelog that Debian asks for.

# Compresses `input` at build time, as Debian wants manual pages and changelogs.
function(gzip_at_build input output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND gzip -9 -n -c ${input} > ${output}
    DEPENDS ${input}
    VERBATIM)
endfunction()

set(compressed)
set(manual_pages goibako-thin)
if(GOIBAKO_BUILD_GUI)
  list(APPEND manual_pages goibako-thin-gui)
  install(FILES linux/${GOIBAKO_APPLICATION_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(linux/${GOIBAKO_APPLICATION_ID}.metainfo.xml.in
                 ${GOIBAKO_APPLICATION_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${GOIBAKO_APPLICATION_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  foreach(size 16 32 48 64 128 256)
    install(FILES icons/goibako-thin-${size}.png DESTINATION ${icons}/${size}x${size}/apps
            RENAME ${GOIBAKO_APPLICATION_ID}.png)
  endforeach()
  install(FILES icons/goibako-thin.svg DESTINATION ${icons}/scalable/apps
          RENAME ${GOIBAKO_APPLICATION_ID}.svg)
endif()

# Each page in English and in Japanese, which `man` shows under a Japanese locale.
foreach(page IN LISTS manual_pages)
  foreach(language IN ITEMS "" ja/)
    set(built ${CMAKE_CURRENT_BINARY_DIR}/${language}${page}.1)
    configure_file(man/${language}${page}.1.in ${built} @ONLY)
    gzip_at_build(${built} ${built}.gz)
    install(FILES ${built}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}man1)
    list(APPEND compressed ${built}.gz)
  endforeach()
endforeach()

# The changelog's date in the form its format asks for.
execute_process(COMMAND date -u -R -d ${GOIBAKO_RELEASE_DATE}
                OUTPUT_VARIABLE GOIBAKO_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(debian/changelog.in changelog @ONLY)
gzip_at_build(${CMAKE_CURRENT_BINARY_DIR}/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
# The project's own changelog, which Debian's points to.
gzip_at_build(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${CMAKE_CURRENT_BINARY_DIR}/CHANGELOG.md.gz)
list(APPEND compressed ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
     ${CMAKE_CURRENT_BINARY_DIR}/CHANGELOG.md.gz)
install(FILES debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
              ${CMAKE_CURRENT_BINARY_DIR}/CHANGELOG.md.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
add_custom_target(compressed_documentation ALL DEPENDS ${compressed})
