#!/bin/sh
# A GoogleTest program run whole, its cases reported one CTest test each
# (px_add_gtest with PX_TEST_WHOLE_PROGRAMS, cmake/PxGtestCases.cmake).
#   px_gtest_whole.sh run  DIR PROGRAM [ARG...]  runs the program once, keeps its
#                                                output in DIR/log, its exit status
#                                                in DIR/status
#   px_gtest_whole.sh case DIR SUITE.NAME         the case's own output, and its
#                                                result as the exit status
#   px_gtest_whole.sh exit DIR                    fails when the program ended in
#                                                any other way than GoogleTest's
#                                                (a leak report at exit, a crash)
mode=$1
dir=$2
shift 2
log=$dir/log

case $mode in
run)
  rm -rf "$dir"
  mkdir -p "$dir" || exit 1
  "$@" >"$log" 2>&1
  echo $? >"$dir/status"
  # GoogleTest's closing lines; each case's verdict is a test of its own.
  tail -n 4 "$log"
  exit 0
  ;;
case)
  name=$1
  if [ ! -f "$dir/status" ]; then
    echo "No result for $name: its program has not run (its test named after the program with .run does)."
    exit 1
  fi
  # Prints the lines from the case's start to its end. Exit status: 0 passed
  # or skipped (CTest finds the SKIPPED line), 1 failed, 2 the program stopped
  # during the case, 3 it never started the case.
  awk -v name="$name" '
    function ends(tag,   p) {
      p = tag name
      return $0 == p || index($0, p " (") == 1 || index($0, p ", where") == 1
    }
    !inside && $0 == "[ RUN      ] " name { inside = 1; print; next }
    inside {
      print
      if (ends("[       OK ] ") || ends("[  SKIPPED ] ")) { result = 0; done = 1; exit }
      if (ends("[  FAILED  ] ")) { result = 1; done = 1; exit }
    }
    END {
      if (done) exit result
      exit inside ? 2 : 3
    }' "$log"
  rc=$?
  status=$(cat "$dir/status")
  case $rc in
  0 | 1) exit $rc ;;
  2) echo "The program stopped during this case (exit status $status)." ;;
  *)
    echo "Not run: the program stopped before this case (exit status $status). Its last lines:"
    tail -n 40 "$log"
    ;;
  esac
  exit 1
  ;;
exit)
  status=$(cat "$dir/status" 2>/dev/null) || { echo "The program has not run."; exit 1; }
  # 0: every case passed. 1 with GoogleTest's closing list of failed cases:
  # those cases report themselves.
  if [ "$status" = 0 ]; then exit 0; fi
  if [ "$status" = 1 ] && grep -q '^\[  FAILED  \] [0-9]* tests\?, listed below:' "$log"; then exit 0; fi
  echo "The program ended with exit status $status. Its last lines:"
  tail -n 80 "$log"
  exit 1
  ;;
esac
echo "usage: px_gtest_whole.sh run|case|exit DIR ..." >&2
exit 2
