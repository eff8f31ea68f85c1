#!/usr/bin/env bash
# Runs tavrel-cli on the hostile inputs that once aborted it, took gigabytes
# or took minutes, and prints each one's exit status, seconds and peak
# resident memory, under a cap on the address space (256 MiB unless given).
#   bench/hostile_bounds.sh [path/to/tavrel-cli] [cap in KiB]
set -uo pipefail
cli="${1:-$(dirname "$0")/../build/cli/tavrel-cli}"
cap="${2:-262144}"
export T="$cli"

long=""
for i in $(seq 1 16); do long+="${long:+ OR }*$(printf 'N%.0s' $(seq 250))$i"; done
thirty=""
for i in $(seq 1 30); do thirty+="${thirty:+ OR }*X$i"; done
export LONG="$long" THIRTY="$thirty"

cases=(
    '"$T" < /'
    '"$T" --vector=- < /'
    '"$T" --summary <&-'
    '"$T" --system < /'
    '"$T" --solve "$LONG"'
    '"$T" --solve=sdnf "$LONG"'
    '"$T" --summary --full --format=json "$LONG"'
    '"$T" --minterms=1073741823 | head -2'
    '"$T" --solve --minterms=1073741823'
    '"$T" --maxterms=0 --dont-care=33554431 | cat >/dev/null'
    '"$T" --maxterms=0,33554431 | cat >/dev/null'
    '"$T" --solve "$THIRTY"'
    '"$T" < /dev/zero'
    '"$T" --minterms=,1'
    "\"\$T\" --vars=,*A '*A'"
    '"$T" --help > /dev/full'
)
printf '%-50s %6s %8s %10s\n' "case" "status" "seconds" "peak RSS"
times=$(mktemp)
for c in "${cases[@]}"; do
    # Timed is tavrel-cli alone, not head or cat; time writes its line last
    # on standard error, after the tool's message.
    wrapped=${c/\"\$T\"/\/usr\/bin\/time -f \"%e %M\" \"\$T\"}
    bash -c "ulimit -v $cap; set -o pipefail; $wrapped" >/dev/null 2>"$times"
    status=$?
    read -r seconds rss < <(tail -1 "$times")
    printf '%-50s %6s %8s %7s MiB\n' "${c:0:50}" "$status" "$seconds" "$((${rss:-0} / 1024))"
done
rm -f "$times"
