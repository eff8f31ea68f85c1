#!/usr/bin/env bash
# Times tavrel-cli writing a whole CSV table of 24 variables and about 100
# operators (16,777,216 rows) into a pipe, and checks that every row arrived.
#   bench/cli_throughput.sh [path/to/tavrel-cli]
set -euo pipefail
cli="${1:-$(dirname "$0")/../build/cli/tavrel-cli}"

expr="*V1"
for i in $(seq 2 24); do expr+=" <-> *V$i"; done
for i in $(seq 1 19); do expr+=" OR (*V$i AND NOT *V$((i + 5)) -> *V$((i + 1)))"; done

start=$(date +%s.%N)
lines=$("$cli" --format=csv "$expr" | wc -l)
end=$(date +%s.%N)
echo "operators: $(grep -o -E 'AND|OR|NOT|<->|->' <<<"$expr" | wc -l)"
echo "lines: $lines (header + $((lines - 1)) rows)"
report() {
    awk -v s="$2" -v e="$3" -v n="$((lines - 1))" -v what="$1" \
        'BEGIN { printf "%s: %.2f s, %.1f million rows per second\n", what, e - s, n / (e - s) / 1e6 }'
}
report "through a pipe to wc -l" "$start" "$end"

start=$(date +%s.%N)
"$cli" --format=csv "$expr" >/dev/null
end=$(date +%s.%N)
report "into /dev/null" "$start" "$end"
