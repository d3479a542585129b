#!/usr/bin/env bash
# The committed item table is what the generator makes of the data files. After
# scripts/refresh-items, regenerate it with: GENERATOR data/items.tsv data/item_releases.tsv OUTPUT
set -euo pipefail
generator=$1 data=$2 committed=$3
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
python3 "$generator" "$data/items.tsv" "$data/item_releases.tsv" "$fresh"
if ! cmp -s "$fresh" "$committed"; then
  diff "$committed" "$fresh" | head -20
  echo "FAIL: $committed is not what $data makes; regenerate it with:"
  echo "  $generator $data/items.tsv $data/item_releases.tsv $committed"
  exit 1
fi
echo "item table matches $data ($(grep -c '^    {' "$committed") ids)"
