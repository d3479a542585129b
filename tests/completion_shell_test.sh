#!/usr/bin/env bash
# The completion in the real shell: an interactive bash or zsh in tmux, with the completion loaded
# as the system loads it (zsh: compinit with FOLDER on fpath, in a scratch ZDOTDIR), is typed a
# line and a Tab, and the line it then shows is compared. Exit 77: the shell or tmux is missing.
# Usage: completion_shell_test.sh bash FILE | zsh FOLDER
set -uo pipefail
shell=$1 completion=$(realpath "$2")
for program in "$shell" tmux; do
  if ! command -v "$program" >/dev/null; then
    echo "SKIP: $program is not installed, the $shell completion was not tried in $shell"
    exit 77
  fi
done

work=$(mktemp -d)
session=mcrecipe-completion-$$
trap 'tmux -L "$session" kill-server 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/pack" "$work/some dir" "$work/home"
touch "$work/pack/torch.json" "$work/pack/a b.json" "$work/some dir/a b.json" "$work/stick.json"

case $shell in
  zsh)
    cat >"$work/home/.zshrc" <<ZSHRC
fpath=("$completion" \$fpath)
autoload -Uz compinit && compinit -u -d "$work/home/.zcompdump"
PS1='$ '
ZSHRC
    command=(env -i HOME="$work/home" ZDOTDIR="$work/home" TERM=xterm PATH="$PATH" zsh -i) ;;
  bash)
    cat >"$work/home/.bashrc" <<BASHRC
source "$completion"
PS1='$ '
BASHRC
    command=(env -i HOME="$work/home" TERM=xterm PATH="$PATH" bash --noprofile --rcfile "$work/home/.bashrc" -i) ;;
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

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the $shell completion completes in $shell, names with blanks quoted"
