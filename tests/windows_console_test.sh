#!/usr/bin/env bash
# The Windows build writing to a console: run under Wine on a terminal (script(1) gives it one),
# where Wine's console shows what the program wrote. The echo line must show as written; handed
# to the console as raw UTF-8 bytes it would show in the console's code page (├⌐ for é). Each
# line must start a line of the console.
# Usage: windows_console_test.sh RUNNER TOOL   (WINEPREFIX set)
set -euo pipefail
runner=$(realpath "$1") tool=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cd "$work"
script -q -e -c "LANG=C.UTF-8 '$runner' '$tool' --create shaped_crafting m:x 1 'é[0]' 'ß[1]' 'ſ[2]' '語[3]'" \
  "$work/terminal.log" </dev/null >/dev/null || fail "status $?"
expected='map[ß:[1] é:[0] ſ:[2] 語:[3]]'
grep -qF "$expected" "$work/terminal.log" ||
  fail "the terminal shows $(grep -a 'map\[' "$work/terminal.log" | cat -v), expected $expected"
[ -f "$work/x.json" ] || fail "no x.json"
echo "the console shows the echo line as written: $expected"

# Two lines, each on its own line of the console, starting at its left edge.
mkdir "$work/d.json"
script -q -e -c "LANG=C.UTF-8 '$runner' '$tool' --create shapeless_crafting m:d 1" \
  "$work/lines.log" </dev/null >/dev/null && fail "status 0 for a folder in the recipe's place"
shown=$(sed -e 's/\x1b\[[?0-9;]*[a-zA-Z]//g' -e 's/\r//g' "$work/lines.log" |
  grep -A1 -x 'map\[\]' | head -n 2)
[ "$shown" = $'map[]\nFailed to create file d.json: open d.json: is a directory' ] ||
  fail "the console shows $(cat -v "$work/lines.log")"
echo "the console shows each line on a line of its own"
