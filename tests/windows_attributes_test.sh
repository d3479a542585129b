#!/usr/bin/env bash
# The Windows build keeps a replaced recipe's attributes: Wine's attrib sets the system attribute
# (Wine keeps it in the Unix file's user.DOSATTRIB), and the new file must show it as well.
# Usage: windows_attributes_test.sh RUNNER TOOL   (WINEPREFIX set)
set -euo pipefail
runner=$(realpath "$1") tool=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
attributes() { "$runner" cmd /c attrib x.json 2>/dev/null | tr -d '\r' | cut -c1-10 | tr -d ' '; }

cd "$work"
echo "old recipe, longer than the new one, longer than the new one, longer than the new one" >x.json
"$runner" cmd /c attrib +s x.json 2>/dev/null
before=$(attributes)
[[ "$before" == *S* ]] || fail "attrib could not mark the file as a system file: $before"
"$runner" "$tool" --create shapeless_crafting m:x 7 >/dev/null 2>&1 || fail "status $?"
grep -q '"count": 7' x.json || fail "x.json does not hold the new text"
[ "$(attributes)" = "$before" ] || fail "attributes $before became $(attributes)"
[ "$(ls -A)" = x.json ] || fail "left behind: $(ls -A)"
echo "the replaced file keeps its attributes: $before"
