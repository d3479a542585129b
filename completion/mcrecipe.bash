# bash completion for mcrecipe                                      -*- shell-script -*-

# The working directory named anywhere on the line, as the tool reads it (the first option
# counts), else the current one. The text is used as a path only, never evaluated.
_mcrecipe_working_dir() {
    local i dir=.
    for ((i = 1; i + 1 < ${#COMP_WORDS[@]}; i++)); do
        ((i == COMP_CWORD)) && continue
        if [[ ${COMP_WORDS[i]} == --dir || ${COMP_WORDS[i]} == --directory ]]; then
            dir=${COMP_WORDS[i + 1]}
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
        --dir | --directory)
            local IFS=$'\n'
            COMPREPLY=($(compgen -d -- "$cur"))
            compopt -o filenames 2>/dev/null
            return
            ;;
        --create)
            COMPREPLY=($(compgen -W 'shaped_crafting shapeless_crafting' -- "$cur"))
            return
            ;;
        --delete)
            local dir file name
            dir=$(_mcrecipe_working_dir)
            for file in "$dir"/*.json; do
                [[ -e $file || -L $file ]] || continue
                name=${file##*/}
                name=${name%.json}
                [[ $name == "$cur"* ]] && COMPREPLY+=("$name")
            done
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--create --delete --dir --directory' -- "$cur"))
    fi
}

complete -F _mcrecipe mcrecipe
