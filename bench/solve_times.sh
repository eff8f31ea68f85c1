#!/usr/bin/env bash
# Times the whole solution document of the command-line tool, every
# section, as a process writing to /dev/null:
#  - 8 variables: the worst of RANDOM random functions and the parity
#    function, each held to 1 s;
#  - 6 variables: --solve against --summary of the same functions, timed in
#    turns so that load from elsewhere falls on both; the worst ratio is
#    held to 10.
#
#   bench/solve_times.sh [BUILD_DIR] [RANDOM]      defaults: build, 200
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
RANDOM_FUNCTIONS="${2:-200}"
CLI="$BUILD/cli/tavrel-cli"
if [ ! -x "$CLI" ]; then
    echo "solve_times.sh: no $CLI; build tavrel-cli in $BUILD" >&2
    exit 2
fi

# Milliseconds one run of the tool takes.
run_ms() {
    local start end
    start=$(date +%s%N)
    "$CLI" "$@" > /dev/null
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.1f", ns / 1e6 }'
}

# A reproducible random vector of 2^n digits, drawn from $3 (default 01).
vector() {
    python3 -c "import random; random.seed($2); print(''.join(random.choice('${3:-01}') for _ in range(1 << $1)))"
}
parity() {
    python3 -c "print(''.join(str(bin(r).count('1') & 1) for r in range(1 << $1)))"
}

worst=0 worst_at=""
for ((i = 0; i < RANDOM_FUNCTIONS; i++)); do
    ms=$(run_ms --solve --vector="$(vector 8 "$i")")
    if awk -v a="$ms" -v b="$worst" 'BEGIN { exit !(a > b) }'; then worst=$ms worst_at="seed $i"; fi
done
free_worst=0
for ((i = 0; i < RANDOM_FUNCTIONS; i++)); do
    ms=$(run_ms --solve --vector="$(vector 8 "$i" 01-)")
    if awk -v a="$ms" -v b="$free_worst" 'BEGIN { exit !(a > b) }'; then free_worst=$ms; fi
done
parity_ms=$(run_ms --solve --vector="$(parity 8)")
echo "--solve, 8 variables: worst of $RANDOM_FUNCTIONS random ${worst} ms ($worst_at), with free rows ${free_worst} ms, parity ${parity_ms} ms (goal <= 1000 ms each)"

worst_ratio=0
for ((i = 0; i < 20; i++)); do
    v=$(vector 6 "$i")
    solve=$(run_ms --solve --vector="$v")
    summary=$(run_ms --summary --vector="$v")
    ratio=$(awk -v a="$solve" -v b="$summary" 'BEGIN { printf "%.2f", a / b }')
    if awk -v a="$ratio" -v b="$worst_ratio" 'BEGIN { exit !(a > b) }'; then worst_ratio=$ratio; fi
done
echo "--solve against --summary, 6 variables: worst ratio of 20 functions ${worst_ratio} (goal <= 10)"
