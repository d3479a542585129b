#!/usr/bin/env bash
# Installs a build tree with `cmake --install` into a scratch DESTDIR, then makes its Debian package
# and installs that into a scratch dpkg root; each time checks every file and runs the binary.
# The package must pass lintian without an error or a warning, and its completions must work in
# the shells from where it puts them. The packages are made under umask 077, and their modes must
# be the packages' own all the same.
# With RUNNER (qemu-user) the cross-built tool runs under it.
# Usage: install_test.sh BUILD_DIR [RUNNER]
set -euo pipefail
build=$(realpath "$1")
runner=()
[ $# -ge 2 ] && runner=("$(command -v "$2")")
tests=$(dirname "$(realpath "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Under any prefix, as every package but Debian's has them.
expected=(
  bin/mcrecipe
  share/man/man1/mcrecipe.1.gz
  share/bash-completion/completions/mcrecipe
  share/zsh/site-functions/_mcrecipe
  share/doc/mcrecipe/README.md
  share/doc/mcrecipe/copyright
  share/doc/mcrecipe/changelog.gz
)
# The Debian package has zsh's completion where Debian's zsh looks for packaged ones, and the
# lintian override.
debian_expected=("${expected[@]/site-functions/vendor-completions}" share/lintian/overrides/mcrecipe)
# A static program carries the C library and GCC's runtime: the other packages hold their licences'
# texts, which Debian has in /usr/share/common-licenses.
static=false
readelf -d "$build/mcrecipe" | grep -q NEEDED || static=true
if [ "$static" = true ]; then
  expected+=(share/doc/mcrecipe/LGPL-2.1 share/doc/mcrecipe/GPL-3)
fi

fail() { echo "FAIL: $*" >&2; exit 1; }

# The installed tool must do its job: the same output and the same recipe file, byte for byte,
# as the tool of the build tree.
check_runs() {
  local tool=$1 work
  work=$(mktemp -d -p "$scratch")
  for side in built installed; do
    local program=$build/mcrecipe
    [ "$side" = installed ] && program=$tool
    mkdir "$work/$side"
    (cd "$work/$side" && "${runner[@]}" "$program" --dir out --create shapeless_crafting minecraft:torch 4 \
      minecraft:stick=1 minecraft:coal=1 >stdout)
  done
  diff -r "$work/built" "$work/installed" >&2 || fail "$tool writes other bytes than the build tree"
  [ -s "$work/installed/out/torch.json" ] || fail "$tool wrote no torch.json"
}

# The files of the list named by $2, and no other file.
check_files() {
  local root=$1 file
  local -n files=$2
  for file in "${files[@]}"; do
    [ -f "$root/$file" ] || fail "$file missing under $root"
  done
  local count
  count=$(find "$root/bin" "$root/share" -type f | wc -l)
  [ "$count" -eq "${#files[@]}" ] || fail "$count files under $root, not ${#files[@]}"
  [ -x "$root/bin/mcrecipe" ] || fail "mcrecipe is not executable"
  zcat "$root/share/man/man1/mcrecipe.1.gz" | grep -q '^\.TH MCRECIPE' || fail "no manual page"
}

# The version that the tool prints is the one of its manual page and changelog, and of the package
# named by $2 ($3 the command that reads a package's version).
check_version() {
  local root=$1 version=$2 printed
  printed=$("${runner[@]}" "$root/bin/mcrecipe" --version)
  [ "$printed" = "mcrecipe $version" ] || fail "--version prints '$printed' in a package of $version"
  zcat "$root/share/man/man1/mcrecipe.1.gz" | grep -q "^\.TH MCRECIPE 1 .* \"mcrecipe $version\"" ||
    fail "the manual page is not that of $version"
  zcat "$root/share/doc/mcrecipe/changelog.gz" | head -1 | grep -q "^mcrecipe ($version)" ||
    fail "the changelog's last entry is not $version"
}

# Every folder in a package 0755, every program 0755 and every other file 0644, whatever the umask
# of whoever made it. Reads `ls -l`-like lines: the mode first, the name last.
check_modes() {
  local what=$1 listing=$2 mode name
  while read -r mode name; do
    case $mode:$name in
      d*:*) [ "$mode" = drwxr-xr-x ] ;;
      -*:*/bin/mcrecipe | -*:bin/mcrecipe) [ "$mode" = -rwxr-xr-x ] ;;
      *) [ "$mode" = -rw-r--r-- ] ;;
    esac || fail "$what: $mode for $name"
  done < <(awk '{print $1, $NF}' <<<"$listing")
}

# cmake --install with DESTDIR and a prefix: /usr as a distribution has it, /usr/local as a user
# does. Debian's places are the Debian package's alone.
for prefix in /usr /usr/local; do
  DESTDIR="$scratch/destdir" cmake --install "$build" --prefix "$prefix" >/dev/null
  check_files "$scratch/destdir$prefix" expected
  check_runs "$scratch/destdir$prefix/bin/mcrecipe"
  [ ! -e "$scratch/destdir$prefix/share/lintian" ] || fail "a lintian override under $prefix"
  [ ! -e "$scratch/destdir$prefix/share/zsh/vendor-completions" ] ||
    fail "zsh's vendor-completions under $prefix"
done
echo "cmake --install: ${#expected[@]} files in place under /usr and /usr/local, the installed binary writes the same bytes"

# The Debian package: its fields, its contents, lintian, and an installation by dpkg itself.
(umask 077 && cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/mcrecipe_*.deb)
for field in Package Version Maintainer Description Section; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "package has no $field"
done
[ "$(dpkg-deb -f "$deb" Package)" = mcrecipe ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "section $(dpkg-deb -f "$deb" Section)"
# The architectures of the binary inside, not those of the machine that made the package: the
# table's line for the machine that readelf names in it.
elf_machine=$(readelf -h "$build/mcrecipe" | sed -n 's/^ *Machine: .*[[:space:]]//p')
read -r _ _ machine rpm_machine < <(awk -v elf="$elf_machine" '$2 == elf' \
  "$tests/../packaging/architectures") || fail "no architecture for a binary of $elf_machine"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$machine" ] ||
  fail "architecture $(dpkg-deb -f "$deb" Architecture) for a binary of $machine"
listing=$(dpkg-deb -c "$deb")
for file in "${debian_expected[@]}"; do
  grep -q " \./usr/$file\$" <<<"$listing" || fail "usr/$file not in the package"
done
check_modes "the Debian package" "$listing"
# A static binary needs nothing; a dynamic one must name what it links against. A static one names
# the Debian source packages, as this machine has them, of the C library and the C++ runtime that
# it carries, and its copyright file their licences.
if [ "$static" = true ]; then
  [ -z "$(dpkg-deb -f "$deb" Depends)" ] || fail "a static binary with dependencies"
  built_using=$(dpkg-deb -f "$deb" Built-Using)
  sources=$(dpkg-query -W -f='${source:Package} (= ${source:Version})\n' | sort -u)
  IFS=, read -ra entries <<<"$built_using"
  [ "${#entries[@]}" -eq 2 ] || fail "Built-Using: $built_using"
  for entry in "${entries[@]}"; do
    grep -qxF "${entry# }" <<<"$sources" || fail "Built-Using names no source package here: $entry"
  done
  grep -Eq '^(glibc|cross-toolchain-base) ' <<<"${entries[0]}" || fail "Built-Using: no C library"
  grep -Eq '^ ?gcc-[0-9]+(-cross)? ' <<<"${entries[1]}" || fail "Built-Using: no C++ runtime"
else
  dpkg-deb -f "$deb" Depends | grep -q libc6 || fail "dynamic binary without a libc6 dependency"
  [ -z "$(dpkg-deb -f "$deb" Built-Using)" ] || fail "a dynamic binary with Built-Using"
fi
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/mcrecipe/copyright)
for licence in Expat LGPL-2.1+ 'GPL-3+ with GCC-exception-3.1'; do
  grep -qxF "License: $licence" <<<"$copyright" || fail "the copyright file has no $licence"
done
if command -v lintian >/dev/null; then
  findings=$(lintian --no-tag-display-limit "$deb" 2>/dev/null | grep -E '^[EW]: ' || true)
  [ -z "$findings" ] || fail "lintian: $findings"
  echo "lintian: no error, no warning"
else
  echo "lintian is not installed: the package was not checked by it"
fi

# The scratch root holds no libc6 package, so the dependencies of a dynamic build are not met there.
root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-not-root --force-bad-path --log=/dev/null \
  --force-depends --force-architecture -i "$deb" >/dev/null
dpkg --root="$root" --force-not-root -s mcrecipe | grep -q '^Status: install ok installed' ||
  fail "dpkg does not list mcrecipe as installed"
check_files "$root/usr" debian_expected
check_runs "$root/usr/bin/mcrecipe"
check_version "$root/usr" "$(dpkg-deb -f "$deb" Version)"
echo "dpkg -i: $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version) installed, the binary writes the same bytes"

# Where Debian's shells look for packaged completions, and the completions tried there.
if command -v zsh >/dev/null; then
  zsh -f -c 'print -l $fpath' | grep -qx /usr/share/zsh/vendor-completions ||
    fail "Debian's zsh does not search /usr/share/zsh/vendor-completions"
fi
for shell in bash zsh; do
  place=$root/usr/share/bash-completion/completions/mcrecipe
  [ "$shell" = zsh ] && place=$root/usr/share/zsh/vendor-completions
  status=0
  bash "$tests/completion_shell_test.sh" "$shell" "$place" "$root/usr/bin/mcrecipe" "${runner[@]}" ||
    status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || fail "the installed $shell completion"
done

# The RPM package: rpmlint with the project's settings, and an installation by rpm itself into a
# scratch root, which rpm -V then finds as installed.
if command -v rpmbuild >/dev/null && command -v rpm >/dev/null; then
  (umask 077 && cd "$build" && cpack -G RPM -B "$scratch/rpm" >/dev/null 2>&1)
  rpm_file=$(ls "$scratch"/rpm/mcrecipe-*.rpm)
  [ "$(rpm -qp --qf '%{ARCH}' "$rpm_file")" = "$rpm_machine" ] ||
    fail "RPM architecture $(rpm -qp --qf '%{ARCH}' "$rpm_file") for a binary of $rpm_machine"
  rpm_listing=$(rpm -qlp "$rpm_file")
  for file in "${expected[@]}"; do
    grep -qx "/usr/$file" <<<"$rpm_listing" || fail "/usr/$file not in the RPM"
  done
  check_modes "the RPM package" "$(rpm -qlvp "$rpm_file")"
  if command -v rpmlint >/dev/null; then
    findings=$(rpmlint -c "$tests/../packaging/rpm/rpmlint.toml" "$rpm_file" 2>/dev/null |
      grep -E ': [EW]: ' || true)
    # A sanitizer build of the tests carries AddressSanitizer's runtime, which calls
    # gethostbyname; the tool itself never does.
    if readelf -s "$build/mcrecipe" | grep __asan_init >/dev/null; then
      findings=$(grep -v 'binary-or-shlib-calls-gethostbyname' <<<"$findings" || true)
    fi
    [ -z "$findings" ] || fail "rpmlint: $findings"
    echo "rpmlint: no error, no warning"
  fi
  rpm_root=$scratch/rpmroot
  rpm --root "$rpm_root" --initdb
  rpm --root "$rpm_root" -i --force-debian --nodeps --ignorearch --nosignature "$rpm_file"
  # The scratch root has no C library, which a dynamic build (the sanitizer one) needs.
  rpm --root "$rpm_root" -V --nodeps mcrecipe || fail "rpm -V finds the installed files changed"
  check_files "$rpm_root/usr" expected
  cmp -s "$rpm_root/usr/bin/mcrecipe" "$root/usr/bin/mcrecipe" ||
    fail "the RPM's program is not the Debian package's"
  check_runs "$rpm_root/usr/bin/mcrecipe"
  check_version "$rpm_root/usr" "$(rpm -qp --qf '%{VERSION}' "$rpm_file")"
  echo "rpm -i: $(rpm -qp --qf '%{NAME}-%{VERSION}-%{RELEASE}.%{ARCH}' "$rpm_file") installed, rpm -V clean, the binary writes the same bytes"
else
  echo "rpm is not installed: the RPM package was not made"
fi

# The tarball holds files alone, with the packages' modes, and no usr/ level.
(umask 077 && cd "$build" && cpack -G TGZ -B "$scratch/tgz" >/dev/null)
tarball=$(ls "$scratch"/tgz/mcrecipe-*-linux-"$rpm_machine".tar.gz) ||
  fail "no tarball named for $rpm_machine"
tar_listing=$(tar tvzf "$tarball")
! grep -q '^d' <<<"$tar_listing" || fail "the tarball holds folders: $tar_listing"
[ "$(wc -l <<<"$tar_listing")" -eq "${#expected[@]}" ] || fail "the tarball holds: $tar_listing"
check_modes "the tarball" "$tar_listing"
tar_names=$(tar tzf "$tarball")
! grep -q '^usr/\|^\./usr/' <<<"$tar_names" || fail "the tarball has a usr/ level"
grep -qx 'bin/mcrecipe' <<<"$tar_names" || fail "the tarball has no bin/mcrecipe"

# A ~/.local as users have it: a private share/, bin/ a symbolic link to a folder with other tools,
# and a setgid folder of another group; and a /usr/local whose folders are setgid, as Debian's
# staff folders are. Unpacking must leave every one of them as it was.
home=$scratch/home
prefixes=("$home/.local" "$scratch/usr/local")
mkdir -p "$home/tools" "$home/.local/share/man" "$scratch/usr/local/bin" "$scratch/usr/local/share"
echo 'other tool' >"$home/tools/other"
ln -s ../tools "$home/.local/bin"
chmod 0700 "$home/.local/share"
group=$(id -g)
[ "$(id -u)" -eq 0 ] && group=$(getent group staff | cut -d: -f3 || id -g nobody)
chgrp "$group" "$home/.local/share/man" "$scratch/usr/local/bin" "$scratch/usr/local/share"
chmod 2775 "$home/.local/share/man" "$scratch/usr/local/bin" "$scratch/usr/local/share"
folders_as_they_are() {
  local prefix
  for prefix in "${prefixes[@]}"; do
    find "$prefix" -maxdepth 2 ! -path "*/bin/*" -printf '%p %M %g %l\n' | sort
  done
}
before=$(folders_as_they_are)

# Unpacked into those prefixes as the README says: the tool runs from PATH, man finds its page
# from PATH, and the completions work from where they land.
for prefix in "${prefixes[@]}"; do
  tar xzf "$tarball" -C "$prefix"
  for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || fail "$file missing after unpacking into $prefix"
  done
  cmp -s "$prefix/bin/mcrecipe" "$root/usr/bin/mcrecipe" ||
    fail "the tarball's program is not the Debian package's"
  check_runs "$prefix/bin/mcrecipe"
  if command -v man >/dev/null; then
    page=$(env -u MANPATH PATH="$prefix/bin:/usr/bin:/bin" man -w mcrecipe) ||
      fail "man -w finds no page with $prefix/bin on PATH"
    [ "$page" = "$prefix/share/man/man1/mcrecipe.1.gz" ] || fail "man -w finds $page"
  fi
  status=0
  bash "$tests/completion_shell_test.sh" bash "$prefix/share/bash-completion/completions/mcrecipe" \
    "$prefix/bin/mcrecipe" "${runner[@]}" ||
    status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || fail "the bash completion from $prefix"
done
changed=$(comm -23 <(echo "$before") <(folders_as_they_are))
[ -z "$changed" ] || fail "unpacking changed these folders, as they were before: $changed"
[ -L "$home/.local/bin" ] && [ -f "$home/tools/mcrecipe" ] && [ -f "$home/tools/other" ] ||
  fail "unpacking replaced the symbolic link ~/.local/bin"
echo "tarball: files alone, unpacked into ~/.local and /usr/local with their folders kept as they were; the tool, its manual page and completion work"
