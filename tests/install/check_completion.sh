#!/bin/bash
# Usage: check_completion.sh COMPLETION_SCRIPT TAVREL_CLI
# Sources the bash completion of tavrel-cli in a plain bash, without the
# bash-completion package, and asks it what TAB would offer, once with "=" in
# COMP_WORDBREAKS, as bash has it by default, and once without.
set -u -f  # no globbing: the expressions hold "*"
script=$1 cli=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# shellcheck source=/dev/null
source "$script" || { echo "FAIL: cannot source $script"; exit 1; }
[[ $(complete -p tavrel-cli 2>/dev/null) == *_tavrel_cli* ]] || { echo "FAIL: tavrel-cli has no completion"; exit 1; }

# Splits LINE as bash does for a completion function: at blanks and, when it is
# a break character, around "=". The cursor is at "|", or at the end.
complete_line() {  # LINE
    local line=$1 before after w words=()
    if [[ $line == *"|"* ]]; then before=${line%%|*} after=${line#*|}; else before=$line after=; fi
    split_words() {
        local part
        for w in $1; do
            if [[ $COMP_WORDBREAKS == *=* && $w == *=* ]]; then
                while [[ $w == *=* ]]; do
                    part=${w%%=*}
                    [[ -n $part ]] && words+=("$part")
                    words+=("=")
                    w=${w#*=}
                done
                [[ -n $w ]] && words+=("$w")
            else
                words+=("$w")
            fi
        done
    }
    split_words "$before"
    # The word under the cursor may be empty, or just the "=" split off.
    [[ $before == *[[:space:]] || ${#words[@]} -eq 0 ]] && words+=("")
    COMP_CWORD=$((${#words[@]} - 1))
    split_words "$after"
    COMP_WORDS=("${words[@]}")
    COMP_LINE=$before$after
    COMP_POINT=${#before}
    COMPREPLY=()
    _tavrel_cli tavrel-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]:-}"
    echo "${COMPREPLY[*]}"
}

# LINE, then what TAB offers with "=" a break character (bash's default),
# then without it; the latter repeats the whole option before each value.
cases=(
    'tavrel-cli --fo'                         '--format='                 '--format='
    'tavrel-cli --format='                    'table csv markdown tsv html latex'
                                              '--format=table --format=csv --format=markdown --format=tsv --format=html --format=latex'
    'tavrel-cli --format=t'                   'table tsv'                 '--format=table --format=tsv'
    'tavrel-cli --summary --format='          'text json'                 '--format=text --format=json'
    'tavrel-cli --format=| --summary'         'text json'                 '--format=text --format=json'
    "tavrel-cli --equiv='*B' --format=j"      'json'                      '--format=json'
    'tavrel-cli --vector=0110 --summary --format=' 'text json'            '--format=text --format=json'
    'tavrel-cli --vector=0110 --format=l'     'latex'                     '--format=latex'
    'tavrel-cli --vector='                    '-'                         '--vector=-'
    'tavrel-cli --format=x'                   ''                          ''
    'tavrel-cli --summary --f'                '--format= --full'          '--format= --full'
    "tavrel-cli --equiv='*B' --f"             '--format='                 '--format='
    'tavrel-cli --system --format='           'text json'                 '--format=text --format=json'
    'tavrel-cli --system --f'                 '--format='                 '--format='
    'tavrel-cli --system --v'                 '--version'                 '--version'
    'tavrel-cli --summary --e'                ''                          ''
    'tavrel-cli --summary --s'                '--symbols'                 '--symbols'
    'tavrel-cli --equiv=*B --s'               ''                          ''
    'tavrel-cli -- --fo'                      ''                          ''
    "tavrel-cli '*A -"                        ''                          ''
    "tavrel-cli '*A' --v"                     '--vector= --vars= --version' '--vector= --vars= --version'
    'tavrel-cli --only='                      '0 1'                       '--only=0 --only=1'
    "tavrel-cli --equiv='*B' --a"             '--all'                     '--all'
    'tavrel-cli --summary --a'                ''                          ''
    'tavrel-cli --b'                          '--bom'                     '--bom'
    'tavrel-cli --bom --format='              'csv'                       '--format=csv'
    'tavrel-cli --system --b'                 ''                          ''
    'tavrel-cli --explain=2 --b'              ''                          ''
    'tavrel-cli --explain=2 --sym'            '--symbols'                 '--symbols'
    'tavrel-cli --system --sy'                ''                          ''
    'tavrel-cli --symbols --e'                '--explain='                '--explain='
    'tavrel-cli --symbols --sy'               ''                          ''
    'tavrel-cli --n'                          '--notation='               '--notation='
    'tavrel-cli --notation='                  'textbook'                  '--notation=textbook'
    'tavrel-cli --c'                          '--convert'                 '--convert'
    'tavrel-cli --notation=textbook --c'      '--convert'                 '--convert'
    'tavrel-cli --summary --c'                ''                          ''
    'tavrel-cli --convert --'                 '--notation= --'            '--notation= --'
    'tavrel-cli --vector=01 --n'              ''                          ''
    'tavrel-cli --m'                          '--minterms= --maxterms='   '--minterms= --maxterms='
    'tavrel-cli --d'                          '--dont-care='              '--dont-care='
    'tavrel-cli --vector=01 --d'              ''                          ''
    'tavrel-cli --minterms=1,2 --d'           '--dont-care='              '--dont-care='
    'tavrel-cli --maxterms=0 --m'             ''                          ''
    'tavrel-cli --minterms=1 --s'             '--summary --solve --symbols' '--summary --solve --symbols'
    'tavrel-cli --minterms=1 --v'             '--vars= --version'         '--vars= --version'
    'tavrel-cli --vector=01 --m'              ''                          ''
    'tavrel-cli --la'                         '--laws'                    '--laws'
    'tavrel-cli --laws='                      'dnf cnf'                   '--laws=dnf --laws=cnf'
    "tavrel-cli --equiv='*B' --laws="         'dnf'                       '--laws=dnf'
    "tavrel-cli --equiv='*B' --laws --format=" 'text json'                '--format=text --format=json'
    'tavrel-cli --laws --s'                   '--symbols'                 '--symbols'
    'tavrel-cli --vector=01 --l'              ''                          ''
    'tavrel-cli --system --m'                 ''                          ''
    'tavrel-cli --so'                         '--solve'                   '--solve'
    'tavrel-cli --summary --so'               ''                          ''
    'tavrel-cli --solve --s'                  '--symbols'                 '--symbols'
    'tavrel-cli --solve --format='            'text markdown latex html json'
                                              '--format=text --format=markdown --format=latex --format=html --format=json'
    'tavrel-cli --solve='                     'table sdnf sknf zhegalkin dual post dnf cnf karnaugh laws'
                                              '--solve=table --solve=sdnf --solve=sknf --solve=zhegalkin --solve=dual --solve=post --solve=dnf --solve=cnf --solve=karnaugh --solve=laws'
    'tavrel-cli --solve --zhegalkin='         'triangle coefficients sdnf'
                                              '--zhegalkin=triangle --zhegalkin=coefficients --zhegalkin=sdnf'
    'tavrel-cli --summary --zh'               ''                          ''
    'tavrel-cli --solve=sdnf,s'               'sdnf,sknf'                 '--solve=sdnf,sknf'
    'tavrel-cli --solve=dnf --format=h'       'html'                      '--format=html'
)
default_breaks=$COMP_WORDBREAKS
for ((i = 0; i < ${#cases[@]}; i += 3)); do
    line=${cases[i]}
    COMP_WORDBREAKS=$default_breaks
    got=$(complete_line "$line")
    [[ $got == "${cases[i+1]}" ]] || fail "'$line' offers '$got', expected '${cases[i+1]}'"
    COMP_WORDBREAKS=${default_breaks//=/}
    got=$(complete_line "$line")
    [[ $got == "${cases[i+2]}" ]] || fail "without = in COMP_WORDBREAKS '$line' offers '$got', expected '${cases[i+2]}'"
done
COMP_WORDBREAKS=$default_breaks

# The options are listed in the script by hand: they must be the ones that
# --help names, no more and no fewer.
offered=$(complete_line 'tavrel-cli --' | tr ' ' '\n' | sed 's/=$//' | grep -vx -- '--' | sort)
helped=$("$cli" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[[ $offered == "$helped" ]] ||
    fail "completion and --help differ in options:"$'\n'"$(diff <(echo "$offered") <(echo "$helped"))"

# The formats each mode accepts, as the tool itself judges them.
for mode in '' --summary '--equiv=*A' --system --solve --laws '--equiv=*A --laws'; do
    for format in $(complete_line "tavrel-cli $mode --format=" | tr ' ' '\n'); do
        # shellcheck disable=SC2086
        "$cli" $mode --format="$format" '*A' >/dev/null 2>&1
        status=$?
        ((status == 0)) || fail "completion offers --format=$format with '$mode', which the tool refuses ($status)"
    done
done

if ((failures)); then echo "$failures check(s) failed"; exit 1; fi
echo "all checks passed"
