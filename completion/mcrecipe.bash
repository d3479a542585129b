# bash completion for mcrecipe                                      -*- shell-script -*-

# A word as the shell will pass it: its quotes and backslashes taken away, by hand, since
# nothing typed on the line is ever evaluated.
_mcrecipe_dequote() {
    local word=$1 text='' c quote=''
    local i
    for ((i = 0; i < ${#word}; i++)); do
        c=${word:i:1}
        if [[ $quote == "'" ]]; then
            [[ $c == "'" ]] && quote='' || text+=$c
        elif [[ $c == '\' ]]; then
            i=$((i + 1))
            text+=${word:i:1}
        elif [[ $quote == '"' ]]; then
            [[ $c == '"' ]] && quote='' || text+=$c
        elif [[ $c == "'" || $c == '"' ]]; then
            quote=$c
        else
            text+=$c
        fi
    done
    printf '%s\n' "$text"
}

# The working directory named anywhere on the line, as the tool reads it (the first option
# counts), else the current one.
_mcrecipe_working_dir() {
    local i dir=.
    for ((i = 1; i + 1 < ${#COMP_WORDS[@]}; i++)); do
        ((i == COMP_CWORD)) && continue
        if [[ ${COMP_WORDS[i]} == --dir || ${COMP_WORDS[i]} == --directory ]]; then
            dir=$(_mcrecipe_dequote "${COMP_WORDS[i + 1]}")
            break
        fi
    done
    [[ $dir == "~/"* ]] && dir=$HOME/${dir#"~/"}
    printf '%s\n' "$dir"
}

_mcrecipe() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    case $prev in
        --dir | --directory | --check | --upgrade)
            local IFS=$'\n'
            COMPREPLY=($(compgen -d -- "$cur"))
            compopt -o filenames 2>/dev/null
            return
            ;;
        --batch)
            local IFS=$'\n'
            COMPREPLY=($(compgen -f -- "$cur"))
            compopt -o filenames 2>/dev/null
            return
            ;;
        --create)
            COMPREPLY=($(compgen -W 'shaped_crafting shapeless_crafting' -- "$cur"))
            return
            ;;
        --delete)
            # Names come back quoted for the shell, so that one with a blank stays one word.
            local dir file name typed
            dir=$(_mcrecipe_working_dir)
            typed=$(_mcrecipe_dequote "$cur")
            for file in "$dir"/*.json; do
                [[ -e $file || -L $file ]] || continue
                name=${file##*/}
                name=${name%.json}
                [[ $name == "$typed"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
            done
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--create --delete --batch --check --upgrade --dir --directory --game --help --version' -- "$cur"))
    fi
}

complete -F _mcrecipe mcrecipe
