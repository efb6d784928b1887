# Script (cmake -P), run after a test program is linked when
# PX_TEST_WHOLE_PROGRAMS is on: lists the program's cases and writes the CTest
# file that runs the program once and reports each case as a test of its own.
#   PROGRAM  the test program          NAME     its target name
#   OUT      the CTest file to write   RESULTS  the folder of its run's output
#   SCRIPT   cmake/px_gtest_whole.sh   WORKDIR  where it runs
#   GUI      1: on Qt's offscreen platform
# Tests written (X = NAME):
#   X.run    runs X whole (the fixture of the others), passes when it ran
#   X.exit   fails when X ended otherwise than GoogleTest ends (a leak report,
#            a crash)
#   S.C      one per case, named as gtest_discover_tests names them
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKDIR}"
                TIMEOUT 60
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the cases of ${PROGRAM} failed (${result}):\n${listing}${errors}")
endif()

function(px_quote out value)
  set(eq "=")
  while(value MATCHES "\\]${eq}\\]")
    string(APPEND eq "=")
  endwhile()
  set(${out} "[${eq}[${value}]${eq}]" PARENT_SCOPE)
endfunction()

set(fixture "px_whole_${NAME}")
px_quote(q_fixture "${fixture}")
px_quote(q_sh "/bin/sh")
px_quote(q_script "${SCRIPT}")
px_quote(q_results "${RESULTS}")
px_quote(q_program "${PROGRAM}")
px_quote(q_workdir "${WORKDIR}")
set(env "")
if(GUI)
  set(env " ENVIRONMENT QT_QPA_PLATFORM=offscreen")
endif()

px_quote(q_run "${NAME}.run")
px_quote(q_exit "${NAME}.exit")
set(text "# Written by cmake/PxGtestCases.cmake from ${PROGRAM} --gtest_list_tests\n")
string(APPEND text "add_test(${q_run} ${q_sh} ${q_script} run ${q_results} ${q_program})\n")
string(APPEND text "set_tests_properties(${q_run} PROPERTIES FIXTURES_SETUP ${q_fixture} "
                   "WORKING_DIRECTORY ${q_workdir} TIMEOUT 1800${env})\n")
string(APPEND text "add_test(${q_exit} ${q_sh} ${q_script} exit ${q_results})\n")
string(APPEND text "set_tests_properties(${q_exit} PROPERTIES FIXTURES_REQUIRED ${q_fixture})\n")

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line STREQUAL "")
    continue()
  elseif(line MATCHES "^  +(.+)$")
    set(case "${suite}.${CMAKE_MATCH_1}")
    px_quote(q_case "${case}")
    string(APPEND text "add_test(${q_case} ${q_sh} ${q_script} case ${q_results} ${q_case})\n")
    string(APPEND text "set_tests_properties(${q_case} PROPERTIES FIXTURES_REQUIRED ${q_fixture} "
                       "SKIP_REGULAR_EXPRESSION \"\\\\[  SKIPPED \\\\]\")\n")
    if(case MATCHES "(^|\\.)DISABLED_")
      string(APPEND text "set_tests_properties(${q_case} PROPERTIES DISABLED TRUE)\n")
    endif()
  elseif(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
  endif()
endforeach()
file(WRITE "${OUT}" "${text}")
