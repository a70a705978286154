# The unit tests as Windows programs, tests/pictaro_*_tests.exe (one per library), for a run under Wine: GoogleTest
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

include(${CMAKE_SOURCE_DIR}/tests/test_programs.cmake)
# Files that need POSIX calls (fork, waitpid, setenv, prctl, malloc_trim) or run the Linux
# programs and tools; they run in the Linux test programs only.
set(PICTARO_LINUX_ONLY_TESTS
  "^(tools/[^/]*|robustness/crash_trials|shell/program_start|shell/settings|platform/sound|platform/data_folder|flow/settings_screen)_test\\.cpp$")
foreach(program IN LISTS PICTARO_TEST_PROGRAMS)
  set(target pictaro_${program}_tests_windows)
  set(sources ${PICTARO_TESTS_${program}})
  list(FILTER sources EXCLUDE REGEX "${PICTARO_LINUX_ONLY_TESTS}")
  list(TRANSFORM sources PREPEND ${CMAKE_SOURCE_DIR}/tests/)
  add_executable(${target} ${sources} ${CMAKE_SOURCE_DIR}/tests/test_support.cpp)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME pictaro_${program}_tests
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${PICTARO_TEST_LIBRARY_${program}} pictaro_gtest)
  target_compile_definitions(${target} PRIVATE
    PICTARO_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data" PICTARO_DIST_DIR="${PICTARO_DIST}"
    PICTARO_FONT_PATH="${CMAKE_SOURCE_DIR}/data/font/BebasNeue-Regular.ttf")
  list(APPEND PICTARO_WINDOWS_TEST_TARGETS ${target})
endforeach()
foreach(program IN LISTS PICTARO_TEST_PROGRAMS_WITH_HOSTILE_FILES)
  target_link_libraries(pictaro_${program}_tests_windows PRIVATE pictaro_hostile_files)
endforeach()
# Some tests include the SDL headers as <SDL2/...>.
foreach(program IN LISTS PICTARO_TEST_PROGRAMS_WITH_SDL)
  target_include_directories(pictaro_${program}_tests_windows PRIVATE
    ${PICTARO_WINDOWS_PREFIX}/include)
  target_link_libraries(pictaro_${program}_tests_windows PRIVATE pictaro_deps)
endforeach()
# Every test program for the run under Wine (scripts/windows/unit-tests).
add_custom_target(pictaro_tests_windows DEPENDS ${PICTARO_WINDOWS_TEST_TARGETS})
