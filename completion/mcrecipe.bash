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

# The program's own lists (`--list releases`, `--list kinds`), asked of the program on the line.
_mcrecipe_list() {
    "$1" --list "$2" 2>/dev/null | tr -d '\r'
}

# The item ids of a release, in _mcrecipe_items: asked of the program once, and kept for the key
# presses that follow.
_mcrecipe_load_items() {
    local tool=$1 release=$2
    [[ ${_mcrecipe_items_of-} == "$tool $release" ]] && return
    _mcrecipe_items=$("$tool" --list items "$release" 2>/dev/null | tr -d '\r')
    _mcrecipe_items_of="$tool $release"
}

# Offers each word that begins with VALUE, the end of what is typed (TYPED, from the last blank
# to the cursor). Bash replaces only its own current word, which may begin after a ':', '=' or
# '|' of TYPED, so each offer is cut to that.
_mcrecipe_offer() {
    local typed=$1 value=$2 words=$3 word
    local lead=${typed:0:${#typed}-${#value}}
    local drop=$((${#typed} - ${#cur}))
    ((drop < 0)) && drop=0
    local -a found
    mapfile -t found < <(compgen -W "$words" -- "$value")
    for word in "${found[@]}"; do
        word=$lead$word
        COMPREPLY+=("${word:drop}")
    done
}

# The release that the line names with --game (either form), anywhere on it, else MCRECIPE_GAME;
# none for pack.
_mcrecipe_release() {
    local -a words
    read -ra words <<<"$COMP_LINE"
    local i word release=${MCRECIPE_GAME-}
    for ((i = 1; i < ${#words[@]}; i++)); do
        word=${words[i]}
        if [[ $word == --game=* ]]; then
            release=${word#--game=}
            break
        elif [[ $word == --game ]]; then
            release=${words[i + 1]-}
            break
        fi
    done
    [[ $release == pack ]] || printf '%s\n' "$release"
}

# Whether the words before the cursor hold --create and a crafting type after it: what follows
# are the result, the count and the items.
_mcrecipe_after_kind() {
    local i
    for ((i = 1; i + 1 < ${#words[@]}; i++)); do
        [[ ${words[i]} == --create ]] && return 0
    done
    return 1
}

_mcrecipe() {
    local cur=${COMP_WORDS[COMP_CWORD]} tool=${COMP_WORDS[0]}
    COMPREPLY=()
    # The line as typed up to the cursor, split at blanks alone: bash's own words break at ':',
    # '=' and '|', which ids and joined options hold.
    local typed=${COMP_LINE:0:COMP_POINT}
    typed=${typed##*[[:blank:]]}
    local -a words
    read -ra words <<<"${COMP_LINE:0:COMP_POINT-${#typed}}"
    local option=${COMP_WORDS[COMP_CWORD - 1]} value=$typed
    if [[ $typed == --*=* ]]; then
        option=${typed%%=*}
        value=${typed#*=}
    elif [[ $option == [:=\|] ]]; then
        option=  # within an id, after its ':' or '|'
    fi
    case $option in
        --dir | --directory | --check | --upgrade)
            local IFS=$'\n'
            COMPREPLY=($(compgen -d -- "$cur"))
            compopt -o filenames 2>/dev/null
            return
            ;;
        --batch)
            # The batch file is read from where the command is typed.
            local IFS=$'\n'
            COMPREPLY=($(compgen -f -- "$cur"))
            compopt -o filenames 2>/dev/null
            return
            ;;
        --game)
            _mcrecipe_offer "$typed" "$value" "$(_mcrecipe_list "$tool" releases) pack"
            return
            ;;
        --create)
            _mcrecipe_offer "$typed" "$value" "$(_mcrecipe_list "$tool" kinds)"
            return
            ;;
        --list)
            _mcrecipe_offer "$typed" "$value" "releases kinds items"
            return
            ;;
        items)
            if [[ ${COMP_WORDS[COMP_CWORD - 2]-} == --list ]]; then
                _mcrecipe_offer "$typed" "$value" "$(_mcrecipe_list "$tool" releases)"
            fi
            return
            ;;
        --name | --group | --category | --components | --experience | --cooking-time | --input-potion)
            return
            ;;
        --delete)
            # Names come back quoted for the shell, so that one with a blank stays one word.
            local dir file name
            dir=$(_mcrecipe_working_dir)
            value=$(_mcrecipe_dequote "$cur")
            for file in "$dir"/*.json; do
                [[ -e $file || -L $file ]] || continue
                name=${file##*/}
                name=${name%.json}
                [[ $name == "$value"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
            done
            return
            ;;
    esac
    if [[ $typed == -* ]]; then
        _mcrecipe_offer "$typed" "$typed" "--create --delete --batch --check --upgrade --list --dir --directory
            --game --name --no-clobber --group --category --no-notification --components
            --experience --cooking-time --input-potion --quiet --print --help --version"
        return
    fi
    # An item id of the release, in an alternative (a|b) too; not a tag, a slot list or a count.
    # An alternative is quoted for the shell, and bash then replaces all that follows the quote.
    if [[ $typed == [\'\"]* && $typed == "$cur" ]]; then
        typed=${typed:1}
        cur=${cur:1}
    fi
    local release
    release=$(_mcrecipe_release)
    if [[ -n $release ]] && _mcrecipe_after_kind && [[ $typed != *[\[=#\'\"]* ]]; then
        _mcrecipe_load_items "$tool" "$release"
        _mcrecipe_offer "$typed" "${typed##*|}" "$_mcrecipe_items"
    fi
}

complete -F _mcrecipe mcrecipe
