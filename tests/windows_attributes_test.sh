#!/usr/bin/env bash
# The Windows build keeps a replaced recipe's attributes: Wine's attrib sets the system attribute
# (Wine keeps it in the Unix file's user.DOSATTRIB), and the new file must show it as well. A
# recipe that attrib made read-only is neither replaced nor deleted, by root either (whom Wine
# would let write it), and the message says why.
# Usage: windows_attributes_test.sh RUNNER TOOL   (WINEPREFIX set)
set -euo pipefail
runner=$(realpath "$1") tool=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
attributes() { "$runner" cmd /c attrib "${1:-x.json}" 2>/dev/null | tr -d '\r' | cut -c1-10 | tr -d ' '; }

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

echo "old recipe" >ro.json
"$runner" cmd /c attrib +r ro.json 2>/dev/null
[[ "$(attributes ro.json)" == *R* ]] || fail "attrib could not make ro.json read-only"
expect() {
  local out status=0
  out=$("$runner" "$tool" "$@" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "$*: status $status"
  [ "$out" = "$wanted" ] || fail "$*: $out"
}
wanted=$'map[]\nFailed to create file ro.json: open ro.json: read-only attribute set'
expect --create shapeless_crafting m:ro 1
wanted='Failed to delete file ro.json: remove ro.json: read-only attribute set'
expect --delete ro
[ "$(cat ro.json)" = "old recipe" ] || fail "the read-only recipe changed"
[ "$(ls -A)" = $'ro.json\nx.json' ] || fail "left behind: $(ls -A)"
echo "a read-only recipe is neither replaced nor deleted"
