#!/usr/bin/env bash
# A real full file system: a small tmpfs, mounted in a private mount namespace so that nothing
# outside this test sees it. A recipe that does not fit leaves the old one byte for byte and no
# new file; once there is room, the same run succeeds. Mounting needs root: skips (77) otherwise.
# With RUNNER the tool runs under it: qemu-user for an ARM build, or cmake/wine-run for a Windows
# program, which gets a Wine server of its own that starts inside the namespace, where it sees the
# small disk.
# Usage: full_disk_test.sh TOOL [RUNNER]
set -euo pipefail

fail() {
  echo "FAIL: $*"
  ls -la
  exit 1
}

# Runs inside the mount namespace, on the mounted disk.
on_small_disk() {
  local disk=$1 out status
  shift
  local tool=("$@")
  if [[ ${tool[0]} == */wine-run ]]; then
    export WINEPREFIX=$disk.wine
    local server
    server=$(dirname "${tool[0]}")/wine-server
    "$server" start "$WINEPREFIX" >/dev/null
    trap "'$server' stop '$WINEPREFIX'" EXIT
  fi
  mount -t tmpfs -o size=64k,nr_inodes=32 tmpfs "$disk"
  cd "$disk"
  "${tool[@]}" --create shapeless_crafting minecraft:torch 4 minecraft:stick=1 minecraft:coal=1 >/dev/null
  local old
  old=$(cat torch.json)
  dd if=/dev/zero of=filler bs=1k 2>/dev/null || true # until the disk is full

  # A longer text than the old one, which the old file emptied in place could not hold either.
  local items
  items=$(printf 'minecraft:item_%d=1 ' $(seq 200))
  out=$("${tool[@]}" --create shapeless_crafting minecraft:torch 4 $items) && status=0 || status=$?
  [ "$status" -eq 1 ] || fail "status $status on a full disk"
  [ "${out##*$'\n'}" = "Failed to write file torch.json: write torch.json: no space left on device" ] ||
    fail "last line: ${out##*$'\n'}"
  [ "$(cat torch.json)" = "$old" ] || fail "the old recipe changed"

  out=$("${tool[@]}" --create shapeless_crafting minecraft:lantern 1 minecraft:torch=1) && status=0 || status=$?
  [ "$status" -eq 1 ] || fail "status $status for a new recipe on a full disk"
  [ "$(ls -A)" = $'filler\ntorch.json' ] || fail "files left on the full disk"

  rm filler
  "${tool[@]}" --create shapeless_crafting minecraft:lantern 1 minecraft:torch=1 >/dev/null ||
    fail "no room after all"
  [ "$(ls -A)" = $'lantern.json\ntorch.json' ] || fail "files after the disk had room"
  echo "full disk: old recipe kept, no new file, nothing left behind"
}

if [ "${1-}" = --inside ]; then
  shift
  on_small_disk "$@"
  exit
fi

source "$(dirname "$0")/private_mount.sh"
run_in_private_mount "$0" "$@"
