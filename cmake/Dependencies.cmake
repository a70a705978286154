# The outside libraries of the platform's base (pictures, archives; no SDL) and of its media part
# (SDL2, SDL2_ttf, SDL2_mixer), and both behind one target for the programs that draw through SDL
# themselves.
add_library(pictaro_base_deps INTERFACE)
add_library(pictaro_media_deps INTERFACE)
add_library(pictaro_deps INTERFACE)
target_link_libraries(pictaro_deps INTERFACE pictaro_media_deps pictaro_base_deps)
# Unicode's case mapping for the localisation code (no platform behind it).
add_library(pictaro_unicode INTERFACE)
# The Windows build's libraries and the fuzz build's (built from source with the fuzzing
# instrumentation by scripts/build-fuzz-deps) are static ones from a prefix of their own.
set(PICTARO_FUZZ_DEPS "" CACHE PATH "Prefix of instrumented static libraries for the fuzz build")
if((CMAKE_CROSSCOMPILING AND WIN32) OR PICTARO_FUZZ_DEPS)
  if(PICTARO_FUZZ_DEPS)
    list(PREPEND CMAKE_PREFIX_PATH ${PICTARO_FUZZ_DEPS})
  endif()
  find_package(SDL2 CONFIG REQUIRED)
  find_package(SDL2_ttf CONFIG REQUIRED)
  find_package(SDL2_mixer CONFIG REQUIRED)
  find_package(Vorbis CONFIG REQUIRED)
  find_package(PNG REQUIRED)
  find_package(JPEG REQUIRED)
  find_package(libzip CONFIG REQUIRED)
  target_link_libraries(pictaro_media_deps INTERFACE
    SDL2_mixer::SDL2_mixer-static SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static Vorbis::vorbisfile)
  target_link_libraries(pictaro_base_deps INTERFACE PNG::PNG JPEG::JPEG
    libzip::zip)
  if(WIN32)
    target_link_libraries(pictaro_base_deps INTERFACE shell32 ole32)
    target_link_options(pictaro_base_deps INTERFACE -static -static-libgcc -static-libstdc++)
  endif()
  # The prefix holds the static library only; its .pc file would ask for DLL exports (the fuzz
  # build takes the system's).
  find_path(UTF8PROC_INCLUDE_DIR utf8proc.h REQUIRED)
  find_library(UTF8PROC_LIBRARY NAMES utf8proc REQUIRED)
  target_include_directories(pictaro_unicode INTERFACE ${UTF8PROC_INCLUDE_DIR})
  target_link_libraries(pictaro_unicode INTERFACE ${UTF8PROC_LIBRARY})
  target_compile_definitions(pictaro_unicode INTERFACE UTF8PROC_STATIC)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_mixer)
  pkg_check_modules(IMGLIBS REQUIRED IMPORTED_TARGET libpng libjpeg libzip zlib)
  target_link_libraries(pictaro_media_deps INTERFACE PkgConfig::SDL2)
  target_link_libraries(pictaro_base_deps INTERFACE PkgConfig::IMGLIBS)
  pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
  target_link_libraries(pictaro_unicode INTERFACE PkgConfig::UTF8PROC)
endif()
find_path(STB_INCLUDE_DIR stb_image_resize.h PATH_SUFFIXES stb)
if(NOT STB_INCLUDE_DIR AND CMAKE_CROSSCOMPILING)
  # Header-only and the same for every target: the host's copy serves the cross build too.
  find_path(STB_INCLUDE_DIR stb_image_resize.h PATHS /usr/include PATH_SUFFIXES stb
    NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
endif()
if(STB_INCLUDE_DIR)
  target_include_directories(pictaro_base_deps INTERFACE ${STB_INCLUDE_DIR})
  target_compile_definitions(pictaro_base_deps INTERFACE PICTARO_HAVE_STB_RESIZE=1)
endif()
