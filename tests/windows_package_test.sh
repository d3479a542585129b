#!/usr/bin/env bash
# The Windows package: `cpack -G ZIP` in the Windows build gives mcrecipe-VERSION-win64.zip with
# mcrecipe.exe, README.md and LICENSE, and the program needs no DLL but the system's.
# Usage: windows_package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G ZIP >/dev/null)
zip="$build/mcrecipe-$version-win64.zip"
[ -f "$zip" ] || fail "no $zip"
listing=$(python3 -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zip")
[ "$listing" = $'LICENSE\nREADME.md\nmcrecipe.exe' ] || fail "the package holds: $listing"

dlls=$(x86_64-w64-mingw32-objdump -p "$build/mcrecipe.exe" | sed -n 's/^\tDLL Name: //p' | sort)
[ "$dlls" = $'KERNEL32.dll\nmsvcrt.dll' ] || fail "mcrecipe.exe needs: $dlls"
echo "$(basename "$zip"): mcrecipe.exe, README.md, LICENSE; needs only KERNEL32.dll and msvcrt.dll"
