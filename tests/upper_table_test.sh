#!/usr/bin/env bash
# The committed upper-case table is what ICU on this machine gives. After an ICU update that
# changes it, regenerate it with: GENERATOR src/text/upper_table.inc
set -euo pipefail
generator=$1 committed=$2
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
"$generator" "$fresh"
if ! cmp -s "$fresh" "$committed"; then
  diff "$committed" "$fresh" | head -20
  echo "FAIL: $committed differs from ICU's; regenerate it with: $generator $committed"
  exit 1
fi
echo "upper-case table matches ICU ($(wc -l <"$committed") mappings)"
