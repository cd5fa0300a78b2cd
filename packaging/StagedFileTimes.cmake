# Run by cpack once the files are staged: gives each of them the release date's time.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(path IN LISTS staged)
  execute_process(COMMAND touch -h -d @${CPACK_GOIBAKO_SOURCE_DATE_EPOCH} ${path}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
