# The test programs and their files, for the Linux build (tests/CMakeLists.txt) and the Windows
# one (cmake/WindowsTests.cmake).
set(PICTARO_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR})
# One test program per library, linking that library and those below it alone: a test that
# calls into a higher layer does not link. Each test file is in the program of the highest layer
# its includes reach; the tests that drive the whole game are the program's.
set(PICTARO_TEST_PROGRAMS base media core views flow program)
set(PICTARO_TESTS_base
  platform/archive_test.cpp platform/data_folder_test.cpp platform/files_test.cpp
  platform/os_version_test.cpp platform/parallel_test.cpp)
set(PICTARO_TESTS_media
  platform/bmp_reader_test.cpp platform/cursor_file_test.cpp platform/font_test.cpp platform/input_test.cpp
  platform/screen_test.cpp platform/sound_test.cpp platform/sprite_test.cpp
  robustness/memory_limits_test.cpp tools/pipeline_tools_test.cpp)
set(PICTARO_TESTS_core
  core/assists/hint_cursor_test.cpp core/assists/info_line_test.cpp
  core/assists/play_clock_test.cpp core/assists/results_file_test.cpp
  core/assists/swap_history_test.cpp core/display/layout_test.cpp
  core/localisation/utf8_test.cpp core/puzzle/board_test.cpp core/puzzle/confetti_test.cpp
  core/puzzle/look_alike_test.cpp core/puzzle/progress_file_test.cpp
  core/robustness/file_names_test.cpp core/screens/button_table_test.cpp
  core/shell/prefs_file_test.cpp core/shell/settings_rows_test.cpp platform/image_test.cpp tools/set_maker_test.cpp
  windows/set_maker_names_test.cpp)
set(PICTARO_TESTS_views
  core/display/resolution_test.cpp localisation/language_test.cpp puzzle/puzzle_set_test.cpp
  screens/markup_text_test.cpp screens/settings_view_test.cpp screens/thumbnail_cache_test.cpp
  tools/shipped_data_test.cpp)
set(PICTARO_TESTS_flow
  flow/browser_test.cpp flow/screen_flow_test.cpp flow/start_dialog_test.cpp
  puzzle/puzzle_play_test.cpp robustness/hostile_files_test.cpp screens/menu_views_test.cpp
  screens/text_fit_test.cpp)
set(PICTARO_TESTS_program
  assets/asset_passes_test.cpp assists/assists_play_test.cpp display/wide_screen_test.cpp
  flow/browser_scenario_test.cpp flow/menu_scenario_test.cpp
  flow/quick_click_scenario_test.cpp flow/screen_table_test.cpp flow/settings_screen_test.cpp
  puzzle/puzzle_frames_test.cpp robustness/bad_files_test.cpp robustness/crash_trials_test.cpp
  robustness/full_disk_test.cpp robustness/unreadable_files_test.cpp
  shell/diagnostic_log_test.cpp shell/exit_writes_test.cpp shell/frame_loop_test.cpp
  shell/music_test.cpp shell/program_start_test.cpp shell/settings_test.cpp
  shell/shortcuts_test.cpp shell/sound_on_disk_test.cpp)
set(PICTARO_TEST_LIBRARY_base pictaro_base)
set(PICTARO_TEST_LIBRARY_media pictaro_media)
set(PICTARO_TEST_LIBRARY_core pictaro_core)
set(PICTARO_TEST_LIBRARY_views pictaro_views)
set(PICTARO_TEST_LIBRARY_flow pictaro_flow)
set(PICTARO_TEST_LIBRARY_program pictaro_game)
# The programs above the core make crafted hostile files (tools/hostile_files, the core's);
# those above the platform's base draw through SDL itself where they compare with the
# renderer's own work.
set(PICTARO_TEST_PROGRAMS_WITH_HOSTILE_FILES core views flow program)
set(PICTARO_TEST_PROGRAMS_WITH_SDL media views flow program)
# A test file in no program, or in two, would pass unseen.
file(GLOB_RECURSE PICTARO_TEST_FILES CONFIGURE_DEPENDS RELATIVE ${PICTARO_TESTS_DIR}
  ${PICTARO_TESTS_DIR}/*_test.cpp)
foreach(file IN LISTS PICTARO_TEST_FILES)
  set(programs "")
  foreach(program IN LISTS PICTARO_TEST_PROGRAMS)
    if(file IN_LIST PICTARO_TESTS_${program})
      list(APPEND programs ${program})
    endif()
  endforeach()
  list(LENGTH programs count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "tests/${file} is in ${count} test programs (${programs}): it needs one")
  endif()
endforeach()
