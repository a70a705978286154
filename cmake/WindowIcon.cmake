# The window's icon where the system takes it from the program at run time (X11, Wayland): the
# program's icon artwork rendered to a PNG at build time and built into the media library,
# so no extra file ships. (On Windows the window class takes the executable's icon resource.)
find_program(PICTARO_ICON_RSVG_CONVERT rsvg-convert REQUIRED)
set(PICTARO_WINDOW_ICON_SVG ${CMAKE_SOURCE_DIR}/src/platform/media/win32_icon.svg)
set(PICTARO_WINDOW_ICON_DIR ${CMAKE_BINARY_DIR}/generated/platform)
set(PICTARO_WINDOW_ICON_PNG ${PICTARO_WINDOW_ICON_DIR}/window_icon.png)
set(PICTARO_WINDOW_ICON_HEADER ${PICTARO_WINDOW_ICON_DIR}/window_icon_png.h)
add_custom_command(OUTPUT ${PICTARO_WINDOW_ICON_HEADER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PICTARO_WINDOW_ICON_DIR}
  COMMAND ${PICTARO_ICON_RSVG_CONVERT} -w 64 -h 64 -o ${PICTARO_WINDOW_ICON_PNG}
          ${PICTARO_WINDOW_ICON_SVG}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PICTARO_WINDOW_ICON_PNG}
          -DOUTPUT=${PICTARO_WINDOW_ICON_HEADER} -DNAME=kWindowIconPng
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
  DEPENDS ${PICTARO_WINDOW_ICON_SVG} ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake VERBATIM)
target_sources(pictaro_media PRIVATE ${PICTARO_WINDOW_ICON_HEADER})
target_include_directories(pictaro_media PRIVATE ${CMAKE_BINARY_DIR}/generated)
