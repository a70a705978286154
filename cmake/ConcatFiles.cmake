# cmake -DOUTPUT=file -DINPUTS="a;b;..." -P ConcatFiles.cmake: OUTPUT is the inputs one after the
# other, separated by an empty line.
set(text "")
foreach(input IN LISTS INPUTS)
  file(READ ${input} part)
  if(NOT text STREQUAL "")
    string(APPEND text "\n")
  endif()
  string(APPEND text "${part}")
endforeach()
file(WRITE ${OUTPUT} "${text}")
