#!/usr/bin/env bash
# Every --solve and --laws document in LaTeX compiles with pdflatex, and
# every one in HTML passes tidy without a warning. Fails when either tool is
# missing, since nothing would then be checked (scripts/test installs both).
# Usage: check_solution_documents.sh TAVREL_CLI
set -euo pipefail
cli=$1
for tool in pdflatex tidy; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is not installed"
        exit 1
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One function per line: the arguments after --solve, tab-separated.
cases=(
    $'*A -> *B'
    $'TRUE'
    $'--vector=0110'
    $'(*Я OR *ё) AND NOT (*x <-> *"a&b%$#_{}~^\\\\<>|")'
    $'--symbols\t(*A AND NOT *B) OR (*C <-> *D)'
    $'--vector=10010110011010011001011001101001'
    $'--vector=1001011001101001100101100110100110010110011010011001011001101001'
    $'--vector=0110100110010110100101100110100110010110011010010110100110010110'
    $'--vector=01101001100101101001011001101001100101100110100101101001100101101001011001101001011010011001011001101001100101101001011001101001'
)
failures=0
# compiles NAME WHAT: $work/NAME.tex goes through pdflatex.
compiles() {
    if ! (cd "$work" && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape \
              "$1.tex" >"$1.out" 2>&1); then
        echo "pdflatex failed on $2"
        grep -A4 '^!' "$work/$1.log" || tail -20 "$work/$1.out"
        failures=$((failures + 1))
    fi
}
# validates NAME WHAT: $work/NAME.html passes tidy without a warning.
validates() {
    if ! tidy -e -q "$work/$1.html" >"$work/$1.tidy" 2>&1; then
        echo "tidy complains about $2"
        cat "$work/$1.tidy"
        failures=$((failures + 1))
    fi
}
for i in "${!cases[@]}"; do
    IFS=$'\t' read -r -a args <<<"${cases[$i]}"
    [[ ${args[0]} == -* ]] || args=(-- "${args[@]}")
    "$cli" --solve --format=latex "${args[@]}" >"$work/$i.tex"
    compiles "$i" "${cases[$i]}"
    "$cli" --solve --format=html "${args[@]}" >"$work/$i.html"
    validates "$i" "${cases[$i]}"
done
# The chains of --laws, in both documents, for the cases given by an expression.
for i in "${!cases[@]}"; do
    IFS=$'\t' read -r -a args <<<"${cases[$i]}"
    [[ ${args[-1]} == --vector=* ]] && continue
    [[ ${args[0]} == -* && ${args[0]} != --symbols ]] && continue
    [[ ${args[0]} == -* ]] || args=(-- "${args[@]}")
    [[ ${args[0]} == --symbols ]] && args=(--symbols -- "${args[@]:1}")
    "$cli" --laws --format=latex "${args[@]}" >"$work/laws$i.tex"
    compiles "laws$i" "the chain of: ${cases[$i]}"
    "$cli" --laws=cnf --format=html "${args[@]}" >"$work/laws$i.html"
    validates "laws$i" "the chain of: ${cases[$i]}"
done
if [ "$failures" -gt 0 ]; then
    echo "$failures document(s) failed"
    exit 1
fi
echo "solution documents: ${#cases[@]} functions compile and validate"
