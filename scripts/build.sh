#!/usr/bin/env bash
# Configures and builds the project with Ninja.
#   scripts/build.sh            -> build/          (RelWithDebInfo)
#   scripts/build.sh --sanitize -> build-sanitize/ (address and undefined sanitizers)
# Extra arguments after the option go to cmake's configure step.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir="$top/build"
# Built for the test suite: line tables only, test sources -Og (cmake/PxTargets.cmake).
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPX_QUICK_BUILD=ON)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir="$top/build-sanitize"
  opts=(-DCMAKE_BUILD_TYPE=Debug -DPX_SANITIZE=ON -DPX_QUICK_BUILD=ON)
fi
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$top" -B "$dir" -G Ninja "${opts[@]}" "$@" >/dev/null
fi
cmake --build "$dir" -j "$jobs"
