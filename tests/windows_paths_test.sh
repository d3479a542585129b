#!/usr/bin/env bash
# The Windows build takes every form of an absolute path as the drive form: "\\?\Z:\…" and
# "\\.\Z:\…" for --dir, whose missing folders it creates, and for --delete; a device name as a
# folder is refused like one as a recipe name. Z: is Wine's drive for the Unix root.
# Usage: windows_paths_test.sh RUNNER TOOL   (WINEPREFIX set)
set -euo pipefail
runner=$(realpath "$1") tool=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
windows=Z:${work//\//\\}

# Runs the tool in $work and checks its status and output.
expect() {
  local status=$1 wanted=$2 out actual=0
  shift 2
  out=$(cd "$work" && "$runner" "$tool" "$@" 2>&1) || actual=$?
  [ "$actual" -eq "$status" ] || fail "$*: status $actual, $out"
  [ "$out" = "$wanted" ] || fail "$*: $out"
}

for prefix in '\\?\' '\\.\'; do
  rm -rf "$work/new"
  expect 0 'map[]' --dir "$prefix$windows\\new\\sub" --create shapeless_crafting m:torch 1
  [ -f "$work/new/sub/torch.json" ] || fail "$prefix: no new/sub/torch.json"
  expect 0 "Deleted file: $prefix$windows\\new\\sub\\torch.json" --delete "$prefix$windows\\new\\sub\\torch"
  [ ! -e "$work/new/sub/torch.json" ] || fail "$prefix: new/sub/torch.json is still there"
done

expect 1 'Failed to change directory to nul: chdir nul: reserved device name' \
  --dir nul --create shapeless_crafting m:t 1
expect 1 'Failed to change directory to con\x: chdir con\x: reserved device name' \
  --dir 'con\x' --create shapeless_crafting m:t 1
expect 1 $'map[]\nFailed to create file sub/COM\u00b9.json: open sub/COM\u00b9.json: reserved device name' \
  --create shapeless_crafting $'m:sub/COM\u00b9' 1
expect 1 'Failed to delete file \\.\COM1\x.json: remove \\.\COM1\x.json: invalid argument' \
  --delete '\\.\COM1\x'
[ "$(ls -A "$work")" = new ] || fail "left behind: $(ls -A "$work")"
echo "every form of a drive path works; device names and devices are refused"
