#!/usr/bin/env bash
# cmake/wine-run against a stand-in for wine that answers from a script: a start that Wine itself
# fails before the program runs ("failed to map the shared user data") is tried again, at most
# three times in all; a failure of the program is reported at once, with its status and output.
# Usage: wine_run_test.sh WINE_RUN
set -euo pipefail
wine_run=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A stand-in wine: the Nth start answers with line N of $work/answers ("mapfail" or a status).
mkdir "$work/bin"
cat >"$work/bin/wine" <<'WINE'
#!/bin/sh
echo "$*" >>"$WORK/calls"
answer=$(sed -n "$(wc -l <"$WORK/calls")p" "$WORK/answers")
if [ "$answer" = mapfail ]; then
  echo "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018" >&2
  exit 1
fi
echo "program ran"
exit "$answer"
WINE
chmod +x "$work/bin/wine"

# answers, expected status, expected number of starts
while read -r answers status starts; do
  printf '%s\n' ${answers//,/ } >"$work/answers"
  rm -f "$work/calls"
  set +e
  out=$(WORK=$work PATH="$work/bin:$PATH" sh "$wine_run" tool.exe --create x 2>"$work/stderr")
  got=$?
  set -e
  [ "$got" = "$status" ] || fail "$answers: status $got, not $status"
  [ "$(wc -l <"$work/calls")" = "$starts" ] || fail "$answers: $(wc -l <"$work/calls") starts"
  [ "$(head -n 1 "$work/calls")" = "tool.exe --create x" ] || fail "$answers: arguments changed"
  if [ "$status" != 1 ] || [ "$answers" != mapfail,mapfail,mapfail ]; then
    [ "$out" = "program ran" ] || fail "$answers: printed '$out'"
  fi
done <<'CASES'
0 0 1
1 1 1
mapfail,0 0 2
mapfail,mapfail,3 3 3
mapfail,mapfail,mapfail 1 3
CASES
grep -q 'failed to map' "$work/stderr" || fail "the last failure of Wine is not shown"
echo "wine-run: Wine's own failed starts tried again, at most three in all; the program's never"
