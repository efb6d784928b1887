# Fails unless the library carries the fonts' licence notices (data/LICENSES)
# in its read-only data, so that every copy of it has them.
file(STRINGS "${LIBRARY}" lines)
string(JOIN "\n" text ${lines})
foreach(line
    "Licence notices for the glyph tables in this folder"
    "SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007"
    "with Reserved Font Name \"Terminus Font\"."
    "Copyright (c) 2012 Red Hat, Inc. with Reserved Font Name Liberation."
    "They are used here under the SIL Open Font License")
  string(FIND "${text}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${LIBRARY} lacks the licence line: ${line}")
  endif()
endforeach()
