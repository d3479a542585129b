#!/usr/bin/env bash
# Renders the manual page and fails on any warning from groff or man; the source page must be the
# built one, so that what `man -l doc/mcrecipe.1` shows is the current version and synopsis.
# Usage: man_test.sh PAGE SOURCE
set -euo pipefail
page=$1 source=$2
if ! cmp -s "$page" "$source"; then
  echo "FAIL: $source is not the page the build makes ($page): its version or synopsis is old" >&2
  diff "$source" "$page" >&2
  exit 1
fi
warnings=$(groff -man -ww -z "$page" 2>&1)
if command -v man >/dev/null; then
  warnings+=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
fi
if [ -n "$warnings" ]; then
  printf 'FAIL: %s\n' "$warnings" >&2
  exit 1
fi
# A reader copies identifiers, options and file names: no word may be broken at a line end.
if command -v man >/dev/null; then
  broken=$(MANWIDTH=80 man -l "$page" 2>/dev/null | grep -E '[[:alpha:]](-|‐)$' || true)
  if [ -n "$broken" ]; then
    printf 'FAIL: hyphenated at 80 columns:\n%s\n' "$broken" >&2
    exit 1
  fi
fi
for section in NAME SYNOPSIS DESCRIPTION 'EXIT STATUS' DIAGNOSTICS FILES EXAMPLES; do
  grep -q "^\.SH \"\?$section\"\?\$" "$page" || { echo "FAIL: no $section section" >&2; exit 1; }
done
echo "man page renders without warnings"
