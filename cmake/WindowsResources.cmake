# The Windows program's resources: the icon (made from its SVG at build time), the manifest and
# the version information, compiled by windres into the program.
enable_language(RC)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(PICTARO_ICON_SVG ${CMAKE_SOURCE_DIR}/src/platform/media/win32_icon.svg)
set(PICTARO_ICON_DIR ${CMAKE_BINARY_DIR}/icon)
set(PICTARO_ICON_FILE ${PICTARO_ICON_DIR}/pictaro.ico)
set(PICTARO_MANIFEST_FILE ${CMAKE_SOURCE_DIR}/src/platform/media/win32_pictaro.manifest)
set(icon_pngs)
foreach(size 16 24 32 48 64 256)
  list(APPEND icon_pngs ${PICTARO_ICON_DIR}/icon-${size}.png)
  add_custom_command(OUTPUT ${PICTARO_ICON_DIR}/icon-${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PICTARO_ICON_DIR}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${PICTARO_ICON_DIR}/icon-${size}.png
            ${PICTARO_ICON_SVG}
    DEPENDS ${PICTARO_ICON_SVG} VERBATIM)
endforeach()
# The large image stays PNG inside the .ico, as Windows Vista and later read it.
list(REMOVE_ITEM icon_pngs ${PICTARO_ICON_DIR}/icon-256.png)
add_custom_command(OUTPUT ${PICTARO_ICON_FILE}
  COMMAND ${ICOTOOL} -c -o ${PICTARO_ICON_FILE} ${icon_pngs}
          --raw=${PICTARO_ICON_DIR}/icon-256.png
  DEPENDS ${icon_pngs} ${PICTARO_ICON_DIR}/icon-256.png VERBATIM)
configure_file(${CMAKE_SOURCE_DIR}/src/platform/media/win32_resources.rc.in
  ${CMAKE_BINARY_DIR}/pictaro_resources.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/pictaro_resources.rc PROPERTIES
  OBJECT_DEPENDS "${PICTARO_ICON_FILE};${PICTARO_MANIFEST_FILE}")
target_sources(pictaro PRIVATE ${CMAKE_BINARY_DIR}/pictaro_resources.rc ${PICTARO_ICON_FILE})
