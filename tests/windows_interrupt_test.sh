#!/usr/bin/env bash
# Ctrl+C while a replacement's temporary file exists: the tool ends as an interrupted console
# program ends (0xC000013A), without the temporary file, and the recipe keeps its old text. The
# tool's rename is held by tests/interrupt_run.cc, which holds the recipe open and sends the
# console the Ctrl+C once the temporary file is there. Wine has a console only on a terminal, which
# script(1) gives it.
# Usage: windows_interrupt_test.sh RUNNER TOOL INTERRUPTER   (WINEPREFIX set)
set -euo pipefail
runner=$(realpath "$1") tool=$(realpath "$2") interrupter=$(realpath "$3")
# A Ctrl+C reaches every program on the console: the launcher would end with it, and lose the
# printed exit code's meaning; the lines that interrupt_run prints say what happened.
unset MCRECIPE_WINE_LAUNCH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work"

echo old >x.json
cp "$tool" mcrecipe.exe
# Wine may fail to start a program before it runs ("failed to map the shared user data"); under
# script(1) the runner cannot tell that from the program's own status, so the run is tried again
# here, at most three times in all, while nothing was interrupted.
for attempt in 1 2 3; do
  timeout 120 script -q -e -c "'$runner' '$interrupter' x.json mcrecipe.exe --create shapeless_crafting m:x 1" \
    "$work/terminal.log" </dev/null >/dev/null || true
  shown=$(sed -e 's/\x1b\[[?0-9;]*[a-zA-Z]//g' -e 's/\r//g' "$work/terminal.log")
  grep -q 'failed to map the shared user data' <<<"$shown" && ! grep -qx 'interrupted' <<<"$shown" ||
    break
done
rm -f "$work/terminal.log"
grep -qx 'interrupted' <<<"$shown" || fail "no Ctrl+C was sent: $shown"
grep -qx 'exit_code=c000013a' <<<"$shown" || fail "the tool did not end as interrupted: $shown"
[ "$(cat x.json)" = old ] || fail "x.json now holds $(cat x.json)"
left=$(ls -A | grep -v -x -e x.json -e mcrecipe.exe || true)
[ -z "$left" ] || fail "left behind: $left"
echo "Ctrl+C while the temporary file exists removes it and keeps the old recipe"
