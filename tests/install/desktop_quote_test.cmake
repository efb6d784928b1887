# The quoting of program paths in the entries' Exec and TryExec values.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/PxDesktop.cmake")

set(failures 0)
function(check path expected_exec)
  px_desktop_exec(got "${path}")
  if(NOT got STREQUAL expected_exec)
    message(SEND_ERROR "Exec of [${path}]: got [${got}], expected [${expected_exec}]")
  endif()
endfunction()

check("/usr/local/bin/x" "/usr/local/bin/x")
check("/opt/pre fix/bin/x" "\"/opt/pre fix/bin/x\"")
check("/opt/a$b/x" "\"/opt/a\\\\$b/x\"")
check("/opt/a\"b/x" "\"/opt/a\\\\\"b/x\"")
check("/opt/a\\b/x" "\"/opt/a\\\\\\\\b/x\"")
check("/opt/50%/x" "/opt/50%%/x")
check("/opt/a`b/x" "\"/opt/a\\\\`b/x\"")
check("/opt/a'b/x" "\"/opt/a'b/x\"")

px_desktop_tryexec(t "/opt/a\\b/x")
if(NOT t STREQUAL "/opt/a\\\\b/x")
  message(SEND_ERROR "TryExec: got [${t}]")
endif()
px_desktop_tryexec(t "/opt/50%/x")
if(NOT t STREQUAL "/opt/50%/x")
  message(SEND_ERROR "TryExec: got [${t}]")
endif()

# A line break is refused: run in a child so that its FATAL_ERROR is seen.
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/px_quote_break.cmake"
  "include(\"${CMAKE_CURRENT_LIST_DIR}/../../cmake/PxDesktop.cmake\")\npx_desktop_exec(x \"/opt/a\nb/x\")\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -P "${CMAKE_CURRENT_BINARY_DIR}/px_quote_break.cmake"
  RESULT_VARIABLE rc ERROR_VARIABLE err)
file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/px_quote_break.cmake")
if(rc EQUAL 0 OR NOT err MATCHES "line break")
  message(SEND_ERROR "a path with a line break was not refused: ${err}")
endif()
