#!/usr/bin/env bash
# The options that the completions offer are the ones the program names: in its usage (--help) and
# in its help lines (no command), which add --directory.
# Usage: completion_options_test.sh BASH_COMPLETION ZSH_COMPLETION TOOL [RUNNER...]
set -euo pipefail
bash_completion=$1 zsh_completion=$2 tool=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

named=$({ "$@" "$tool" --help && "$@" "$tool"; } | grep -oE -- "--[a-z][a-z-]*[a-z]" | sort -u)
source "$bash_completion"
COMP_WORDS=(mcrecipe -)
COMP_CWORD=1
COMP_LINE='mcrecipe -'
COMP_POINT=${#COMP_LINE}
_mcrecipe
offered_by_bash=$(printf '%s\n' "${COMPREPLY[@]}" | sort -u)
offered_by_zsh=$(grep -oE -- "'--[a-z][a-z-]*[a-z]\[" "$zsh_completion" | tr -d "'[" | sort -u)

failures=0
for shell in bash zsh; do
  offered=offered_by_$shell
  if [ "${!offered}" != "$named" ]; then
    echo "FAIL: $shell offers" ${!offered} "where the program names" $named
    failures=$((failures + 1))
  fi
done
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the completions offer the options that the program names"
