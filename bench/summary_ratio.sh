#!/usr/bin/env bash
# Holds the whole properties report of the command-line tool against the
# plain one-core evaluation of the same expression: 28 variables, 110
# operators. The two are timed in turns, so that load from elsewhere on the
# machine falls on both, and the medians and their ratio are printed. The
# report should take at most twice the evaluation.
#
#   bench/summary_ratio.sh [BUILD_DIR] [RUNS]      defaults: build, 5
#
# Needs the targets tavrel-cli and tavrel_baseline built in BUILD_DIR. The
# tool is timed as a whole process, writing its JSON to /dev/null; the
# baseline times its evaluation alone, into a column already in memory.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
RUNS="${2:-5}"
VARS=28
OPS=110
SEED=7

CLI="$BUILD/cli/tavrel-cli"
BASELINE="$BUILD/bench/tavrel_baseline"
for tool in "$CLI" "$BASELINE"; do
    if [ ! -x "$tool" ]; then
        echo "summary_ratio.sh: no $tool; build tavrel-cli and tavrel_baseline in $BUILD" >&2
        exit 2
    fi
done

expr="$("$BASELINE" --print "$VARS" "$OPS" "$SEED")"
cli_ms=()
baseline_ms=()
for ((run = 0; run < RUNS; run++)); do
    start=$(date +%s%N)
    "$CLI" --summary --format=json -- "$expr" > /dev/null
    end=$(date +%s%N)
    cli_ms+=("$(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e6 }')")
    baseline_ms+=("$("$BASELINE" "$VARS" "$OPS" "$SEED" 1)")
done

median() {
    printf '%s\n' "$@" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
cli=$(median "${cli_ms[@]}")
baseline=$(median "${baseline_ms[@]}")
echo "expression: $VARS variables, $OPS operators, seed $SEED, $RUNS runs each"
echo "tavrel-cli --summary --format=json: ${cli_ms[*]} ms; median $cli ms"
echo "one-core baseline evaluation:       ${baseline_ms[*]} ms; median $baseline ms"
awk -v c="$cli" -v b="$baseline" 'BEGIN {
    r = c / b
    printf "ratio: %.2f (target: at most 2) %s\n", r, (r <= 2 ? "met" : "NOT met")
}'
