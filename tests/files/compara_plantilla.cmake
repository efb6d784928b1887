# Runs the template generator into the build tree and compares its output
# with the committed template, byte for byte.
if(NOT PYTHON)
  message(FATAL_ERROR "/usr/bin/python3 not found: run scripts/setup.sh")
endif()
execute_process(COMMAND "${PYTHON}" "${GENERADOR}" "${SALIDA}" RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "the template generator failed (${r})")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SALIDA}" "${COMPROMETIDA}" RESULT_VARIABLE d)
if(NOT d EQUAL 0)
  message(FATAL_ERROR "${SALIDA} differs from the committed ${COMPROMETIDA}")
endif()
