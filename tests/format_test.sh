#!/usr/bin/env bash
# Fails when a C or C++ file of the project is not as .clang-format lays it out, and names the
# files: run `clang-format -i FILE…` to lay them out. The files are git's where the source is a
# checkout, else every such file below the source folder but the build trees.
# Usage: format_test.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
clang_format=$1
cd "$2"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.c' '*.cc' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.c' -o -name '*.cc' -o -name '*.h' \) -print)
fi
unformatted=()
for file in "${files[@]}"; do
  "$clang_format" --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ "${#unformatted[@]}" -ne 0 ]; then
  printf 'FAIL: not laid out as .clang-format says: %s\n' "${unformatted[*]}" >&2
  exit 1
fi
echo "${#files[@]} files laid out as .clang-format says"
