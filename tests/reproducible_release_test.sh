#!/usr/bin/env bash
# The release as a packager makes it. Two clones of the same commit, in folders of different names
# and depths (one with a blank), each make a release with scripts/release of one Linux and the
# Windows target, nothing set by hand: every kind of package (.deb, .rpm, .tar.gz, .zip), the
# source archive and SHA256SUMS must be the same bytes in both, and `sha256sum -c` must accept the
# sums. Then one setting of the packager's at a time (a umask, a time zone, a machine's local time,
# a locale, compiler flags, rpm macros, a file hidden from git) must change no byte of dist/; and
# each refusal, and a release whose program fails its check, must leave dist/ as it was.
#
# The settings are varied on the targets whose packages they could reach (the umask on both, the
# time zones on the ZIP, whose times are local, the rest on linux-x86_64), not on every target:
# every target is made by the same steps of scripts/release under the same environment, so a
# setting that reaches no package of these reaches none of the others either, and a release of
# every target for each row would not fit in CI's time. (It releases the commit checked out, not
# uncommitted changes.)
# Usage: reproducible_release_test.sh SOURCE_DIR
set -euo pipefail
source=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

commit=$(git -C "$source" rev-parse HEAD)
clone() {
  git clone --quiet --no-hardlinks "$source" "$1"
  git -C "$1" checkout --quiet "$commit"
}
# A release run as a packager runs it, with no time set for it.
release() {
  env -u SOURCE_DATE_EPOCH "$@"
}
first=$scratch/one/mcrecipe
second="$scratch/two/with blank/elsewhere"
clone "$first"
clone "$second"
release "$first/scripts/release" linux-x86_64 windows-x86_64 >/dev/null
release "$second/scripts/release" linux-x86_64 windows-x86_64 >/dev/null
for kind in '*.deb' '*.rpm' '*-linux-*.tar.gz' '*.zip' 'mcrecipe-[0-9]*[0-9].tar.gz' SHA256SUMS; do
  compgen -G "$first/dist/$kind" >/dev/null || fail "the release has no $kind"
done
diff -r "$first/dist" "$second/dist" >&2 || fail "two releases of $commit differ"
(cd "$first/dist" && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c rejects SHA256SUMS"
echo "two releases of ${commit:0:12} in two folders: the same bytes in" \
  "$(ls "$first/dist" | tr '\n' ' ')"
plain=$scratch/plain
cp -a "$first/dist" "$plain"

# dist/ of a release of some targets holds the plain release's files of those targets, byte for
# byte, and their lines of its SHA256SUMS; every file 0644.
same_as_plain() {
  local dist=$1 file sum name
  for file in "$dist"/*; do
    [ "${file##*/}" = SHA256SUMS ] || cmp -s "$file" "$plain/${file##*/}" ||
      fail "$2: ${file##*/} differs from the plain release's"
    [ "$(stat -c %a "$file")" = 644 ] || fail "$2: ${file##*/} is $(stat -c %a "$file")"
  done
  while read -r sum name; do
    [ ! -e "$dist/$name" ] || echo "$sum  $name"
  done <"$plain/SHA256SUMS" | cmp -s - "$dist/SHA256SUMS" || fail "$2: SHA256SUMS differs"
}

# One setting of the packager's per row, each given to a release from the same clone.
locales=$scratch/locales
mkdir "$locales"
localedef -i en_US -f UTF-8 "$locales/en_US.UTF-8" 2>/dev/null ||
  fail "no en_US locale to build (the locales package)"
mkdir "$scratch/rpmmacros-home"
printf '%%_binary_filedigest_algorithm 1\n%%__strip /bin/true\n%%_buildhost packagers-laptop\n' \
  >"$scratch/rpmmacros-home/.rpmmacros"
# Each setting stands before the command, as a shell line would have it.
rows=(
  "umask 077|umask 077;|linux-x86_64 windows-x86_64"
  "umask 002|umask 002;|linux-x86_64"
  "a time zone 13:45 east of UTC|TZ=XYZ-13:45|windows-x86_64"
  "a locale of another collation|LOCPATH=$locales LC_ALL=en_US.UTF-8|linux-x86_64"
  "compiler flags for this CPU|CFLAGS=-march=native CXXFLAGS=-march=native \
LDFLAGS=-Wl,-z,noseparate-code|linux-x86_64"
  "a ~/.rpmmacros|HOME=$scratch/rpmmacros-home|linux-x86_64"
)
for row in "${rows[@]}"; do
  IFS='|' read -r name setting targets <<<"$row"
  rm -rf "$first/dist"
  (eval "$setting env -u SOURCE_DATE_EPOCH \"\$first/scripts/release\" $targets" >/dev/null) ||
    fail "$name: the release failed"
  same_as_plain "$first/dist" "$name"
  echo "$name: the same bytes in dist/"
done

# A machine whose local time is not UTC: its /etc/localtime replaced, in a private mount namespace,
# for this release alone. The release's own time zone decides the ZIP's times, not the machine's.
zone=/usr/share/zoneinfo/Asia/Kathmandu
if [ -f "$zone" ] && unshare -m true 2>/dev/null; then
  rm -rf "$first/dist"
  unshare -m sh -c 'mount --bind "$1" /etc/localtime && shift && exec "$@"' sh "$zone" \
    env -u SOURCE_DATE_EPOCH "$first/scripts/release" windows-x86_64 >/dev/null ||
    fail "the release on a machine in Kathmandu's time failed"
  same_as_plain "$first/dist" "a machine in Kathmandu's time"
  echo "a machine whose local time is Kathmandu's: the same bytes in dist/"
else
  echo "skipped: a machine's own local time needs unshare -m (root) and tzdata"
fi

# An edited file that git is told to ignore stays out of the release: it builds what the commit
# holds.
git -C "$first" update-index --assume-unchanged README.md
echo 'hidden from git' >>"$first/README.md"
rm -rf "$first/dist"
release "$first/scripts/release" linux-x86_64 >/dev/null ||
  fail "the release with a hidden edit failed"
same_as_plain "$first/dist" "a file hidden from git"
echo "a file edited and hidden from git: the same bytes in dist/"
git -C "$first" checkout --quiet README.md
git -C "$first" update-index --no-assume-unchanged README.md

# Every refusal leaves dist/ as it was, down to its files' times; what the release prints says why.
cp -a "$plain/." "$first/dist/"
as_it_was=$(cd "$first" && find dist -printf '%p %s %T@ %m\n' | sort)
refused() {
  local name=$1 expected_status=$2 expected_output=$3 status=0 output
  shift 3
  output=$(release "$@" 2>&1) || status=$?
  [ "$status" -eq "$expected_status" ] || fail "$name: status $status: $output"
  grep -qF -- "$expected_output" <<<"$output" || fail "$name: it printed: $output"
  [ "$(cd "$first" && find dist -printf '%p %s %T@ %m\n' | sort)" = "$as_it_was" ] ||
    fail "$name: dist/ changed"
  echo "$name: refused, dist/ as it was"
}
targets_line="linux-x86_64 linux-arm64 linux-armhf windows-x86_64"
refused "an unknown target" 1 "no target 'bogus'; the targets are: $targets_line" \
  "$first/scripts/release" bogus
refused "--help" 0 "Usage: scripts/release [TARGET ...]" "$first/scripts/release" --help
refused "an unknown target after a good one" 1 \
  "no target 'windows'; the targets are: $targets_line" "$first/scripts/release" linux-x86_64 windows
mkdir "$scratch/tmp with blank"
refused "a scratch folder with a blank" 1 "holds a blank; set TMPDIR" \
  env TMPDIR="$scratch/tmp with blank" "$first/scripts/release" linux-x86_64
echo '// uncommitted' >>"$first/src/main/main.cc"
refused "an uncommitted change" 1 "the work tree has uncommitted changes" \
  "$first/scripts/release" linux-x86_64
git -C "$first" checkout --quiet src/main/main.cc
# A commit whose README says other than its program does: the packaged program fails its check.
sed -i 's/^prints `map\[minecraft:coal:1 /prints `map[minecraft:coal:2 /' "$first/README.md"
git -C "$first" -c user.name=test -c user.email=test@example.invalid commit --quiet -am 'README off'
refused "a program that fails the README's examples" 1 "fails" "$first/scripts/release" linux-x86_64
