#!/usr/bin/env bash
# cmake/wine-run against a stand-in for wine that answers from a script: a start that Wine itself
# fails before the program runs ("failed to map the shared user data") is tried again, at most
# three times in all; a failure of the program is reported at once, with its status and output;
# when Wine crashes after the program has ended (ld.so's dl-fini), the status is the program's as
# the launcher wrote it, and Wine's line is dropped; without the launcher's file it stays 127.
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
code=
if [ "$1" = "$WORK/wine_launch.exe" ]; then
  code=$2
  shift 2
fi
echo "$*" >>"$WORK/calls"
answer=$(sed -n "$(wc -l <"$WORK/calls")p" "$WORK/answers")
case $answer in
  mapfail|childmapfail)
    echo "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018" >&2
    [ "$answer" = mapfail ] && exit 1
    exit 126 ;;  # the launcher could not start the program
esac
echo "program ran"
case $answer in
  crash*)
    [ -n "$code" ] && echo "${answer#crash}" >"$code"
    echo "Inconsistency detected by ld.so: dl-fini.c: 87: _dl_fini: Assertion failed!" >&2
    exit 127 ;;
esac
exit "$answer"
WINE
chmod +x "$work/bin/wine"

# launcher or not, answers, expected status, expected number of starts
while read -r launcher answers status starts; do
  launch=
  [ "$launcher" = launcher ] && launch=$work/wine_launch.exe
  printf '%s\n' ${answers//,/ } >"$work/answers"
  rm -f "$work/calls"
  set +e
  out=$(WORK=$work MCRECIPE_WINE_LAUNCH=$launch PATH="$work/bin:$PATH" sh "$wine_run" tool.exe \
    --create x 2>"$work/stderr")
  got=$?
  set -e
  [ "$got" = "$status" ] || fail "$answers: status $got, not $status"
  [ "$(wc -l <"$work/calls")" = "$starts" ] || fail "$answers: $(wc -l <"$work/calls") starts"
  [ "$(head -n 1 "$work/calls")" = "tool.exe --create x" ] || fail "$answers: arguments changed"
  if [ "$answers" != mapfail,mapfail,mapfail ] && [ "$answers" != childmapfail,0 ]; then
    [ "$out" = "program ran" ] || fail "$answers: printed '$out'"
  fi
  case $answers in
    *crash*) if [ "$status" = 127 ]; then crash_shown=1; else crash_shown=0; fi
      [ "$(grep -c 'dl-fini' "$work/stderr")" = "$crash_shown" ] ||
        fail "$launcher $answers: Wine's crash line shown $(grep -c 'dl-fini' "$work/stderr") times" ;;
    mapfail,mapfail,mapfail)
      grep -q 'failed to map' "$work/stderr" || fail "the last failure of Wine is not shown" ;;
  esac
done <<'CASES'
plain 0 0 1
plain 1 1 1
plain mapfail,0 0 2
plain mapfail,mapfail,3 3 3
plain mapfail,mapfail,mapfail 1 3
launcher 0 0 1
launcher crash0 0 1
launcher crash1 1 1
launcher mapfail,crash0 0 2
launcher childmapfail,2 2 2
plain childmapfail,0 126 1
plain crash0 127 1
CASES
echo "wine-run: Wine's own failed starts tried again, at most three in all, the program's never;"
echo "          a crash of Wine after the program ended gives the program's own status"
