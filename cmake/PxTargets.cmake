# Helpers shared by the folders of the project.

# px_add_subdirs(<folder>): adds every direct subfolder of <folder> that has a CMakeLists.txt.
function(px_add_subdirs folder)
  file(GLOB children LIST_DIRECTORIES true "${folder}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# PX_QUICK_BUILD=ON (scripts/build.sh, so the README's test command and CI)
# builds for the test suite, at about half the cost (docs/ci-time.md):
# - every source with line tables only (-g1): backtraces, sanitizer reports and
#   a debugger's stepping keep functions, files and lines; the variable
#   locations of full debug information (a third of an optimised compile) are
#   left out. Code generation is the same.
# - the test programs' own sources and the fuzz replays with -Og instead of -O2
#   in the optimised tree: the code under test keeps its flags (the libraries
#   and the programs are built as before); the sanitizer tree stays at -O0.
# Off by default, so a plain configure for debugging keeps full debug information.
option(PX_QUICK_BUILD "Line tables only (-g1), and test sources with -Og in the optimised tree" OFF)
if(PX_QUICK_BUILD)
  add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
endif()
# px_test_debug_info(<target>): the flags of a test program (or of a part of
# one) in the build for the test suite.
function(px_test_debug_info target)
  if(PX_QUICK_BUILD)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
  endif()
  # Test programs are position-dependent executables: a test process then has
  # none of the program's own relocations to apply when it starts (a GUI test
  # program has about a million in the sanitizer tree), which the optimised
  # tree's thousand-odd test processes would each pay again; the link is
  # smaller too.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_link_options(${target} PRIVATE -no-pie)
  endif()
endfunction()

# Unity builds. The sources of a target are compiled together, a few at a time
# (CMake's unity build): much of a source's cost is the headers and the
# templates it shares with its neighbours (the standard library's, GoogleTest's,
# Qt's), and in the sanitizer tree their instrumented copies; a unit of several
# sources costs far less than the sources apart (docs/ci-time.md). It is on in
# every configure, for the libraries and programs (top CMakeLists.txt) and the
# test programs (px_add_gtest), so a source that is not unity-safe breaks every
# build, not first CI's:
# - a test source of a program with several sources keeps everything it
#   defines, its using-directives too, in a namespace named after its file
#   (namespace test_name { ... } or namespace pic::test_name { ... }): its
#   helpers can neither clash with another source's nor be called in their
#   place;
# - a library source's file-local names (anonymous namespace, static) must not
#   be defined by another source of its library; the few that are stay out of
#   the units (PX_UNITY_APART in the top CMakeLists.txt). A using-directive or
#   a macro at file scope reaches the sources after it in the unit.
set(PX_UNITY_BATCH 8 CACHE STRING "Library and program sources compiled together per unit (unity build)")
set(PX_TEST_UNITY_BATCH 6 CACHE STRING "Test sources compiled together per unit (unity build of the test programs)")

# px_unity(<target> <batch>): unity build of <target>, its sources spread evenly
# over the fewest units of at most <batch> (13 sources in units of 5, 4 and 4
# rather than 6, 6 and 1), so the last unit is not a lone source. 0: one unit.
function(px_unity target batch)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(batch GREATER 0 AND count GREATER batch)
    math(EXPR units "(${count} + ${batch} - 1) / ${batch}")
    math(EXPR batch "(${count} + ${units} - 1) / ${units}")
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
endfunction()

# px_unity_folder(<folder>): px_unity for every library and program defined in
# <folder> and below, with PX_UNITY_BATCH; the sources of PX_UNITY_APART (paths
# under the top folder) are compiled on their own.
function(px_unity_folder folder)
  foreach(source IN LISTS PX_UNITY_APART)
    set_source_files_properties("${PROJECT_SOURCE_DIR}/${source}" DIRECTORY "${folder}"
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      px_unity(${target} ${PX_UNITY_BATCH})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    px_unity_folder("${subfolder}")
  endforeach()
endfunction()

# px_add_gtest(<name> SOURCES ... LIBS ... [GUI])
# One GoogleTest executable registered with CTest as one test per test case.
# GUI tests run with Qt's offscreen platform.
# The main of the GUI test programs (tests/platform/ui_test_main.cpp) is
# compiled once and linked into each of them.
function(px_add_gtest name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  set(ui_main "${PROJECT_SOURCE_DIR}/tests/platform/ui_test_main.cpp")
  set(sources "")
  set(with_ui_main OFF)
  foreach(source IN LISTS T_SOURCES)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(path STREQUAL ui_main)
      set(with_ui_main ON)
    else()
      list(APPEND sources "${source}")
    endif()
  endforeach()
  add_executable(${name} ${sources})
  if(with_ui_main)
    if(NOT TARGET px_ui_test_main)
      add_library(px_ui_test_main OBJECT "${ui_main}")
      target_link_libraries(px_ui_test_main PUBLIC Qt6::Widgets GTest::gtest)
      px_test_debug_info(px_ui_test_main)
    endif()
    target_link_libraries(${name} PRIVATE px_ui_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    PX_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    PX_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}/output")
  file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/output")
  px_test_debug_info(${name})
  px_unity(${name} ${PX_TEST_UNITY_BATCH})
  if(PX_TEST_WHOLE_PROGRAMS)
    px_gtest_whole(${name} ${T_GUI})
    return()
  endif()
  set(props "")
  if(T_GUI)
    set(props ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# PX_TEST_WHOLE_PROGRAMS (on in the sanitizer tree): each test program runs once,
# whole, and CTest reports each of its cases as a test of its own, with the
# same names as gtest_discover_tests gives them (cmake/PxGtestCases.cmake,
# cmake/px_gtest_whole.sh). An instrumented process costs a third of a second
# to start (relocations, the sanitizer's own set-up, the leak check at exit),
# more than most cases take, so one process per case made the sanitizer
# tree's suite several times slower. The optimised tree keeps one process per
# case: there each case is seen to pass on its own, here after the cases before
# it. `ctest -R NAME` in the sanitizer tree runs NAME's whole program first
# (the program's .run test is a fixture of its cases).
function(px_gtest_whole name gui)
  set(cases "${CMAKE_CURRENT_BINARY_DIR}/${name}_cases.cmake")
  add_custom_command(TARGET ${name} POST_BUILD
    BYPRODUCTS "${cases}"
    COMMAND "${CMAKE_COMMAND}"
            -D "PROGRAM=$<TARGET_FILE:${name}>" -D "NAME=${name}" -D "OUT=${cases}"
            -D "RESULTS=${CMAKE_CURRENT_BINARY_DIR}/${name}.results"
            -D "SCRIPT=${PROJECT_SOURCE_DIR}/cmake/px_gtest_whole.sh"
            -D "WORKDIR=${CMAKE_CURRENT_BINARY_DIR}" -D "GUI=${gui}"
            -P "${PROJECT_SOURCE_DIR}/cmake/PxGtestCases.cmake"
    VERBATIM)
  set(include "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  file(WRITE "${include}"
       "if(EXISTS \"${cases}\")\n"
       "  include(\"${cases}\")\n"
       "else()\n"
       "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
endfunction()

# px_add_fuzz(<name> SOURCES ... LIBS ... CORPUS <folder under tests/corpus>)
# The harness sources define LLVMFuzzerTestOneInput. With PX_FUZZ (clang) they
# become a libFuzzer executable <name>; otherwise they link a replay main that
# feeds every file of the corpus folder once, and CTest runs that replay.
function(px_add_fuzz name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  set(corpus "${PROJECT_SOURCE_DIR}/tests/corpus/${F_CORPUS}")
  if(PX_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY PX_FUZZ_HARNESSES ${name})
  else()
    # The replay main is compiled once per tree and linked into every replay.
    if(NOT TARGET px_fuzz_replay_main)
      add_library(px_fuzz_replay_main OBJECT "${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp")
    endif()
    add_executable(${name}_replay ${F_SOURCES})
    target_link_libraries(${name}_replay PRIVATE px_fuzz_replay_main ${F_LIBS})
    px_test_debug_info(${name}_replay)
    add_test(NAME ${name}_replay COMMAND ${name}_replay "${corpus}")
  endif()
endfunction()
