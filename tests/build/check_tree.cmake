# What the build checks' own tests share: a scratch tree of source files, the check run on a
# tree, and the faults it must name.
file(REMOVE_RECURSE ${WORK})
set(src ${WORK}/src)
function(put path text)
  file(WRITE ${src}/${path} "${text}\n")
endfunction()
function(run_check folder out_rc out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${folder} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()
# Fails unless the check refused the tree (its status and words in the variables named) and
# named every fault given.
function(expect_refused rc_var text_var)
  if(${rc_var} EQUAL 0)
    message(FATAL_ERROR "a faulty tree passed the check")
  endif()
  foreach(expected IN LISTS ARGN)
    string(FIND "${${text_var}}" "${expected}" at)
    if(at LESS 0)
      message(FATAL_ERROR "not reported: ${expected}\nThe check said:\n${${text_var}}")
    endif()
  endforeach()
endfunction()
