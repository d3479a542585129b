#!/usr/bin/env bash
# --help is one screen that names every kind the tool takes, every option, the item forms and the
# listings; `--list` gives what a completion offers, one a line.
# Usage: help_test.sh TOOL [RUNNER...]
set -uo pipefail
tool=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

help=$("$@" "$tool" --help | tr -d '\r')
lines=$(printf '%s\n' "$help" | wc -l)
[ "$lines" -le 25 ] || fail "--help is $lines lines, more than a screen"
for kind in $("$@" "$tool" --list kinds | tr -d '\r'); do
  grep -qw -- "$kind" <<<"$help" || fail "--help does not name the kind $kind"
done
for form in 'ID[0,1,2]' 'ID=COUNT' '#TAG' 'A|B' "'#minecraft:planks" '--NAME=VALUE' '--list'; do
  grep -qF -- "$form" <<<"$help" || fail "--help does not show $form"
done

# The listings: the kinds take --create, the releases --game, and the items of a release are
# those it loads (the diamond is an item of every release, the copper golem statue from 1.21.9).
kinds=$("$@" "$tool" --list kinds | tr -d '\r')
[ "$(printf '%s\n' "$kinds" | head -n 1)" = shaped_crafting ] || fail "kinds begin [$kinds]"
grep -qx crafting_shaped <<<"$kinds" && fail "the game's spelling is listed beside shaped_crafting"
releases=$("$@" "$tool" --list releases | tr -d '\r')
[ "$(printf '%s\n' "$releases" | head -n 1)" = 1.13 ] || fail "releases begin [$(head -n 1 <<<"$releases")]"
grep -qx 1.21.4 <<<"$releases" || fail "1.21.4 is not among the releases"
grep -qx 26.3 <<<"$releases" || fail "26.3 is not among the releases"
old=$("$@" "$tool" --list items 1.21.4 | tr -d '\r')
new=$("$@" "$tool" --list items 1.21.9 | tr -d '\r')
grep -qx minecraft:diamond <<<"$old" || fail "1.21.4 lists no minecraft:diamond"
grep -qx minecraft:copper_golem_statue <<<"$old" && fail "1.21.4 lists the copper golem statue"
grep -qx minecraft:copper_golem_statue <<<"$new" || fail "1.21.9 lists no copper golem statue"
[ "$(printf '%s\n' "$old" | sort -c 2>&1)" = "" ] || fail "the items are not in byte order"
newer=$("$@" "$tool" --list items 99.1 | tr -d '\r')
[ "$newer" = "$("$@" "$tool" --list items 26.3 | tr -d '\r')" ] || fail "a release past the table lists other items than the newest"

# The listings' own messages.
usage='Usage: --list releases | kinds | items <release>'
for args in "--list" "--list items" "--list things"; do
  out=$("$@" "$tool" $args | tr -d '\r')
  [ "$out" = "$usage" ] || fail "$args printed [$out]"
done
out=$("$@" "$tool" --list items $'1.21.4\r' | tr -d '\r')
[ "$out" = 'Unknown game release: "1.21.4\r" (known: 1.13 to 26.3, or a later number)' ] ||
  fail "a release with a carriage return printed [$out]"
"$@" "$tool" --list items 1.12 >/dev/null && fail "1.12 is listed as a release"

[ "$failures" -eq 0 ] || exit 1
echo "--help is one screen that names every kind and option; --list lists them"
