#!/usr/bin/env bash
# Calls the bash completion function as bash would, with COMP_WORDS and COMP_CWORD set, and checks
# what it offers, word by word. (completion_shell_test.sh tries both completions in the shells.)
# Usage: completion_test.sh COMPLETION_FILE
set -uo pipefail
script=$1

source "$script"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pack/sub dir" "$work/other"
touch "$work/pack/torch.json" "$work/pack/a b.json" "$work/pack/notes.txt" "$work/stick.json"
touch "$work/pack/sub dir/x.json"
cd "$work"

# expect_words CWORD "WORD|WORD|…" EXPECTED… : the completions offered, in order, for the words
# as bash splits the line (quotes kept, as COMP_WORDS has them).
expect_words() {
  local cword=$1 words=$2
  shift 2
  IFS='|' read -r -a COMP_WORDS <<<"$words"
  [[ $words == *"|" ]] && COMP_WORDS+=("")
  COMP_CWORD=$cword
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
  expect_words "$cword" "${line// /|}" "$@"
}

expect "mcrecipe -" 1 --create --delete --batch --check --upgrade --dir --directory --game --help --version
expect "mcrecipe --b" 1 --batch
expect "mcrecipe --batch pack/n" 2 pack/notes.txt
expect "mcrecipe --g" 1 --game
expect "mcrecipe --v" 1 --version
expect "mcrecipe --d" 1 --delete --dir --directory
expect "mcrecipe --create " 2 shaped_crafting shapeless_crafting
expect "mcrecipe --create shapel" 2 shapeless_crafting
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
expect_words 4 "mcrecipe|--dir|'pack/sub dir'|--delete|" x
expect_words 4 'mcrecipe|--dir|"pack/sub dir"|--delete|' x
expect_words 4 'mcrecipe|--dir|pack/sub\ dir|--delete|' x
expect_words 4 'mcrecipe|--dir|pack|--delete|a\ ' 'a\ b'

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "bash completion offers what it should"
