#!/usr/bin/env bash
# The peak memory of tavrel-cli writing a CSV table with --steps of 22
# variables (4,194,304 rows, about 100 operators), against the plain table
# of the same expression; the goal is at most 64 MiB.
#   bench/steps_memory.sh [path/to/tavrel-cli]
set -euo pipefail
cli="${1:-$(dirname "$0")/../build/cli/tavrel-cli}"

expr="*V1"
for i in $(seq 2 22); do expr+=" <-> *V$i"; done
for i in $(seq 1 19); do expr+=" OR (*V$i AND NOT *V$((i + 3)) -> *V$((i + 1)))"; done

peak() { /usr/bin/time -f %M "$cli" "$@" "$expr" 2>&1 >/dev/null | tail -1; }
steps=$(peak --steps --format=csv)
plain=$(peak --format=csv)
echo "columns: $("$cli" --steps --format=csv "$expr" | head -1 | tr ',' '\n' | wc -l)"
echo "peak memory with --steps: $((steps / 1024)) MiB ($steps KiB); plain: $((plain / 1024)) MiB ($plain KiB)"
[ "$steps" -le $((64 * 1024)) ] || { echo "over 64 MiB" >&2; exit 1; }
