#!/usr/bin/env bash
# --delete of a recipe that another program holds open: without sharing, it is tried again for
# about a second, then "resource busy", and a file let go meanwhile is deleted; a holder that shares
# the deletion leaves the name until it closes the file, and the tool says that the file is only
# marked for deletion. Wine checks the sharing of opens as Windows does.
# Usage: windows_held_file_test.sh RUNNER TOOL HOLDER   (WINEPREFIX set)
set -euo pipefail
runner=$(realpath "$1") tool=$(realpath "$2") holder=$(realpath "$3")
work=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work"

# Holds x.json, sharing what $1 says, until release; waits until it is held.
hold() {
  mkfifo "$work/in"
  "$runner" "$holder" x.json "$1" <"$work/in" >"$work/held" 2>/dev/null &
  holding=$!
  exec 3>"$work/in"
  rm "$work/in"
  for _ in $(seq 1500); do
    grep -q held "$work/held" 2>/dev/null && return
    sleep 0.02
  done
  fail "the holder never held x.json"
}
release() {
  exec 3>&-
  wait "$holding"
}

delete() {
  status=0
  out=$("$runner" "$tool" --delete x) || status=$?
}

echo old >x.json
hold none
start=$(date +%s%N)
delete
took=$((($(date +%s%N) - start) / 1000000))
release
[ "$status" -eq 1 ] || fail "held: status $status"
[ "$out" = "Failed to delete file x.json: remove x.json: resource busy" ] || fail "held: $out"
[ "$took" -ge 900 ] || fail "held: gave up after $took ms"
[ "$(cat x.json)" = old ] || fail "held: x.json changed"

hold none
sleep 0.3 & # the holder's input stays open as long as this sleeps
sleeper=$!
exec 3>&-
delete
wait "$sleeper"
release
[ "$status" -eq 0 ] || fail "let go: status $status, $out"
[ "$out" = "Deleted file: x.json" ] || fail "let go: $out"
[ ! -e x.json ] || fail "let go: x.json is still there"

echo old >x.json
hold delete
delete
[ -e x.json ] || fail "marked: x.json went while it was held"
release
[ "$status" -eq 1 ] || fail "marked: status $status"
[ "$out" = "Failed to delete file x.json: remove x.json: marked for deletion, held open elsewhere" ] ||
  fail "marked: $out"
[ ! -e x.json ] || fail "marked: x.json is still there once it was closed"
# A holder that shares everything lets the recipe be opened but not renamed over: --create tries
# the rename again for about a second, then says the file is busy, and the old text stays.
echo old >x.json
hold delete
status=0
start=$(date +%s%N)
out=$("$runner" "$tool" --create shapeless_crafting m:x 1 | tail -n 1) || status=$?
took=$((($(date +%s%N) - start) / 1000000))
release
[ "$status" -eq 1 ] || fail "create while shared: status $status"
[ "$(cat x.json)" = old ] || fail "create while shared: x.json changed"
[ "$out" = "Failed to write file x.json: rename x.json: resource busy" ] ||
  fail "create while shared: $out"
[ "$took" -ge 900 ] || fail "create while shared: gave up after $took ms"
[ "$(ls -A | tr '\n' ' ')" = "held x.json " ] || fail "create while shared: left $(ls -A)"
echo "a held recipe is tried again, deleted once let go, only marked while shared, never renamed over"
