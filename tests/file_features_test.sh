#!/usr/bin/env bash
# A replaced recipe keeps everything but its bytes, on real file-system features: ACLs, extended
# attributes, file flags, append-only and immutable folders, bind mounts, a file-size limit, a
# file system without unnamed files, and another run renaming its file over the recipe meanwhile.
# Everything happens on a tmpfs in a private mount namespace, so nothing of the machine's own is
# touched. Needs root (skips with 77 otherwise). With RUNNER (qemu-user), the tool runs under it.
# Usage: file_features_test.sh TOOL [RUNNER]
set -uo pipefail
tool=$(realpath "$1")
runner=()
[ $# -ge 2 ] && runner=("$(command -v "$2")")
mcrecipe() { "${runner[@]}" "$tool" "$@"; }

if [ "${MCRECIPE_IN_NAMESPACE:-}" != 1 ]; then
  if [ "$(id -u)" -ne 0 ]; then echo "skipped: needs root for a private mount namespace"; exit 77; fi
  for needed in unshare setfacl getfacl setfattr getfattr chattr lsattr prlimit strace; do
    if ! command -v "$needed" >/dev/null; then echo "skipped: $needed is not installed"; exit 77; fi
  done
  MCRECIPE_IN_NAMESPACE=1 exec unshare -m --propagation private bash "$0" "$@"
fi

scratch=$(mktemp -d)
mount -t tmpfs -o size=16m mcrecipe-test "$scratch" || { echo "skipped: no tmpfs"; exit 77; }
trap 'cd /; umount -R "$scratch" 2>/dev/null; rmdir "$scratch"' EXIT
failures=0
passes=0
skips=0
before_case=0

fail() { echo "FAIL $case: $*"; failures=$((failures + 1)); }
# A step that prepares a case or clears it away: where it fails, the case has proven nothing.
must() { "$@" || fail "$* failed (status $?)"; }
# A case whose feature this machine lacks says so instead of passing.
skip() { echo "skipped $case: $*"; skipped=1; }

# A fresh folder for each case, writable by nobody as well.
begin() {
  case=$1
  skipped=
  dir=$scratch/$case
  mkdir -p "$dir"
  chmod 0777 "$dir"
  cd "$dir" || exit 1
}
end() {
  if [ -n "$skipped" ]; then
    skips=$((skips + 1))
  elif [ "$failures" -eq "$before_case" ]; then
    passes=$((passes + 1))
    echo "ok   $case"
  fi
  before_case=$failures
}

# The number of calls of $1 that the process making the first call whose line holds $2 has made
# up to that one, that one included, in the strace log $3: what strace's when= counts, for that
# process alone. The log may hold any calls; without the marker, nothing and status 1.
call_number() {
  awk -v name="$1(" -v marker="$2" '
    { call = $0; pid = "" }
    /^[0-9]+ / { pid = $1; sub(/^[0-9]+ +/, "", call) }
    index(call, name) == 1 { calls[pid]++ }
    index(call, marker) { print calls[pid] + 0; found = 1; exit }
    END { exit !found }
  ' "$3"
}

old_text=$(printf 'old recipe, longer than the new one %.0s' {1..40})
make_old() { printf '%s\n' "$old_text" >"$1" || fail "cannot write $1"; }
create() { mcrecipe --create shapeless_crafting "m:$1" 7; }
expect_recipe() {
  grep -q '"count": 7' "$1" || fail "$1 does not hold the new text"
  [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '}\n' ] || fail "$1 keeps a tail of the old text"
}
inode() { stat -c %i "$1"; }
only() {  # the folder holds exactly these names
  local listed
  listed=$(ls -A "${2:-.}" | tr '\n' ' ')
  [ "$listed" = "$1 " ] || fail "folder holds '$listed', not '$1 '"
}

begin acl_is_kept
make_old x.json
must chmod 0640 x.json
must setfacl -m u:nobody:rw x.json
acl=$(getfacl -cp x.json)
was=$(inode x.json)
create x >/dev/null || fail "status $?"
[ "$(getfacl -cp x.json)" = "$acl" ] || fail "ACL now: $(getfacl -cp x.json | tr '\n' ' ')"
[ "$(inode x.json)" != "$was" ] || fail "written in place, not replaced"
expect_recipe x.json
only x.json
end

begin attribute_calls_are_repeated_when_interrupted
make_old x.json
must setfacl -m u:nobody:rw x.json
must setfattr -n user.pack -v "mine" x.json
acl=$(getfacl -cp x.json)
was=$(inode x.json)
strace -qqq -f -o /dev/null -e inject=fgetxattr,fsetxattr,fremovexattr:error=EINTR:when=1..3 \
  "${runner[@]}" "$tool" --create shapeless_crafting m:x 7 >/dev/null || fail "status $?"
[ "$(inode x.json)" != "$was" ] || fail "written in place: an interruption counted as a refusal"
[ "$(getfacl -cp x.json)" = "$acl" ] || fail "ACL now: $(getfacl -cp x.json | tr '\n' ' ')"
[ "$(getfattr --only-values -n user.pack x.json 2>/dev/null)" = mine ] || fail "user.pack lost"
expect_recipe x.json
only x.json
end

begin folder_default_acl_changes_nothing
must setfacl -m d:u:nobody:rwx .
make_old x.json
must setfacl -b x.json
must chmod 0640 x.json
create x >/dev/null || fail "status $?"
[ "$(getfacl -cp x.json | grep -c user:nobody)" = 0 ] || fail "nobody gained access"
[ "$(stat -c %a x.json)" = 640 ] || fail "mode now $(stat -c %a x.json)"
expect_recipe x.json
# A file's own ACL, unlike the folder's default one, is the one it keeps.
make_old x.json
must setfacl -m u:nobody:r x.json
acl=$(getfacl -cp x.json)
create x >/dev/null || fail "own ACL: status $?"
[ "$(getfacl -cp x.json)" = "$acl" ] || fail "own ACL now: $(getfacl -cp x.json | tr '\n' ' ')"
end

begin attributes_and_flags_are_kept
make_old x.json
must setfattr -n user.pack -v "mine" x.json
must chattr +d +A x.json
was=$(inode x.json)
create x >/dev/null || fail "status $?"
[ "$(getfattr --only-values -n user.pack x.json 2>/dev/null)" = mine ] || fail "user.pack lost"
lsattr x.json | cut -c1-22 | grep -q 'd' || fail "nodump lost: $(lsattr x.json)"
lsattr x.json | cut -c1-22 | grep -q 'A' || fail "noatime lost: $(lsattr x.json)"
[ "$(inode x.json)" != "$was" ] || fail "written in place, not replaced"
only x.json
end

# Only a privileged user may set a security.* attribute: nobody writes such a file in place.
begin label_that_cannot_be_set_means_in_place
make_old x.json
must chmod 0666 x.json
must chown nobody x.json
if ! setfattr -n security.pack -v label x.json 2>/dev/null; then
  skip "this file system takes no security.* attribute"
else
  was=$(inode x.json)
  setpriv --reuid=nobody --regid=nogroup --clear-groups "${runner[@]}" "$tool" \
    --create shapeless_crafting m:x 7 >/dev/null || fail "status $?"
  [ "$(inode x.json)" = "$was" ] || fail "replaced: the label is lost"
  [ "$(getfattr --only-values -n security.pack x.json 2>/dev/null)" = label ] || fail "label lost"
  expect_recipe x.json
  only x.json
fi
end

# Such a folder is known by its attributes, before any temporary file is tried: the opens show none.
# The log goes outside the folder, which takes no new file or no removal.
no_temporary_tried() {
  local log=$scratch/$case.log
  strace -qqq -f -o "$log" -e trace=openat,open "${runner[@]}" "$tool" \
    --create shapeless_crafting m:x 7 >/dev/null || fail "status $?"
  ! grep -E 'O_TMPFILE|\.mcrecipe-' "$log" || fail "a temporary file was tried"
  rm "$log"
}

begin append_only_folder_is_written_in_place
make_old x.json
must chattr +a .
was=$(inode x.json)
no_temporary_tried
[ "$(inode x.json)" = "$was" ] || fail "not written in place"
expect_recipe x.json
create y >/dev/null || fail "new file: status $?"
expect_recipe y.json
only "x.json y.json"
must chattr -a .
end

begin immutable_folder_is_written_in_place
make_old x.json
must chattr +i .
no_temporary_tried
expect_recipe x.json
only x.json
must chattr -i .
end

# A file mounted over its name, as a container volume is, in a folder mounted read-only.
begin file_that_is_a_mount_point_in_a_read_only_folder
must mkdir ro elsewhere
make_old ro/x.json
make_old elsewhere/x.json
must mount --bind ro ro && must mount -o remount,ro,bind ro
must mount --bind elsewhere/x.json ro/x.json
mcrecipe --create shapeless_crafting m:ro/x 7 >/dev/null || fail "status $?"
expect_recipe elsewhere/x.json
must umount ro/x.json; must umount ro
only x.json ro
end

begin file_size_limit_is_a_failure
make_old x.json
before=$(cat x.json)
items=$(for i in $(seq 1 200); do printf 'm:item_%d=1 ' "$i"; done)
# shellcheck disable=SC2086
out=$(prlimit --fsize=2000 "${runner[@]}" "$tool" --create shapeless_crafting m:x 7 $items | tail -n 1)
status=${PIPESTATUS[0]}
[ "$status" = 1 ] || fail "status $status"
[ "$out" = "Failed to write file x.json: write x.json: file too large" ] || fail "said: $out"
[ "$(cat x.json)" = "$before" ] || fail "old text changed"
only x.json
end

# No unnamed files: the open of an unnamed file fails, found by its place among the opens of a
# plain run. The recipe is in a subfolder, where its temporary file must go too; that file is
# made for its owner alone and gets the recipe's mode only once it is whole.
begin named_temporary_file_is_private_until_whole
must mkdir sub
make_old sub/x.json
must chmod 0644 sub/x.json
args=(--create shapeless_crafting m:sub/x 7)
must cp -a sub plain
strace -qqq -f -o plain.log -e trace=openat "${runner[@]}" "$tool" "${args[@]}" >/dev/null
rm -r plain
unnamed=$(call_number openat O_TMPFILE plain.log) || fail "no unnamed open in a plain run"
strace -qqq -f -o named.log -e trace=openat,write,fchmod \
  -e inject=openat:error=EOPNOTSUPP:when="$unnamed" "${runner[@]}" "$tool" "${args[@]}" >/dev/null ||
  fail "status $?"
rm plain.log
sed -i -E 's/^[0-9]+ +//' named.log  # an emulator's threads make strace show process numbers
grep -q 'O_TMPFILE.*EOPNOTSUPP (Operation not supported) (INJECTED)' named.log ||
  fail "no unnamed open was refused"
created=$(grep -E 'openat\(AT_FDCWD, "sub/\.mcrecipe-[0-9]+\.tmp", O_RDWR\|O_CREAT\|O_EXCL\|O_CLOEXEC, 0600\) = ' named.log)
[ -n "$created" ] || fail "no private temporary file beside the recipe: $(cat named.log)"
fd=${created##*= }
grep -A100 -F "$created" named.log | grep -E "^(write|fchmod)\($fd," | cut -d'(' -f1 | tr '\n' ' ' |
  grep -qx 'write fchmod ' || fail "the mode is set before the text is whole"
rm named.log
[ "$(stat -c %a sub/x.json)" = 644 ] || fail "mode now $(stat -c %a sub/x.json)"
expect_recipe sub/x.json
only sub
only x.json sub
end

begin truncation_in_place_is_repeated_when_interrupted
make_old x.json
must chattr +a .
strace -qqq -f -o /dev/null -e inject=ftruncate:error=EINTR:when=1..3 "${runner[@]}" "$tool" \
  --create shapeless_crafting m:x 7 >/dev/null || fail "status $?"
expect_recipe x.json
make_old x.json
out=$(strace -qqq -f -o /dev/null -e inject=ftruncate:error=EIO "${runner[@]}" "$tool" \
  --create shapeless_crafting m:x 7 | tail -n 1)
[ "$out" = "Failed to create file x.json: truncate x.json: input/output error" ] || fail "said: $out"
[ "$(cat x.json)" = "$old_text" ] || fail "old text changed"
must chattr -a .
end

# Held right after it opened the recipe, a run sees another run rename its file over it; the
# held run's text must reach the file that the name holds, and a reader of the old file sees it
# unchanged. As nobody, on a file of root's, the held run writes in place.
renamed_away() {
  local as=("$@")
  make_old x.json
  must chmod 0666 x.json
  exec 3<x.json
  strace -qqq -f -o /dev/null -P "$dir/x.json" -e trace=statx \
    -e inject=statx:delay_enter=500000:when=1 \
    "${as[@]}" "${runner[@]}" "$tool" --create shapeless_crafting m:x 7 >/dev/null &
  local held=$!
  sleep 0.2
  mcrecipe --create shapeless_crafting m:x 2 >/dev/null || fail "second run: status $?"
  wait "$held" || fail "held run: status $?"
  expect_recipe x.json
  [ "$(cat <&3)" = "$old_text" ] || fail "the old file changed under its reader"
  exec 3<&-
  only x.json
}
begin renamed_away_while_replacing
renamed_away
end
begin renamed_away_while_writing_in_place
renamed_away setpriv --reuid=nobody --regid=nogroup --clear-groups
end

# The owner goes first: a change of owner clears the set-user-ID and set-group-ID bits.
begin set_id_bits_are_kept
make_old x.json
must chown nobody:nogroup x.json
must chmod 6755 x.json
was=$(inode x.json)
create x >/dev/null || fail "status $?"
[ "$(stat -c '%a %U' x.json)" = "6755 nobody" ] || fail "now $(stat -c '%a %U' x.json)"
[ "$(inode x.json)" != "$was" ] || fail "written in place, not replaced"
expect_recipe x.json
end

# A file mounted over its name in a folder that would let it be renamed over.
begin file_that_is_a_mount_point_in_a_writable_folder
must mkdir elsewhere
make_old x.json
make_old elsewhere/x.json
must mount --bind elsewhere/x.json x.json
create x >/dev/null || fail "status $?"
must umount x.json
expect_recipe elsewhere/x.json
[ "$(cat x.json)" = "$old_text" ] || fail "the file under the mount changed"
only "elsewhere x.json"
end

# A file system that keeps no extended attributes has none to carry: the file is still replaced.
begin file_system_without_attributes_is_replaced
make_old x.json
was=$(inode x.json)
strace -qqq -f -o /dev/null -P "$dir/x.json" -e inject=flistxattr:error=EOPNOTSUPP \
  "${runner[@]}" "$tool" --create shapeless_crafting m:x 7 >/dev/null || fail "status $?"
[ "$(inode x.json)" != "$was" ] || fail "written in place, not replaced"
expect_recipe x.json
end

# An attribute removed between the two calls that read it (its size, then its value) is read
# again; one gone before its size is read has nothing to carry; any other failure of the second
# call is reported, and the old text kept.
begin attribute_that_vanishes_while_read
for error in ENODATA ERANGE; do  # gone, or grown past the size read
  make_old x.json
  must setfattr -n user.k -v value x.json
  was=$(inode x.json)
  strace -qqq -f -o /dev/null -P "$dir/x.json" -e inject=fgetxattr:error=$error:when=2 \
    "${runner[@]}" "$tool" --create shapeless_crafting m:x 7 >/dev/null || fail "$error: status $?"
  [ "$(inode x.json)" != "$was" ] || fail "$error: written in place, not replaced"
  [ "$(getfattr --only-values -n user.k x.json 2>/dev/null)" = value ] || fail "$error: user.k lost"
  expect_recipe x.json
done
make_old x.json
must setfattr -n user.k -v value x.json
was=$(inode x.json)
out=$(strace -qqq -f -o /dev/null -P "$dir/x.json" -e inject=fgetxattr:error=ENODATA:when=1 \
  "${runner[@]}" "$tool" --create shapeless_crafting m:x 7 | tail -n 1)
status=${PIPESTATUS[0]}
[ "$status" = 0 ] || fail "gone before its size: status $status, said $out"
[ "$(inode x.json)" != "$was" ] || fail "gone before its size: written in place, not replaced"
expect_recipe x.json
for call in fgetxattr flistxattr; do
  for error in EIO:input/output ENOMEM:'cannot allocate memory'; do
    make_old x.json
    must setfattr -n user.k -v value x.json
    out=$(strace -qqq -f -o /dev/null -P "$dir/x.json" -e inject="$call:error=${error%%:*}:when=2" \
      "${runner[@]}" "$tool" --create shapeless_crafting m:x 7 | tail -n 1)
    status=${PIPESTATUS[0]}
    [ "$status" = 1 ] || fail "$call ${error%%:*}: status $status"
    [[ "$out" = "Failed to create file x.json: copy metadata x.json: ${error#*:}"* ]] ||
      fail "$call ${error%%:*}: said $out"
    [ "$(cat x.json)" = "$old_text" ] || fail "$call ${error%%:*}: old text changed"
  done
done
only x.json
end

# A full disk met while an attribute is carried is no reason to write in place, where the same
# full disk would then empty the recipe.
begin passing_error_while_carrying_keeps_the_old_text
make_old x.json
must setfattr -n user.k -v value x.json
out=$(strace -qqq -f -o /dev/null -e inject=fsetxattr:error=ENOSPC \
  "${runner[@]}" "$tool" --create shapeless_crafting m:x 7 | tail -n 1)
status=${PIPESTATUS[0]}
[ "$status" = 1 ] || fail "status $status"
[ "$out" = "Failed to create file x.json: copy metadata x.json: no space left on device" ] ||
  fail "said: $out"
[ "$(cat x.json)" = "$old_text" ] || fail "old text changed"
only x.json
end

# A link that another user planted in a sticky folder that everyone may write, as /tmp is, leads
# nowhere, as the kernel's own rule has it (off on this machine or not); one of the folder's owner
# or of the user who runs the tool is followed.
begin link_planted_in_a_sticky_folder_is_not_followed
must mkdir pub private
must chmod 1777 pub
make_old private/x.json
must ln -s ../private/x.json pub/mine.json
must setpriv --reuid=nobody --regid=nogroup --clear-groups ln -s ../private/x.json pub/x.json
must setpriv --reuid=nobody --regid=nogroup --clear-groups ln -s ../private/new.json pub/new.json
for name in x new; do
  out=$(mcrecipe --dir pub --create shapeless_crafting "m:$name" 7 | tail -n 1)
  status=${PIPESTATUS[0]}
  [ "$status" = 1 ] || fail "$name: status $status"
  [ "$out" = "Failed to create file $name.json: open $name.json: permission denied" ] ||
    fail "$name: said $out"
done
[ "$(cat private/x.json)" = "$old_text" ] || fail "the link's target changed"
only x.json private
mcrecipe --dir pub --create shapeless_crafting m:mine 7 >/dev/null || fail "own link: status $?"
expect_recipe private/x.json
only x.json private
[ -L pub/mine.json ] || fail "the own link is no link now"
# A folder that everyone may write but that is not sticky protects no link.
must mkdir open
must chmod 0777 open
must setpriv --reuid=nobody --regid=nogroup --clear-groups ln -s ../private/x.json open/x.json
make_old private/x.json
out=$(mcrecipe --dir open --create shapeless_crafting m:x 7 | tail -n 1)
status=${PIPESTATUS[0]}
[ "$status" = 0 ] || fail "link in a folder that is not sticky: status $status, said $out"
expect_recipe private/x.json
# In a sticky folder of another user, a link of the folder's owner and one of the runner are
# both followed.
must mkdir theirs
must chown nobody theirs
must chmod 1777 theirs
must ln -s ../private/x.json theirs/mine.json
must setpriv --reuid=nobody --regid=nogroup --clear-groups ln -s ../private/x.json theirs/owners.json
for name in mine owners; do
  make_old private/x.json
  out=$(mcrecipe --dir theirs --create shapeless_crafting "m:$name" 7 | tail -n 1)
  status=${PIPESTATUS[0]}
  [ "$status" = 0 ] || fail "$name in another user's folder: status $status, said $out"
  expect_recipe private/x.json
done
end

# Two runs write one file in place at once: the one held in its write has cut the file, so the
# other, with the longer text, must wait for it instead of leaving a tail behind the shorter text.
begin writers_in_place_take_turns
items=$(for i in $(seq 1 300); do printf 'm:item_%d=1 ' "$i"; done)
# shellcheck disable=SC2086
mcrecipe --create shapeless_crafting m:x 7 $items >/dev/null
must ln x.json second_name
strace -qqq -f -o /dev/null -P "$dir/x.json" -e trace=write \
  -e inject=write:delay_enter=2000000:when=1 \
  "${runner[@]}" "$tool" --create shapeless_crafting m:x 7 >/dev/null &
held=$!
sleep 0.5
# shellcheck disable=SC2086
mcrecipe --create shapeless_crafting m:x 7 $items >/dev/null || fail "second run: status $?"
wait "$held" || fail "held run: status $?"
python3 -m json.tool x.json >/dev/null || fail "x.json is no JSON: $(tail -c 80 x.json)"
grep -q '"m:item_300"' x.json || fail "not the text of the run that wrote last"
[ "$(inode x.json)" = "$(inode second_name)" ] || fail "the link was broken"
end

# A write that takes nothing of the text, written in place, is a failure, not the end of the text.
begin write_that_takes_nothing_fails
make_old x.json
must ln x.json second_name
out=$(strace -qqq -f -o /dev/null -P "$dir/x.json" -e inject=write:retval=0:when=1 \
  "${runner[@]}" "$tool" --create shapeless_crafting m:x 7 | tail -n 1)
status=${PIPESTATUS[0]}
[ "$status" = 1 ] || fail "status $status"
[ "$out" = "Failed to write file x.json: write x.json: input/output error" ] || fail "said: $out"
end

# A file system or a kernel that cannot reserve room beforehand still gets the text in place.
begin no_reservation_still_writes_in_place
for error in EOPNOTSUPP ENOSYS; do
  make_old x.json
  must ln -f x.json second_name
  strace -qqq -f -o /dev/null -e inject=fallocate:error=$error "${runner[@]}" "$tool" \
    --create shapeless_crafting m:x 7 >/dev/null || fail "$error: status $?"
  expect_recipe x.json
done
end

# Written in place, a size limit or a full disk is met before the old text is cut.
begin space_in_place_is_reserved_first
make_old x.json
must ln x.json second_name
out=$(prlimit --fsize=100 "${runner[@]}" "$tool" --create shapeless_crafting m:x 7 | tail -n 1)
status=${PIPESTATUS[0]}
[ "$status" = 1 ] || fail "size limit: status $status"
[ "$out" = "Failed to create file x.json: reserve x.json: file too large" ] ||
  fail "size limit: said $out"
[ "$(cat x.json)" = "$old_text" ] || fail "size limit: old text changed"
# A limit of exactly the new text's size is no reason to fail.
mcrecipe --dir sized --create shapeless_crafting m:x 7 >/dev/null || fail "sized: status $?"
size=$(stat -c %s sized/x.json)
rm -r sized
prlimit --fsize="$size" "${runner[@]}" "$tool" --create shapeless_crafting m:x 7 >/dev/null ||
  fail "limit of the text's own size ($size bytes): status $?"
expect_recipe x.json
[ "$(inode x.json)" = "$(inode second_name)" ] || fail "limit of the text's own size: replaced"
must mkdir small
must mount -t tmpfs -o size=128k mcrecipe-small small
make_old small/x.json
must ln small/x.json small/second_name
items=$(for i in $(seq 1 10000); do printf 'm:item_%d=1 ' "$i"; done)
# shellcheck disable=SC2086
out=$(mcrecipe --create shapeless_crafting m:small/x 7 $items | tail -n 1)
status=${PIPESTATUS[0]}
[ "$status" = 1 ] || fail "full disk: status $status"
[ "$out" = "Failed to create file small/x.json: reserve small/x.json: no space left on device" ] ||
  fail "full disk: said $out"
[ "$(cat small/x.json)" = "$old_text" ] || fail "full disk: old text changed"
must umount small
end

# A signal that asks the run to end, landing once the temporary file has a name, waits until the
# file has taken the recipe's place: no temporary file is left. Unnamed files get their name by
# linkat; without them the temporary file is named from the start.
begin end_signal_leaves_no_temporary
for signal in TERM INT HUP QUIT; do
  make_old x.json
  strace -qqq -f -o /dev/null -e inject=linkat:signal="$signal" \
    "${runner[@]}" "$tool" --create shapeless_crafting m:x 7 >/dev/null
  status=$?
  [ "$status" -gt 128 ] || fail "$signal after the naming: status $status, the signal was lost"
  expect_recipe x.json
  only x.json
done
must cp x.json plain.json
strace -qqq -f -o plain.log -e trace=openat "${runner[@]}" "$tool" --create shapeless_crafting m:plain 7 >/dev/null
unnamed=$(call_number openat O_TMPFILE plain.log) || fail "no unnamed open in a plain run"
rm plain.log plain.json
make_old x.json
strace -qqq -f -o /dev/null -e inject=openat:error=EOPNOTSUPP:when="$unnamed" \
  -e inject=fchmod:signal=TERM "${runner[@]}" "$tool" --create shapeless_crafting m:x 7 >/dev/null
status=$?
[ "$status" = 143 ] || fail "named temporary: status $status"
expect_recipe x.json
only x.json
end

# A new recipe whose close fails is removed again, but not the recipe that another run has put
# in its place meanwhile. The held run stops in that close (SIGSTOP) and goes on only once the
# other run has ended: no timing decides the order.
begin failed_new_recipe_leaves_another_runs_recipe
strace -qqq -f -o plain.log -e trace=close,linkat "${runner[@]}" "$tool" \
  --create shapeless_crafting m:plain 2 >/dev/null
# The close right after the naming.
earlier=$(call_number close 'linkat(' plain.log) || fail "no naming in a plain run"
closes=$((earlier + 1))
rm plain.log plain.json
strace -qqq -f -o /dev/null -e inject=close:signal=STOP:error=EIO:when="$closes" \
  "${runner[@]}" "$tool" --create shapeless_crafting m:x 2 >/dev/null &
held=$!
# Named, the new recipe is there; its close, and the stop, come next.
for _ in $(seq 3000); do [ -e x.json ] && break; sleep 0.01; done
[ -e x.json ] || fail "the held run never named its recipe"
create x >/dev/null || fail "second run: status $?"
# A SIGCONT sent before the stop is lost, so it is sent until the held run has ended.
while kill -0 "$held" 2>/dev/null && [ -n "$(ps -o pid= --ppid "$held")" ]; do
  kill -CONT $(ps -o pid= --ppid "$held") 2>/dev/null
  sleep 0.05
done
wait "$held"
status=$?
[ "$status" = 1 ] || fail "held run: status $status"
expect_recipe x.json
only x.json
end

# A flag that btrfs takes only on an empty file (C, no copy-on-write) is set on the temporary file
# before its text, and read back, on a btrfs image of the test's own.
begin no_copy_on_write_flag_is_kept
if ! { truncate -s 128m btrfs.img && mkfs.btrfs -q btrfs.img >/dev/null 2>&1 && mkdir b &&
  mount -o loop btrfs.img b; }; then
  skip "no btrfs (mkfs.btrfs from btrfs-progs, a loop device) here"
else
  must touch b/x.json
  must chattr +C b/x.json
  make_old b/x.json
  was=$(inode b/x.json)
  mcrecipe --create shapeless_crafting m:b/x 7 >/dev/null || fail "status $?"
  [[ "$(lsattr b/x.json)" = *C* ]] || fail "flag C lost: $(lsattr b/x.json)"
  [ "$(inode b/x.json)" != "$was" ] || fail "written in place, not replaced"
  expect_recipe b/x.json
  # A flag that a file system drops without a word, as btrfs drops C on a file with a text, is
  # found by reading the flags back: the set is made to succeed without taking.
  strace -qqq -f -o plain.log -e trace=ioctl "${runner[@]}" "$tool" --create shapeless_crafting m:b/x 7 >/dev/null
  set_flags=$(call_number ioctl FS_IOC_SETFLAGS plain.log) ||
    fail "no flags set in a plain run"
  rm plain.log
  was=$(inode b/x.json)
  strace -qqq -f -o /dev/null -e inject=ioctl:retval=0:when="$set_flags" "${runner[@]}" "$tool" \
    --create shapeless_crafting m:b/x 7 >/dev/null || fail "flag dropped: status $?"
  [ "$(inode b/x.json)" = "$was" ] || fail "replaced, though the new file lacks the flag"
  [[ "$(lsattr b/x.json)" = *C* ]] || fail "flag dropped: C lost: $(lsattr b/x.json)"
  expect_recipe b/x.json
  only x.json b
  must umount b
fi
end

echo "$passes passed, $skips skipped, $failures failed"
[ "$failures" -eq 0 ]
