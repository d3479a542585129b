#!/usr/bin/env bash
# The Windows package: `cpack -G ZIP` in the Windows build gives mcrecipe-VERSION-win64.zip with
# mcrecipe.exe, README.md, LICENSE and the licences of the runtime that the program carries
# (THIRD-PARTY-LICENSES.txt). Its program is the one that the tests ran, stripped, needs
# no DLL but the system's, and carries its version information and a well-formed manifest (the
# UTF-8 code page, long paths, the Windows versions it is made for).
# Usage: windows_package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G ZIP >/dev/null)
zip="$build/mcrecipe-$version-win64.zip"
[ -f "$zip" ] || fail "no $zip"
listing=$(python3 -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' \
  "$zip")
[ "$listing" = $'LICENSE\nREADME.md\nTHIRD-PARTY-LICENSES.txt\nmcrecipe.exe' ] ||
  fail "the package holds: $listing"
python3 -m zipfile -e "$zip" "$scratch"
for licence in ZPL-2.1 'GCC RUNTIME LIBRARY EXCEPTION'; do
  grep -qF "$licence" "$scratch/THIRD-PARTY-LICENSES.txt" ||
    fail "THIRD-PARTY-LICENSES.txt names no $licence"
done
program=$scratch/mcrecipe.exe
cmp -s "$program" "$build/mcrecipe.exe" ||
  fail "the package's mcrecipe.exe is not the one the tests ran"

dlls=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\tDLL Name: //p' | sort)
[ "$dlls" = $'KERNEL32.dll\nmsvcrt.dll' ] || fail "mcrecipe.exe needs: $dlls"
sections=$(x86_64-w64-mingw32-objdump -h "$program")
! grep -q '\.debug' <<<"$sections" || fail "mcrecipe.exe carries debug data"
[ -z "$(x86_64-w64-mingw32-nm "$program" 2>/dev/null)" ] || fail "mcrecipe.exe carries symbols"

resources=$(x86_64-w64-mingw32-windres -i "$program" -O rc)
for expected in "FILEVERSION ${version//./, }, 0" "\"FileVersion\", \"$version\"" \
  "\"ProductVersion\", \"$version\"" '"OriginalFilename", "mcrecipe.exe"' \
  'activeCodePage' '>UTF-8</activeCodePage>' '>true</longPathAware>' \
  'supportedOS Id=""{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}""' 'level=""asInvoker""'; do
  grep -qF -- "$expected" <<<"$resources" || fail "mcrecipe.exe's resources lack $expected"
done
# Windows refuses to start a program whose manifest is not well-formed XML.
python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' \
  "$build/windows/mcrecipe.exe.manifest" || fail "the manifest is not well-formed"
echo "$(basename "$zip"): mcrecipe.exe (stripped, $(stat -c %s "$program") bytes, version" \
  "$version, its manifest), README.md, LICENSE, THIRD-PARTY-LICENSES.txt; needs only" \
  "KERNEL32.dll and msvcrt.dll"
