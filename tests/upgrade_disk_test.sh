#!/usr/bin/env bash
# --upgrade on real file systems, each a tmpfs in a private mount namespace so that nothing outside
# this test sees it: a file the upgrade leaves alone keeps its time; on a read-only file system
# nothing changes; on a full one every recipe stays whole, in its old form or its new one, and a
# second run once there is room finishes the job. Mounting needs root: skips (77) otherwise.
# Usage: upgrade_disk_test.sh TOOL [RUNNER]
set -euo pipefail

fail() {
  echo "FAIL: $*"
  exit 1
}

# A pack of 1.20.1 whose every recipe needs a new text and a new folder for 1.21.4, and one recipe
# already written as both read it.
make_pack() {
  local pack=$1 n
  mkdir -p "$pack/data/demo/recipes" "$pack/data/demo/recipe"
  echo '{"pack": {"pack_format": 15, "description": "demo"}}' >"$pack/pack.mcmeta"
  for n in $(seq 40); do
    printf '{"type": "minecraft:crafting_shapeless", "ingredients": [{"item": "minecraft:stick"}, {"tag": "minecraft:planks"}], "result": {"item": "minecraft:torch", "count": %d}}\n' \
      "$n" >"$pack/data/demo/recipes/torch_$n.json"
  done
  echo '{"type": "minecraft:crafting_special_mapcloning"}' >"$pack/data/demo/recipe/special.json"
}

# A pack of 1.21.4 whose recipes grow when they go back to 1.20.1, its objects being longer than
# its strings: from one page of a tmpfs to two, so that a full disk stops the upgrade part of the
# way, as moves and replacements that need no more room than they free never would.
big_recipe() {
  local colors=(white orange magenta light_blue yellow lime pink gray cyan purple) entry entries=()
  local list
  list=$(printf '"minecraft:%s_wool", ' "${colors[@]}")
  for entry in $(seq 9); do entries+=("[${list%, }]"); done
  printf '{"type": "minecraft:crafting_shapeless", "ingredients": [%s], "result": {"id": "minecraft:white_bed", "count": %d}}\n' \
    "$(IFS=,; echo "${entries[*]}")" "$1"
}

make_big_pack() {
  local pack=$1 n
  mkdir -p "$pack/data/demo/recipe"
  echo '{"pack": {"pack_format": 61, "description": "demo"}}' >"$pack/pack.mcmeta"
  for n in $(seq 40); do big_recipe "$n" >"$pack/data/demo/recipe/bed_$n.json"; done
}

# Every file of the tree and its bytes' checksum, one a line.
snapshot() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

inside() {
  local disk=$1 out status
  shift
  local tool=("$@")
  mount -t tmpfs -o size=4m tmpfs "$disk"
  cd "$disk"

  # The expected result, on a disk with room.
  make_pack roomy
  touch -d '2001-02-03 04:05:06' roomy/data/demo/recipe/special.json
  "${tool[@]}" --game 1.21.4 --upgrade roomy >/dev/null || fail "no upgrade with room"
  [ "$(stat -c %Y roomy/data/demo/recipe/special.json)" = "$(date -d '2001-02-03 04:05:06' +%s)" ] ||
    fail "a file already in the release's form was written"
  [ -z "$(ls roomy/data/demo/recipes 2>/dev/null)" ] || fail "recipes left in recipes/"

  # Read-only: refused at the first write, and not a byte changed.
  mkdir readonly
  mount -t tmpfs -o size=1m tmpfs readonly
  make_pack readonly/pack
  local before
  before=$(snapshot readonly)
  mount -o remount,ro readonly
  out=$("${tool[@]}" --game 1.21.4 --upgrade readonly/pack) && status=0 || status=$?
  [ "$status" -eq 1 ] || fail "status $status on a read-only file system"
  [[ ${out##*$'\n'} == Failed*"read-only file system" ]] || fail "read-only: said ${out##*$'\n'}"
  [ "$(snapshot readonly)" = "$before" ] || fail "a file changed on a read-only file system"

  # Full: each recipe is in one folder, whole, as it was or as the upgrade writes it; one that was
  # moved before the disk filled may still hold its old text in its new folder.
  make_big_pack roomy_back
  "${tool[@]}" --game 1.20.1 --upgrade roomy_back >/dev/null || fail "no downgrade with room"
  mkdir full
  mount -t tmpfs -o size=512k tmpfs full
  make_big_pack full/pack
  dd if=/dev/zero of=full/filler bs=1k 2>/dev/null || true
  truncate -s -40k full/filler # room for some of the longer texts, not for all
  out=$("${tool[@]}" --game 1.20.1 --upgrade full/pack) && status=0 || status=$?
  [ "$status" -eq 1 ] || fail "status $status on a full file system"
  [[ ${out##*$'\n'} == *"no space left on device" ]] || fail "full: said ${out##*$'\n'}"
  local n old new moved=0
  for n in $(seq 40); do
    old=full/pack/data/demo/recipe/bed_$n.json new=full/pack/data/demo/recipes/bed_$n.json
    [ -e "$old" ] || [ -e "$new" ] || fail "bed_$n is gone"
    ! { [ -e "$old" ] && [ -e "$new" ]; } || fail "bed_$n is in both folders"
    if [ -e "$new" ]; then
      cmp -s "$new" "roomy_back/data/demo/recipes/bed_$n.json" || big_recipe "$n" | cmp -s - "$new" ||
        fail "bed_$n cut"
      moved=$((moved + 1))
    fi
    if [ -e "$old" ]; then big_recipe "$n" | cmp -s - "$old" || fail "old bed_$n changed"; fi
  done
  [ "$moved" -gt 0 ] && [ "$moved" -lt 40 ] || fail "$moved moved: the disk was not full part of the way"
  ! ls -A full/pack/data/demo/recipe* | grep -q '^\.' || fail "temporary files left behind"

  # With room again, a second run carries what is left.
  rm full/filler
  "${tool[@]}" --game 1.20.1 --upgrade full/pack >/dev/null || fail "no upgrade once there is room"
  [ "$(snapshot full/pack)" = "$(snapshot roomy_back)" ] || fail "the second run gave another pack"
  echo "upgrade on real file systems: times kept, read-only and full disks leave every file whole"
}

if [ "${1-}" = --inside ]; then
  shift
  inside "$@"
  exit
fi

source "$(dirname "$0")/private_mount.sh"
run_in_private_mount "$0" "$@"
