#!/bin/sh
# Test of the whole-program runner: runs muestra_casos under it with each
# outcome switched on and checks every case's verdict and message.
#   test_px_gtest_whole.sh RUNNER PROGRAM SCRATCH SANITIZED
runner=$1
program=$2
dir=$3
sanitized=$4
fallos=0

# expect DESCRIPTION WANTED_STATUS TEXT_OR_EMPTY COMMAND...: WANTED_STATUS is
# 0 or "fails"; TEXT must appear in the output.
expect() {
  what=$1 wanted=$2 text=$3
  shift 3
  out=$("$@" 2>&1)
  rc=$?
  ok=1
  if [ "$wanted" = 0 ] && [ $rc -ne 0 ]; then ok=0; fi
  if [ "$wanted" = fails ] && [ $rc -eq 0 ]; then ok=0; fi
  if [ -n "$text" ] && ! printf '%s\n' "$out" | grep -qF -- "$text"; then ok=0; fi
  if [ $ok = 0 ]; then
    echo "FAIL: $what (status $rc, wanted $wanted, text '$text')"
    printf '%s\n' "$out" | sed 's/^/    /'
    fallos=$((fallos + 1))
  fi
}
case_() { sh "$runner" case "$dir" "$1"; }
exit_() { sh "$runner" exit "$dir"; }

# Nothing run yet: no case may pass on an old or missing result.
rm -rf "$dir"
expect "a case before its program ran" fails "has not run" case_ Muestra.Pasa

unset PX_MUESTRA_FALLA PX_MUESTRA_ABORTA PX_MUESTRA_FUGA
expect "the run itself" 0 "" sh "$runner" run "$dir" "$program"
expect "a passing case" 0 "[       OK ] Muestra.Pasa" case_ Muestra.Pasa
expect "a skipped case shows GoogleTest's SKIPPED line" 0 "[  SKIPPED ] Muestra.SeSalta" case_ Muestra.SeSalta
expect "the last case" 0 "[       OK ] Otra.Despues" case_ Otra.Despues
expect "a clean end" 0 "" exit_
expect "a case the program does not have" fails "Not run" case_ Muestra.NoExiste

PX_MUESTRA_FALLA=1 expect "the run with a failing case" 0 "" sh "$runner" run "$dir" "$program"
expect "the failing case, with its message" fails "fallo pedido" case_ Muestra.PasaTambien
expect "a passing case beside a failing one of a longer name" 0 "" case_ Muestra.Pasa
expect "the case after the failing one" 0 "" case_ Muestra.SeSalta
expect "GoogleTest's own end after failed cases" 0 "" exit_

PX_MUESTRA_ABORTA=1 expect "the run that aborts" 0 "" sh "$runner" run "$dir" "$program"
expect "the case before the abort" 0 "" case_ Muestra.Pasa
expect "the case that aborts" fails "stopped during this case" case_ Muestra.Aborta
expect "a case after the abort" fails "stopped before this case" case_ Otra.Despues
expect "the end of an aborted program" fails "exit status" exit_

if [ "$sanitized" = ON ]; then
  PX_MUESTRA_FUGA=1 expect "the run that leaks" 0 "" sh "$runner" run "$dir" "$program"
  expect "the leaking case itself ends well" 0 "" case_ Muestra.Fuga
  expect "the leak fails the program's end" fails "LeakSanitizer" exit_
fi

if [ $fallos -ne 0 ]; then
  echo "$fallos checks failed"
  exit 1
fi
echo "all checks passed"
