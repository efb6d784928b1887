#!/usr/bin/env bash
# Times each phase of scripts/test.sh in a tree (a fresh clone, so nothing is
# built yet) and prints wall and CPU seconds per phase:
#   scripts/measure_ci.sh [TREE]          TREE defaults to this checkout
# Run it as `taskset -c 0,1 scripts/measure_ci.sh TREE` to see a 2-core machine.
# The compiler cache is switched off (CCACHE_DISABLE=1) so the figures are those
# of a machine without a warm cache. The per-target costs of each build are left
# in TREE/build*/.ninja_log; scripts/ninja_costs.py summarises them.
set -uo pipefail
tree=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)
cd "$tree"
export CCACHE_DISABLE=1 QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)
log="$tree/measure_ci.log"
: >"$log"
phase() {
  local name=$1
  shift
  /usr/bin/time -o "$log.one" -f "%e %U %S" "$@"
  local rc=$?
  read -r wall user sys <"$log.one"
  printf '%-18s wall=%8.1f user=%8.1f sys=%7.1f cpu=%8.1f rc=%d\n' "$name" "$wall" "$user" "$sys" \
    "$(awk -v u="$user" -v s="$sys" 'BEGIN{print u+s}')" "$rc" | tee -a "$log"
}
suite() { (cd "$1" && ctest --no-tests=error --timeout 600 -j "$jobs" >ctest.log 2>&1; rc=$?; tail -3 ctest.log; exit $rc); }
export -f suite
export jobs
phase setup scripts/setup.sh
phase build scripts/build.sh
phase tests bash -c 'suite build'
phase sanitize-build scripts/build.sh --sanitize
phase sanitize-tests env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 bash -c 'suite build-sanitize'
rm -f "$log.one"
# The phase lines pad their figures after "=": join them before splitting.
sed 's/= */=/g' "$log" | awk '{for(i=2;i<=5;i++){split($i,kv,"="); s[kv[1]]+=kv[2]}} END{printf "%-18s wall=%8.1f user=%8.1f sys=%7.1f cpu=%8.1f\n","total",s["wall"],s["user"],s["sys"],s["cpu"]}' | tee -a "$log"
grep -h "tests passed" build/ctest.log build-sanitize/ctest.log 2>/dev/null
