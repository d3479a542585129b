#!/usr/bin/env bash
# Installs a build tree with `cmake --install` into a scratch DESTDIR, then makes its Debian package
# and installs that into a scratch dpkg root; each time checks every file and runs the binary.
# The package must pass lintian without an error or a warning, and its completions must work in
# the shells from where it puts them.
# With RUNNER (qemu-user) the cross-built tool runs under it.
# Usage: install_test.sh BUILD_DIR [RUNNER]
set -euo pipefail
build=$(realpath "$1")
runner=()
[ $# -ge 2 ] && runner=("$(command -v "$2")")
tests=$(dirname "$(realpath "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Under the prefix /usr, as the package has them; under /usr/local zsh's site-functions instead.
expected=(
  bin/mcrecipe
  share/man/man1/mcrecipe.1.gz
  share/bash-completion/completions/mcrecipe
  share/zsh/vendor-completions/_mcrecipe
  share/doc/mcrecipe/README.md
  share/doc/mcrecipe/copyright
  share/doc/mcrecipe/changelog.gz
  share/lintian/overrides/mcrecipe
)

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

check_files() {
  local root=$1 file
  for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "$file missing under $root"
  done
  [ -x "$root/bin/mcrecipe" ] || fail "mcrecipe is not executable"
  zcat "$root/share/man/man1/mcrecipe.1.gz" | grep -q '^\.TH MCRECIPE' || fail "no manual page"
}

# cmake --install with DESTDIR and a prefix: /usr as a package has it, /usr/local as a user does.
DESTDIR="$scratch/destdir" cmake --install "$build" --prefix /usr >/dev/null
check_files "$scratch/destdir/usr"
check_runs "$scratch/destdir/usr/bin/mcrecipe"
DESTDIR="$scratch/local" cmake --install "$build" --prefix /usr/local >/dev/null
[ -f "$scratch/local/usr/local/share/zsh/site-functions/_mcrecipe" ] ||
  fail "under /usr/local the zsh completion belongs in site-functions"
echo "cmake --install: ${#expected[@]} files in place, the installed binary writes the same bytes"

# The Debian package: its fields, its contents, lintian, and an installation by dpkg itself.
(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/mcrecipe_*.deb)
for field in Package Version Maintainer Description Section; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "package has no $field"
done
[ "$(dpkg-deb -f "$deb" Package)" = mcrecipe ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "section $(dpkg-deb -f "$deb" Section)"
# The architecture of the binary inside, not that of the machine that made the package.
case $(readelf -h "$build/mcrecipe" | sed -n 's/^ *Machine: *//p') in
  AArch64) machine=arm64 ;;
  ARM) machine=armhf ;;
  *X86-64) machine=amd64 ;;
  *) machine=unknown ;;
esac
[ "$(dpkg-deb -f "$deb" Architecture)" = "$machine" ] ||
  fail "architecture $(dpkg-deb -f "$deb" Architecture) for a binary of $machine"
listing=$(dpkg-deb -c "$deb")
for file in "${expected[@]}"; do
  grep -q " \./usr/$file\$" <<<"$listing" || fail "usr/$file not in the package"
done
# A static binary needs nothing; a dynamic one must name what it links against.
if ! readelf -d "$build/mcrecipe" | grep -q NEEDED; then
  [ -z "$(dpkg-deb -f "$deb" Depends)" ] || fail "a static binary with dependencies"
else
  dpkg-deb -f "$deb" Depends | grep -q libc6 || fail "dynamic binary without a libc6 dependency"
fi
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
check_files "$root/usr"
check_runs "$root/usr/bin/mcrecipe"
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
  bash "$tests/completion_shell_test.sh" "$shell" "$place" || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || fail "the installed $shell completion"
done

# The RPM package: rpmlint with the project's settings, and an installation by rpm itself into a
# scratch root, which rpm -V then finds as installed.
if command -v rpmbuild >/dev/null && command -v rpm >/dev/null; then
  (cd "$build" && cpack -G RPM -B "$scratch/rpm" >/dev/null 2>&1)
  rpm_file=$(ls "$scratch"/rpm/mcrecipe-*.rpm)
  case $machine in
    arm64) rpm_machine=aarch64 ;; armhf) rpm_machine=armv7hl ;; amd64) rpm_machine=x86_64 ;;
    *) rpm_machine=$machine ;;
  esac
  [ "$(rpm -qp --qf '%{ARCH}' "$rpm_file")" = "$rpm_machine" ] ||
    fail "RPM architecture $(rpm -qp --qf '%{ARCH}' "$rpm_file") for a binary of $rpm_machine"
  rpm_listing=$(rpm -qlp "$rpm_file")
  for file in "${expected[@]}"; do
    [[ $file == share/lintian/* ]] && continue  # Debian's alone
    file=${file/vendor-completions/site-functions}
    grep -qx "/usr/$file" <<<"$rpm_listing" || fail "/usr/$file not in the RPM"
  done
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
  check_runs "$rpm_root/usr/bin/mcrecipe"
  echo "rpm -i: $(rpm -qp --qf '%{NAME}-%{VERSION}-%{RELEASE}.%{ARCH}' "$rpm_file") installed, rpm -V clean, the binary writes the same bytes"
else
  echo "rpm is not installed: the RPM package was not made"
fi

# The tarball, unpacked into a prefix as a user would (~/.local) or an administrator would
# (/usr/local): the tool runs from PATH, man finds its page from PATH, and the completions work
# from where they land.
(cd "$build" && cpack -G TGZ -B "$scratch/tgz" >/dev/null)
tarball=$(ls "$scratch"/tgz/mcrecipe-*-linux-*.tar.gz)
tar_listing=$(tar tzf "$tarball")
! grep -q '^usr/\|^\./usr/' <<<"$tar_listing" || fail "the tarball has a usr/ level"
grep -qx 'bin/mcrecipe' <<<"$tar_listing" || fail "the tarball has no bin/mcrecipe"
for prefix in "$scratch/home/.local" "$scratch/usr/local"; do
  mkdir -p "$prefix"
  tar xzf "$tarball" -C "$prefix"
  for file in bin/mcrecipe share/man/man1/mcrecipe.1.gz share/bash-completion/completions/mcrecipe \
    share/zsh/site-functions/_mcrecipe; do
    [ -f "$prefix/$file" ] || fail "$file missing after unpacking into $prefix"
  done
  [ ! -e "$prefix/share/lintian" ] || fail "Debian's lintian override in the tarball"
  check_runs "$prefix/bin/mcrecipe"
  if command -v man >/dev/null; then
    page=$(env -u MANPATH PATH="$prefix/bin:/usr/bin:/bin" man -w mcrecipe) ||
      fail "man -w finds no page with $prefix/bin on PATH"
    [ "$page" = "$prefix/share/man/man1/mcrecipe.1.gz" ] || fail "man -w finds $page"
  fi
  status=0
  bash "$tests/completion_shell_test.sh" bash "$prefix/share/bash-completion/completions/mcrecipe" ||
    status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || fail "the bash completion from $prefix"
done
echo "tarball: unpacked into ~/.local and /usr/local, the tool, its manual page and completion work"
