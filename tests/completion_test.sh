#!/usr/bin/env bash
# Calls the bash completion function as bash would, with COMP_WORDS, COMP_CWORD, COMP_LINE and
# COMP_POINT set, and checks what it offers, word by word; the lists come from TOOL, found on PATH
# as mcrecipe. (completion_shell_test.sh tries both completions in the shells.)
# Usage: completion_test.sh COMPLETION_FILE TOOL
set -uo pipefail
script=$1 tool=$2

source "$script"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pack/sub dir" "$work/other"
touch "$work/pack/torch.json" "$work/pack/a b.json" "$work/pack/notes.txt" "$work/stick.json"
touch "$work/pack/sub dir/x.json"
bin=$(mktemp -d)
trap 'rm -rf "$work" "$bin"' EXIT
ln -s "$tool" "$bin/mcrecipe"
PATH=$bin:$PATH
unset MCRECIPE_GAME
cd "$work"

# expect_words CWORD "WORD^WORD^…" EXPECTED… : the completions offered, in order, for the words
# as bash splits the line (quotes kept, as COMP_WORDS has them), the cursor at the end of word
# CWORD; the line is the words joined by blanks, but for those that bash breaks off at ':', '='
# or '|', which join the word before.
expect_words() {
  local cword=$1 words=$2
  shift 2
  IFS='^' read -r -a COMP_WORDS <<<"$words"
  [[ $words == *"^" ]] && COMP_WORDS+=("")
  COMP_CWORD=$cword
  COMP_LINE=${COMP_WORDS[0]}
  local i
  for ((i = 1; i < ${#COMP_WORDS[@]}; i++)); do
    [[ ${COMP_WORDS[i]} == [:=\|]* || ${COMP_WORDS[i - 1]} == *[:=\|] ]] || COMP_LINE+=' '
    COMP_LINE+=${COMP_WORDS[i]}
    ((i == cword)) && COMP_POINT=${#COMP_LINE}
  done
  COMPREPLY=()
  _mcrecipe
  local got expected
  got=$(printf '[%s]' "${COMPREPLY[@]}")
  expected=$(printf '[%s]' "$@")
  if [ "$got" != "$expected" ]; then
    echo "FAIL: '$words' at $cword: got $got, expected $expected"
    failures=$((failures + 1))
  fi
}

# expect "LINE" CWORD EXPECTED… : the same for a line whose words hold no blank.
expect() {
  local line=$1 cword=$2
  shift 2
  expect_words "$cword" "${line// /^}" "$@"
}

expect "mcrecipe -" 1 --create --delete --batch --check --upgrade --list --dir --directory --game --name --no-clobber \
  --group --category --no-notification --components --experience --cooking-time --input-potion \
  --quiet --print --help --version
expect "mcrecipe --b" 1 --batch
expect "mcrecipe --batch pack/n" 2 pack/notes.txt
expect "mcrecipe --g" 1 --game --group
expect "mcrecipe --v" 1 --version
expect "mcrecipe --d" 1 --delete --dir --directory
expect "mcrecipe --p" 1 --print
expect "mcrecipe --create " 2 $(mcrecipe --list kinds)
expect "mcrecipe --create shapel" 2 shapeless_crafting
expect "mcrecipe --create smith" 2 smithing smithing_transform smithing_trim
expect "mcrecipe --game 1.21.1" 2 1.21.1 1.21.10 1.21.11
expect "mcrecipe --game p" 2 pack
# The joined form: bash breaks the word at '=', and the value is completed as after the option.
expect "mcrecipe --game^=^1.20." 3 1.20.1 1.20.2 1.20.3 1.20.4 1.20.5 1.20.6
expect "mcrecipe --list " 2 releases kinds items
expect "mcrecipe --list items 26." 3 26.1 26.1.1 26.1.2 26.2 26.3
# Item ids of the release after the kind; bash breaks the word at ':' and '|'.
expect "mcrecipe --game 1.21.4 --create shaped_crafting minecraft^:^diamond_s" 7 \
  diamond_shovel diamond_sword
expect "mcrecipe --game 1.21.11 --create shaped_crafting minecraft^:^diamond_s" 7 \
  diamond_shovel diamond_spear diamond_sword
expect "mcrecipe --create shaped_crafting minecraft^:^diamond_s --game=1.21.4" 5 \
  diamond_shovel diamond_sword
expect "mcrecipe --game 1.21.4 --create shapeless_crafting m:x 1 a^|^minecraft^:^cobb" 11 \
  cobbled_deepslate cobbled_deepslate_slab cobbled_deepslate_stairs cobbled_deepslate_wall \
  cobblestone cobblestone_slab cobblestone_stairs cobblestone_wall
# Typed after the ':' alone, the offer is the rest of the id.
expect "mcrecipe --game 1.21.4 --create shaped_crafting minecraft^:" 6 $(mcrecipe --list items 1.21.4 | sed 's/^minecraft//')
expect "mcrecipe --game 1.21.4 --create shaped_crafting minecraft^:^diamond[" 7
expect "mcrecipe --game pack --create shaped_crafting minecraft^:^diamond_s" 7
expect "mcrecipe --create shaped_crafting minecraft^:^diamond_s" 5
expect "mcrecipe --delete " 2 stick
expect "mcrecipe --dir pack --delete " 4 'a\ b' torch
expect "mcrecipe --delete t --directory pack" 2 torch
expect "mcrecipe --dir pack --delete to" 4 torch
expect "mcrecipe --dir missing --delete " 4
expect "mcrecipe --dir " 2 other pack
expect "mcrecipe --check p" 2 pack
expect "mcrecipe --game 1.21.9 --upgrade " 4 other pack
expect "mcrecipe --dir pack/" 2 "pack/sub dir"
expect "mcrecipe --create shaped_crafting m:x 1 " 5

# Words that the shell quotes: the directory is read as the tool will get it.
expect_words 4 "mcrecipe^--dir^'pack/sub dir'^--delete^" x
expect_words 4 'mcrecipe^--dir^"pack/sub dir"^--delete^' x
expect_words 4 'mcrecipe^--dir^pack/sub\ dir^--delete^' x
expect_words 4 'mcrecipe^--dir^pack^--delete^a\ ' 'a\ b'

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "bash completion offers what it should"
