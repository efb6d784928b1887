# Turns the UTF-8 text table into a C++ source holding its bytes.
#   cmake -DINPUT=<table> -DOUTPUT=<source> -P embed_table.cmake
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
string(REGEX REPLACE "(('\\\\x..',){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; do not edit.\n"
  "#include <cstddef>\n"
  "namespace pic {\n"
  "extern const char kTablaTextosUtf8[];\n"
  "extern const std::size_t kTablaTextosUtf8Size;\n"
  "const char kTablaTextosUtf8[] = {\n${bytes}'\\0'};\n"
  "const std::size_t kTablaTextosUtf8Size = ${size};\n"
  "}  // namespace pic\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
