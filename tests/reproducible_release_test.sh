#!/usr/bin/env bash
# Two clones of the same commit, in folders of different names and depths, each make a release
# with scripts/release for one Linux and the Windows target, nothing set by hand: every kind of
# package (.deb, .rpm, .tar.gz, .zip) and SHA256SUMS must be the same bytes in both, and
# `sha256sum -c` must accept the sums. (It releases the commit checked out, not uncommitted
# changes.)
# Usage: reproducible_release_test.sh SOURCE_DIR
set -euo pipefail
source=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

commit=$(git -C "$source" rev-parse HEAD)
release() {
  local clone=$1
  git clone --quiet --no-hardlinks "$source" "$clone"
  git -C "$clone" checkout --quiet "$commit"
  env -u SOURCE_DATE_EPOCH "$clone/scripts/release" linux-x86_64 windows-x86_64 >/dev/null
}
release "$scratch/one/mcrecipe"
release "$scratch/two/deeper/elsewhere"
first=$scratch/one/mcrecipe/dist
second=$scratch/two/deeper/elsewhere/dist
for kind in '*.deb' '*.rpm' '*.tar.gz' '*.zip' SHA256SUMS; do
  compgen -G "$first/$kind" >/dev/null || fail "the release has no $kind"
done
diff -r "$first" "$second" >&2 || fail "two releases of $commit differ"
(cd "$first" && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c rejects SHA256SUMS"
echo "two releases of ${commit:0:12} in two folders: the same bytes in $(ls "$first" | tr '\n' ' ')"
