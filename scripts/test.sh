#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the normal
# build, then the same suite built with the address and undefined sanitizers.
# PX_SKIP_SANITIZE=1 skips the second run (quicker while developing).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)

run_suite() {
  local dir=$1
  (cd "$dir" && ctest --output-on-failure --no-tests=error --timeout 600 -j "$jobs")
}

"$top/scripts/build.sh"
run_suite "$top/build"
if [ "${PX_SKIP_SANITIZE:-0}" != "1" ]; then
  "$top/scripts/build.sh" --sanitize
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite "$top/build-sanitize"
fi
