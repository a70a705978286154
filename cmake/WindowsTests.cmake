# The unit tests as a Windows program, tests/pictaro_tests.exe, for a run under Wine: GoogleTest
# built with the cross compiler from Debian's source package (package googletest).
set(PICTARO_GTEST_SOURCE /usr/src/googletest/googletest CACHE PATH "GoogleTest's source folder")
if(NOT EXISTS ${PICTARO_GTEST_SOURCE}/src/gtest-all.cc)
  message(STATUS "No GoogleTest source in ${PICTARO_GTEST_SOURCE}: no Windows test program")
  return()
endif()
add_library(pictaro_gtest STATIC ${PICTARO_GTEST_SOURCE}/src/gtest-all.cc
                                 ${PICTARO_GTEST_SOURCE}/src/gtest_main.cc)
target_include_directories(pictaro_gtest SYSTEM PUBLIC ${PICTARO_GTEST_SOURCE}/include
                                         PRIVATE ${PICTARO_GTEST_SOURCE})

file(GLOB_RECURSE PICTARO_WINDOWS_TEST_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
# Files that need POSIX calls (fork, waitpid, setenv, prctl, malloc_trim) or run the Linux
# programs and tools; they run in the Linux test program only.
list(FILTER PICTARO_WINDOWS_TEST_SOURCES EXCLUDE REGEX
  "/tests/(tools/[^/]*|robustness/crash_trials|shell/program_start|shell/settings|platform/sound|flow/settings_screen)_test\\.cpp$")
add_executable(pictaro_tests_windows ${PICTARO_WINDOWS_TEST_SOURCES}
  ${CMAKE_SOURCE_DIR}/tests/test_support.cpp)
set_target_properties(pictaro_tests_windows PROPERTIES OUTPUT_NAME pictaro_tests
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_include_directories(pictaro_tests_windows PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# Some tests include the SDL headers as <SDL2/...>.
target_include_directories(pictaro_tests_windows PRIVATE ${PICTARO_WINDOWS_PREFIX}/include)
target_link_libraries(pictaro_tests_windows PRIVATE pictaro_game pictaro_hostile_files pictaro_deps
  pictaro_gtest)
target_compile_definitions(pictaro_tests_windows PRIVATE
  PICTARO_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data" PICTARO_DIST_DIR="${PICTARO_DIST}"
  PICTARO_FONT_PATH="${CMAKE_SOURCE_DIR}/data/font/BebasNeue-Regular.ttf")
