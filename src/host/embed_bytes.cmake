# Writes a C++ file that keeps the bytes of a file as an array:
#   cmake -DIN=FILE -DOUT=FILE.cpp -DNAME=kArrayName -P embed_bytes.cmake
# defines vellomir::NAME (const uint8_t[]) and vellomir::NAMESize (size_t).
cmake_minimum_required(VERSION 3.25)

file(READ ${IN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Twelve bytes a line, for a file that editors read comfortably (CMake's expressions have no
# counted repeats).
string(REPEAT "0x..," 12 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
get_filename_component(source ${IN} NAME)
file(WRITE ${OUT}.new
  "// Made by embed_bytes.cmake from ${source}; not to be edited.\n"
  "#include <cstddef>\n#include <cstdint>\n\n"
  "namespace vellomir {\n\n"
  "extern const uint8_t ${NAME}[] = {\n    ${bytes}\n};\n"
  "extern const size_t ${NAME}Size = sizeof ${NAME};\n\n"
  "}  // namespace vellomir\n")
file(RENAME ${OUT}.new ${OUT})
