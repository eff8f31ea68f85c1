#!/usr/bin/env bash
# Every --solve and --laws document in LaTeX compiles with pdflatex, and
# every one in HTML passes tidy without a warning. The PDF keeps what the
# source holds: every row of a long truth table and every cube of the
# Quine–McCluskey stages, computed here by brute force, are in its text,
# and no line of a long formula, chain, table or map runs past the margin
# at all; the documents a teacher prints copy their Russian headings out of
# the PDF, and a name x1 is set with its index. Fails when a
# tool is missing, since nothing would then be checked (scripts/test
# installs them).
# Usage: check_solution_documents.sh TAVREL_CLI
set -euo pipefail
cli=$1
for tool in pdflatex pdftotext tidy; do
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
# overruns NAME WHAT: no line of $work/NAME.pdf runs past the text width at
# all, as pdflatex's log tells.
overruns() {
    local over
    over=$(awk -F'[(p]' '/^Overfull \\hbox \(/ && $2 + 0 > 0 { n++ } END { print n + 0 }' \
        "$work/$1.log")
    if [ "$over" -gt 0 ]; then
        echo "$over line(s) run past the margin in $2:"
        grep -a -A2 '^Overfull \\hbox' "$work/$1.log" | head -20
        failures=$((failures + 1))
    fi
}
for i in "${!cases[@]}"; do
    IFS=$'\t' read -r -a args <<<"${cases[$i]}"
    [[ ${args[0]} == -* ]] || args=(-- "${args[@]}")
    "$cli" --solve --format=latex "${args[@]}" >"$work/$i.tex"
    compiles "$i" "${cases[$i]}"
    overruns "$i" "${cases[$i]}"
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
    overruns "laws$i" "the chain of: ${cases[$i]}"
    "$cli" --laws=cnf --format=html "${args[@]}" >"$work/laws$i.html"
    validates "laws$i" "the chain of: ${cases[$i]}"
done

# The PDF's text, a line a row, spaces squeezed.
pdf_text() {
    pdftotext -layout "$work/$1.pdf" - | sed -e 's/^ *//' -e 's/  */ /g'
}

# Six variables: 64 rows, in the table alone and in the solution, each on
# its page with the header over it.
six='*A AND *B OR *C AND *D OR *E AND *F'
expected_rows() {  # every row of $six, "N) A B C D E F VALUE"
    for ((r = 0; r < 64; r++)); do
        local line="$((r + 1)))"
        for ((k = 5; k >= 0; k--)); do line+=" $(((r >> k) & 1))"; done
        local a=$(((r >> 5) & 1)) b=$(((r >> 4) & 1)) c=$(((r >> 3) & 1))
        local d=$(((r >> 2) & 1)) e=$(((r >> 1) & 1)) f=$((r & 1))
        echo "$line $(((a & b) | (c & d) | (e & f)))"
    done
}
expected_rows >"$work/rows"
{
    printf '\\documentclass[a4paper]{article}\n\\usepackage{longtable}\n\\begin{document}\n'
    "$cli" --format=latex -- "$six"
    printf '\\end{document}\n'
} >"$work/table.tex"
compiles table "the truth table of $six"
pdf_text table >"$work/table.txt"
# rows_in NAME WHAT [sets]: every expected row is a line of the PDF's text;
# in the solution the parts' digits stand between the variables' and the
# value, and the row "N)" is numbered as its set, N - 1.
rows_in() {
    local missing=0
    while read -r row; do
        local vars=${row% *} value=${row##* }
        if [ "${3:-}" = sets ]; then
            local label=${vars%%)*}
            vars="$((label - 1))${vars#*)}"
        fi
        grep -qxE "$(printf '%s' "$vars" | sed 's/)/\\)/')( [01])* $value" "$work/$1.txt" ||
            missing=$((missing + 1))
    done <"$work/rows"
    if [ "$missing" -gt 0 ]; then
        echo "$missing of 64 rows are missing from the PDF of $2"
        failures=$((failures + 1))
    fi
}
rows_in table "the truth table of $six"
pages=$(pdfinfo "$work/table.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }') || pages=
[ -n "$pages" ] || pages=$(grep -c $'\f' "$work/table.txt")
for ((p = 1; p <= pages; p++)); do
    if ! pdftotext -f "$p" -l "$p" -layout "$work/table.pdf" - | grep -q '\*A.*\*B.*\*F *F'; then
        echo "page $p of the truth table of $six has no header"
        failures=$((failures + 1))
    fi
done
[ "$pages" -gt 1 ] || { echo "the truth table of $six fits one page: no break tried"; failures=$((failures + 1)); }
"$cli" --solve --format=latex -- "$six" >"$work/six.tex"
compiles six "the solution of $six"
overruns six "the solution of $six"
pdf_text six >"$work/six.txt"
rows_in six "the solution of $six" sets
# Its СДНФ and СКНФ in symbols, each a line of 32 terms.
"$cli" --solve=sdnf,sknf --format=latex -- "$six" >"$work/forms.tex"
compiles forms "the СДНФ and СКНФ of $six"
overruns forms "the СДНФ and СКНФ of $six"
# The other ways to the polynomial, their signs set in the text, at their limit.
for way in coefficients sdnf; do
    "$cli" --solve=zhegalkin,dual --zhegalkin=$way --symbols --format=latex -- \
        '(*A OR *B) AND (*C <-> *D)' >"$work/$way.tex"
    compiles "$way" "the polynomial by $way"
    overruns "$way" "the polynomial by $way"
done

# Eight variables: every cube of the Quine–McCluskey stages, that is every
# set of 0, 1 and - whose rows are all ones, in the PDF's text; and every
# set with a - there is one of them.
vector=$(awk 'BEGIN { x = 7; for (r = 0; r < 256; r++) { x = (x * 1103 + 12345) % 65536;
                      printf "%d", (x % 7 < 2) } }')
awk -v v="$vector" 'BEGIN {
    for (c = 0; c < 6561; c++) {
        cube = ""; n = c
        for (k = 0; k < 8; k++) { cube = substr("01-", n % 3 + 1, 1) cube; n = int(n / 3) }
        all = 1
        for (r = 0; r < 256 && all; r++) {
            fits = 1
            for (k = 0; k < 8 && fits; k++) {
                bit = int(r / 2 ^ (7 - k)) % 2; s = substr(cube, k + 1, 1)
                if (s != "-" && s + 0 != bit) fits = 0
            }
            if (fits && substr(v, r + 1, 1) != "1") all = 0
        }
        if (all) print cube
    } }' | sort >"$work/cubes"
"$cli" --solve=dnf --format=latex --vector="$vector" >"$work/eight.tex"
compiles eight "the minimal ДНФ of 8 variables"
overruns eight "the minimal ДНФ of 8 variables"
pdf_text eight | tr ' ' '\n' | grep -xE '[01-]{8}' | sort -u >"$work/eight.cubes"
missing=$(comm -23 "$work/cubes" "$work/eight.cubes" | wc -l)
wrong=$(comm -13 "$work/cubes" "$work/eight.cubes" | grep -c -- - || true)
if [ "$missing" -gt 0 ] || [ "$wrong" -gt 0 ] || [ ! -s "$work/cubes" ]; then
    echo "8 variables: $missing of $(wc -l <"$work/cubes") cubes missing from the PDF, $wrong wrong"
    comm -3 "$work/cubes" "$work/eight.cubes" | head
    failures=$((failures + 1))
fi

# A long chain of laws, each line a formula of six variables.
chain='(*A <-> *B) AND (*C <-> *D) OR (*E -> *F) AND NOT (*A OR *C OR *E) OR (*B AND *D AND *F)'
"$cli" --laws --format=latex -- "$chain" >"$work/chain.tex"
compiles chain "the chain of $chain"
overruns chain "the chain of $chain"

# Documents a teacher prints, one per line: the arguments, tab-separated.
# Each compiles with no line past the margin at all, and its PDF's text
# copies out as the Russian it shows: every heading of the source is found
# in it (the fonts and the cmap package make the letters readable).
printed=(
    $'--solve\t--vector=0110100110010110'
    $'--solve\t--vector=01101001100101101001011001101001'
    $'--solve\t--\t(*X1 -> *X2) AND (*X3 <-> *X4) OR NOT (*X5 AND *X6 OR *X1 AND NOT *X3)'
    $'--solve\t--\t*Alpha1 AND *Beta2 OR NOT *Gamma3 AND *Delta4 OR *Epsilon5'
    $'--solve=karnaugh,dnf\t--vector=0111010001000100011101000100010000110000000000001111111111111111'
    $'--solve=karnaugh\t--vector=10-1000010100-00'
    $'--solve=sdnf,karnaugh\t--\t*x1 AND NOT *x2 OR *x3'
)
for i in "${!printed[@]}"; do
    IFS=$'\t' read -r -a args <<<"${printed[$i]}"
    name="printed$i"
    "$cli" --format=latex "${args[@]}" >"$work/$name.tex"
    compiles "$name" "${printed[$i]}"
    overruns "$name" "${printed[$i]}"
    text=$(pdftotext "$work/$name.pdf" - 2>/dev/null | tr -s ' \n' ' ') || text=
    while read -r heading; do
        if [[ $text != *"$heading"* ]]; then
            echo "the PDF of ${printed[$i]} does not read back «$heading»"
            failures=$((failures + 1))
        fi
    done < <(sed -n 's/^\\subsection\*{\(.*\)}$/\1/p' "$work/$name.tex" | sed 's/---/—/g')
    "$cli" --format=html "${args[@]}" >"$work/$name.html"
    validates "$name" "${printed[$i]}"
done
# x1 is printed as a book prints it, x with the index 1; other names stay.
if ! grep -qF '\textit{x}_{1}' "$work/printed6.tex" || ! grep -qF '\textit{ALPHA}_{1}' "$work/printed3.tex"; then
    echo "the names of letters and digits are not set with an index"
    failures=$((failures + 1))
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures document(s) failed"
    exit 1
fi
echo "solution documents: ${#cases[@]} functions compile and validate"
