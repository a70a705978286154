# Fails when a music track would loop with a gap: both its first and its last 0.1 s must hold
# sound above -60 dBFS, so any silence across the loop point is shorter than 0.2 s.
#   cmake -DSOX=/usr/bin/sox -DTRACK=music.ogg -P check_loop.cmake
if(NOT SOX OR NOT TRACK)
  message(FATAL_ERROR "usage: cmake -DSOX=... -DTRACK=... -P check_loop.cmake")
endif()
set(threshold 0.001)
foreach(window "0 0.1" "-0.1")
  separate_arguments(trim UNIX_COMMAND "${window}")
  execute_process(COMMAND ${SOX} ${TRACK} -n trim ${trim} stat
    RESULT_VARIABLE result ERROR_VARIABLE report OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TRACK}: sox cannot read it: ${report}")
  endif()
  if(NOT report MATCHES "Maximum amplitude: +([0-9.]+)")
    message(FATAL_ERROR "${TRACK}: no amplitude in the sox report: ${report}")
  endif()
  set(peak ${CMAKE_MATCH_1})
  if(peak LESS threshold)
    message(FATAL_ERROR "${TRACK}: silent at the loop point (trim ${window}: peak ${peak})")
  endif()
endforeach()
