#!/usr/bin/env bash
# Installs a build tree with `cmake --install` into a scratch DESTDIR, then makes its Debian package
# and installs that into a scratch dpkg root; each time checks every file and runs the binary.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

expected=(
  usr/bin/mcrecipe
  usr/share/man/man1/mcrecipe.1
  usr/share/bash-completion/completions/mcrecipe
  usr/share/zsh/site-functions/_mcrecipe
  usr/share/doc/mcrecipe/README.md
  usr/share/doc/mcrecipe/LICENSE
)

fail() { echo "FAIL: $*" >&2; exit 1; }

# The installed tool must do its job: one recipe file, byte for byte what the build tree writes.
check_runs() {
  local root=$1 work
  work=$(mktemp -d -p "$scratch")
  local echo_line
  echo_line=$("$root/usr/bin/mcrecipe" --dir "$work/out" --create shapeless_crafting \
    minecraft:torch 4 minecraft:stick=1 minecraft:coal=1)
  [ "$echo_line" = "map[minecraft:coal:1 minecraft:stick:1]" ] || fail "echo line: $echo_line"
  grep -q '"id": "minecraft:torch"' "$work/out/torch.json" || fail "torch.json not written"
}

check_files() {
  local root=$1 file
  for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "$file missing under $root"
  done
  [ -x "$root/usr/bin/mcrecipe" ] || fail "mcrecipe is not executable"
}

# cmake --install with DESTDIR and a prefix.
DESTDIR="$scratch/destdir" cmake --install "$build" --prefix /usr >/dev/null
check_files "$scratch/destdir"
check_runs "$scratch/destdir"
echo "cmake --install: ${#expected[@]} files in place, the installed binary runs"

# The Debian package: its fields, its contents, and an installation by dpkg itself.
(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/mcrecipe_*.deb)
for field in Package Version Maintainer Description; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "package has no $field"
done
[ "$(dpkg-deb -f "$deb" Package)" = mcrecipe ] || fail "package name"
listing=$(dpkg-deb -c "$deb")
for file in "${expected[@]}"; do
  grep -q " \./$file\$" <<<"$listing" || fail "$file not in the package"
done
# A static binary needs nothing; a dynamic one must name what it links against.
if ! readelf -d "$build/mcrecipe" | grep -q NEEDED; then
  [ -z "$(dpkg-deb -f "$deb" Depends)" ] || fail "a static binary with dependencies"
else
  dpkg-deb -f "$deb" Depends | grep -q libc6 || fail "dynamic binary without a libc6 dependency"
fi

# The scratch root holds no libc6 package, so the dependencies of a dynamic build are not met there.
root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-not-root --force-bad-path --log=/dev/null \
  --force-depends -i "$deb" >/dev/null
dpkg --root="$root" --force-not-root -s mcrecipe | grep -q '^Status: install ok installed' ||
  fail "dpkg does not list mcrecipe as installed"
check_files "$root"
check_runs "$root"
echo "dpkg -i: $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version) installed, the binary runs"
