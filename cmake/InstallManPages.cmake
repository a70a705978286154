# Run by cmake --install (and CPack): the manual pages finished with the program folder under
# the prefix of this install, compressed as Debian wants them and installed. CPack's archives
# are staged in the build tree, which is not where the game will live: they name the folder of
# the configured prefix.
set(prefix "${CMAKE_INSTALL_PREFIX}")
if(prefix MATCHES "/_CPack_Packages/")
  set(PICTARO_INSTALL_FULL_GAMEDIR "${PICTARO_CONFIGURED_GAMEDIR}")
else()
  cmake_path(ABSOLUTE_PATH PICTARO_GAMEDIR BASE_DIRECTORY "${prefix}" NORMALIZE
             OUTPUT_VARIABLE PICTARO_INSTALL_FULL_GAMEDIR)
endif()
cmake_path(ABSOLUTE_PATH PICTARO_MANDIR BASE_DIRECTORY "${prefix}" OUTPUT_VARIABLE mandir)
file(MAKE_DIRECTORY "${PICTARO_MAN_OUT}")
set(pages)
foreach(template IN LISTS PICTARO_MAN_PAGES)
  cmake_path(GET template STEM LAST_ONLY page)  # pictaro.6
  configure_file("${template}" "${PICTARO_MAN_OUT}/${page}" @ONLY)
  execute_process(COMMAND "${PICTARO_GZIP}" -9nc "${PICTARO_MAN_OUT}/${page}"
                  OUTPUT_FILE "${PICTARO_MAN_OUT}/${page}.gz" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot compress the manual page ${page}")
  endif()
  list(APPEND pages "${PICTARO_MAN_OUT}/${page}.gz")
endforeach()
file(INSTALL DESTINATION "${mandir}/man6" TYPE FILE FILES ${pages})
