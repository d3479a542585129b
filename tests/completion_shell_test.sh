#!/usr/bin/env bash
# The completion in the real shell: an interactive bash or zsh in tmux, with the completion loaded
# as the system loads it (zsh: compinit with FOLDER on fpath, in a scratch ZDOTDIR), is typed a
# line and a Tab, and the line it then shows is compared. TOOL is on the shell's PATH as mcrecipe,
# for the lists that the completion asks of it; with RUNNER (qemu-user) a cross-built TOOL runs
# under it. Exit 77: the shell or tmux is missing.
# Usage: completion_shell_test.sh bash FILE TOOL [RUNNER] | zsh FOLDER TOOL [RUNNER]
set -uo pipefail
shell=$1 completion=$(realpath "$2") tool=$(realpath "$3") runner=${4:-}
for program in "$shell" tmux; do
  if ! command -v "$program" >/dev/null; then
    echo "SKIP: $program is not installed, the $shell completion was not tried in $shell"
    exit 77
  fi
done

work=$(mktemp -d)
session=mcrecipe-completion-$$
trap 'tmux -L "$session" kill-server 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/pack" "$work/some dir" "$work/home" "$work/bin"
if [ -n "$runner" ]; then
  printf '#!/bin/sh\nexec %s %s "$@"\n' "$(command -v "$runner")" "$tool" >"$work/bin/mcrecipe"
  chmod +x "$work/bin/mcrecipe"
else
  ln -s "$tool" "$work/bin/mcrecipe"
fi
touch "$work/pack/torch.json" "$work/pack/a b.json" "$work/some dir/a b.json" "$work/stick.json"

case $shell in
  zsh)
    cat >"$work/home/.zshrc" <<ZSHRC
fpath=("$completion" \$fpath)
autoload -Uz compinit && compinit -u -d "$work/home/.zcompdump"
PS1='$ '
ZSHRC
    command=(env -i HOME="$work/home" ZDOTDIR="$work/home" TERM=xterm PATH="$work/bin:$PATH" zsh -i) ;;
  bash)
    cat >"$work/home/.bashrc" <<BASHRC
source "$completion"
PS1='$ '
BASHRC
    command=(env -i HOME="$work/home" TERM=xterm PATH="$work/bin:$PATH" bash --noprofile --rcfile "$work/home/.bashrc" -i) ;;
esac
tmux -L "$session" new-session -d -s "$session" -x 200 -y 20 -c "$work" "${command[@]}"

screen_line() { tmux -L "$session" capture-pane -p -t "$session" | sed '/^$/d' | tail -n 1 | sed 's/ *$//'; }

# Waits, a bounded time, until the shell's prompt line reads $1.
wait_for() {
  local attempt
  for ((attempt = 0; attempt < 100; attempt++)); do
    [ "$(screen_line)" = "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

failures=0
# expect TYPED SHOWN: type TYPED and a Tab; the line must then read "$ SHOWN".
expect() {
  tmux -L "$session" send-keys -t "$session" C-u
  wait_for '$' || { echo "FAIL: no prompt: [$(screen_line)]"; exit 1; }
  tmux -L "$session" send-keys -t "$session" -l "$1"
  tmux -L "$session" send-keys -t "$session" Tab
  if ! wait_for "\$ $2"; then
    echo "FAIL: '$1' + Tab shows [$(screen_line)], expected [\$ $2]"
    failures=$((failures + 1))
  fi
}

wait_for '$' || { echo "FAIL: $shell did not start: [$(screen_line)]"; exit 1; }
expect "mcrecipe --create shapel" "mcrecipe --create shapeless_crafting"
expect "mcrecipe --dir pack --delete to" "mcrecipe --dir pack --delete torch"
expect "mcrecipe --dir pack --delete a" 'mcrecipe --dir pack --delete a\ b'
expect "mcrecipe --dir 'some dir' --delete " "mcrecipe --dir 'some dir' --delete a\\ b"
expect 'mcrecipe --directory "some dir" --delete ' 'mcrecipe --directory "some dir" --delete a\ b'
expect 'mcrecipe --dir some\ dir --delete ' 'mcrecipe --dir some\ dir --delete a\ b'
expect "mcrecipe --delete st" "mcrecipe --delete stick"
expect "mcrecipe --bat" "mcrecipe --batch"
expect "mcrecipe --batch pack/to" "mcrecipe --batch pack/torch.json"
# The batch file is named from where the command is typed, whatever --dir says.
expect "mcrecipe --dir pack --batch sti" "mcrecipe --dir pack --batch stick.json"
expect "mcrecipe --pri" "mcrecipe --print"
expect "mcrecipe --create smithing_tri" "mcrecipe --create smithing_trim"
expect "mcrecipe --game pa" "mcrecipe --game pack"
expect "mcrecipe --game=2" "mcrecipe --game=26."
expect "mcrecipe --list it" "mcrecipe --list items"
expect "mcrecipe --game 1.21.4 --create shaped_crafting minecraft:diamond_sw" \
  "mcrecipe --game 1.21.4 --create shaped_crafting minecraft:diamond_sword"
expect "mcrecipe --create shapeless_crafting minecraft:torch 4 --game=1.21.4 minecraft:charc" \
  "mcrecipe --create shapeless_crafting minecraft:torch 4 --game=1.21.4 minecraft:charcoal"

# An alternative, quoted as the shell needs it: the id after the '|'.
expect "mcrecipe --game 1.21.4 --create shapeless_crafting minecraft:torch 4 'minecraft:coal|minecraft:charc" \
  "mcrecipe --game 1.21.4 --create shapeless_crafting minecraft:torch 4 'minecraft:coal|minecraft:charcoal'"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the $shell completion completes in $shell, names with blanks quoted"
