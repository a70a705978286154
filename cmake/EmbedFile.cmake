# cmake -DINPUT=file -DOUTPUT=header -DNAME=identifier -P EmbedFile.cmake
# Writes a header holding the file's bytes as an array, so that the program carries the file
# inside it.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes to a line (CMake's expressions have no counted repeats).
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n  " bytes "${bytes}")
get_filename_component(source "${INPUT}" NAME)
file(WRITE "${OUTPUT}.part"
  "// Made by the build from ${source}; do not edit.\n"
  "#pragma once\n\n"
  "inline constexpr unsigned char ${NAME}[] = {\n  ${bytes}\n};\n")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
