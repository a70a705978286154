# cmake --install on Linux, with the GNU install directories: the program folder (the program,
# its data files, the sample sets, the credits and licences) as one folder under the library
# directory, where the game finds everything beside its program; a launcher and the set maker
# in the binaries directory; the desktop entry, the icons, the software-centre metadata, the
# manual pages and the package documents under the data directory.
# The documentation folder is named after the package, as Debian wants it.
set(CMAKE_INSTALL_DOCDIR share/doc/pictaro CACHE PATH "Documentation (share/doc/pictaro)")
include(GNUInstallDirs)
set(PICTARO_INSTALL_GAMEDIR ${CMAKE_INSTALL_LIBDIR}/pictaro CACHE STRING
    "The program folder, relative to the prefix")
# The desktop entry, icon and metadata names (reverse domain name of the studio's site).
set(PICTARO_APP_ID example.orvanel.pictaro)

set(PACKAGING_SOURCE ${CMAKE_SOURCE_DIR}/packaging/linux)
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${PACKAGING_OUT})

install(TARGETS pictaro RUNTIME DESTINATION ${PICTARO_INSTALL_GAMEDIR})

# The launcher finds the program folder relative to itself, so the installed tree can be moved
# (an unpacked .tar.gz, a DESTDIR).
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_BINDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           OUTPUT_VARIABLE bindir)
cmake_path(ABSOLUTE_PATH PICTARO_INSTALL_GAMEDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           OUTPUT_VARIABLE PICTARO_INSTALL_FULL_GAMEDIR)
file(RELATIVE_PATH PICTARO_LAUNCHER_TO_GAME ${bindir} ${PICTARO_INSTALL_FULL_GAMEDIR})
configure_file(${PACKAGING_SOURCE}/pictaro.in ${PACKAGING_OUT}/pictaro @ONLY)
install(PROGRAMS ${PACKAGING_OUT}/pictaro DESTINATION ${CMAKE_INSTALL_BINDIR})

# The releases, newest first, from the package changelog: version, date (YYYY-MM-DD) and the
# change lines of each. The newest must be the project's version.
file(READ ${PACKAGING_SOURCE}/changelog changelog)
string(REPLACE ";" "<semicolon>" changelog "${changelog}")  # kept out of CMake's lists
string(REGEX MATCHALL "pictaro \\([^)]+\\)[^\n]*\n(\n|  [^\n]*\n)+ -- [^\n]+" entries "${changelog}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(PICTARO_RELEASES "")
set(PICTARO_RELEASE_DATE "")
foreach(entry IN LISTS entries)
  string(REGEX MATCH "^pictaro \\(([^)]+)\\)" _ "${entry}")
  set(version ${CMAKE_MATCH_1})
  if(NOT entry MATCHES "\n -- [^\n]+>  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9]+) ")
    message(FATAL_ERROR "packaging/linux/changelog: no date in the entry of ${version}")
  endif()
  set(day ${CMAKE_MATCH_1})
  list(FIND months ${CMAKE_MATCH_2} month)
  math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
  if(month LESS 10)
    set(month 0${month})
  endif()
  set(date ${CMAKE_MATCH_3}-${month}-${day})
  if(PICTARO_RELEASE_DATE STREQUAL "")
    set(PICTARO_RELEASE_DATE ${date})
    if(NOT version STREQUAL PROJECT_VERSION)
      message(FATAL_ERROR "packaging/linux/changelog: the newest entry is ${version}, "
                          "the project is ${PROJECT_VERSION}")
    endif()
  endif()
  # "  * text" starts a change, deeper-indented lines continue it.
  string(REGEX MATCHALL "\n  \\* [^\n]*(\n    [^\n]*)*" changes "${entry}")
  set(items "")
  foreach(change IN LISTS changes)
    string(REGEX REPLACE "^\n  \\* " "" change "${change}")
    string(REGEX REPLACE "\n +" " " change "${change}")
    string(REPLACE "<semicolon>" ";" change "${change}")
    string(APPEND items "          <li>${change}</li>\n")
  endforeach()
  string(APPEND PICTARO_RELEASES
    "    <release version=\"${version}\" date=\"${date}\">\n"
    "      <description>\n        <ul>\n${items}        </ul>\n      </description>\n"
    "    </release>\n")
endforeach()
if(PICTARO_RELEASE_DATE STREQUAL "")
  message(FATAL_ERROR "packaging/linux/changelog: no entry read")
endif()

# Screenshots: the README's, named from docs/screenshots/ and published under the site.
set(PICTARO_SCREENSHOT_URL https://orvanel.example/pictaro/screenshots/ CACHE STRING
    "Where the files of docs/screenshots/ are published")
set(screenshots
  "main-menu.png|The main menu"
  "browser.png|Choosing a picture in a puzzle set"
  "playing.png|Playing, one tile picked for a swap")
set(PICTARO_SCREENSHOTS "")
set(kind " type=\"default\"")
foreach(shot IN LISTS screenshots)
  string(REPLACE "|" ";" shot "${shot}")
  list(GET shot 0 file)
  list(GET shot 1 caption)
  set(png ${CMAKE_SOURCE_DIR}/docs/screenshots/${file})
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "docs/screenshots/${file} is named in the metadata but missing")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${png})
  # The PNG header's width and height, big-endian at bytes 16 and 20.
  file(READ ${png} size OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${size} 0 8 width)
  string(SUBSTRING ${size} 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  string(APPEND PICTARO_SCREENSHOTS
    "    <screenshot${kind}>\n      <caption>${caption}</caption>\n"
    "      <image type=\"source\" width=\"${width}\" height=\"${height}\">"
    "${PICTARO_SCREENSHOT_URL}${file}</image>\n    </screenshot>\n")
  set(kind "")
endforeach()

configure_file(${PACKAGING_SOURCE}/pictaro.desktop.in
               ${PACKAGING_OUT}/${PICTARO_APP_ID}.desktop @ONLY)
configure_file(${PACKAGING_SOURCE}/pictaro.metainfo.xml.in
               ${PACKAGING_OUT}/${PICTARO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PACKAGING_OUT}/${PICTARO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PACKAGING_OUT}/${PICTARO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# The program's icon in the hicolor theme: rendered at each size, and the drawing itself.
set(generated_files)
foreach(size 16 22 24 32 48 64 128 256)
  set(out ${PACKAGING_OUT}/icons/${size}x${size}/apps/${PICTARO_APP_ID}.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGING_OUT}/icons/${size}x${size}/apps
    COMMAND ${PICTARO_ICON_RSVG_CONVERT} -w ${size} -h ${size} -o ${out} ${PICTARO_WINDOW_ICON_SVG}
    DEPENDS ${PICTARO_WINDOW_ICON_SVG} VERBATIM)
  list(APPEND generated_files ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PICTARO_WINDOW_ICON_SVG}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
        RENAME ${PICTARO_APP_ID}.svg)

# Manual pages and the changelog, compressed as Debian wants them (best, without time stamps).
find_program(PICTARO_GZIP gzip REQUIRED)
function(pictaro_gzip source out)
  add_custom_command(OUTPUT ${out}
    COMMAND ${PICTARO_GZIP} -9nc ${source} > ${out}
    DEPENDS ${source} VERBATIM)
endfunction()
# The program folder a manual page names depends on the prefix given to cmake --install, so
# the pages are finished then (cmake/InstallManPages.cmake); here they keep its placeholder.
set(PICTARO_CONFIGURED_GAMEDIR ${PICTARO_INSTALL_FULL_GAMEDIR})
set(PICTARO_INSTALL_FULL_GAMEDIR @PICTARO_INSTALL_FULL_GAMEDIR@)
foreach(page pictaro pictaro-setmaker)
  configure_file(${PACKAGING_SOURCE}/${page}.6 ${PACKAGING_OUT}/${page}.6.in @ONLY)
endforeach()
set(PICTARO_INSTALL_FULL_GAMEDIR ${PICTARO_CONFIGURED_GAMEDIR})
install(CODE "
  set(PICTARO_MAN_PAGES \"${PACKAGING_OUT}/pictaro.6.in;${PACKAGING_OUT}/pictaro-setmaker.6.in\")
  set(PICTARO_MAN_OUT \"${PACKAGING_OUT}/installed\")
  set(PICTARO_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
  set(PICTARO_GAMEDIR \"${PICTARO_INSTALL_GAMEDIR}\")
  set(PICTARO_CONFIGURED_GAMEDIR \"${PICTARO_CONFIGURED_GAMEDIR}\")
  set(PICTARO_GZIP \"${PICTARO_GZIP}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/InstallManPages.cmake\")")
pictaro_gzip(${PACKAGING_SOURCE}/changelog ${PACKAGING_OUT}/changelog.gz)
list(APPEND generated_files ${PACKAGING_OUT}/changelog.gz)
install(FILES ${PACKAGING_OUT}/changelog.gz ${PACKAGING_SOURCE}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(pictaro_install_files ALL DEPENDS ${generated_files})
