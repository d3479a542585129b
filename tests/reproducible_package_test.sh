#!/usr/bin/env bash
# Two clones of the same commit, in folders of different names and depths, each built with the
# release preset and packaged with a plain `cpack -G DEB`, nothing set by hand: the two packages
# must be the same bytes. (It packages the commit checked out, not uncommitted changes.)
# Usage: reproducible_package_test.sh SOURCE_DIR
set -euo pipefail
source=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

commit=$(git -C "$source" rev-parse HEAD)
package() {
  local clone=$1
  git clone --quiet --no-hardlinks "$source" "$clone"
  git -C "$clone" checkout --quiet "$commit"
  cmake --preset release -S "$clone" >/dev/null
  cmake --build "$clone/build/release" >/dev/null
  (cd "$clone/build/release" && env -u SOURCE_DATE_EPOCH cpack -G DEB >/dev/null)
  ls "$clone"/build/release/mcrecipe_*.deb
}
first=$(package "$scratch/one/mcrecipe")
second=$(package "$scratch/two/deeper/elsewhere")
cmp "$first" "$second" || fail "two packagings of $commit differ"
echo "two packagings of ${commit:0:12} in two folders: the same $(stat -c %s "$first") bytes"
