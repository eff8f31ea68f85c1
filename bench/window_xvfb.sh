#!/usr/bin/env bash
# The real window under a virtual X screen: how long a table of 2^VARS rows
# takes to settle after Ctrl+Return (the same path as "="), and how much the
# process grows. Settled means the process used no processor time for
# 200 ms; the figure is the first poll (every 5 ms) after it last did, so
# it errs long by up to a poll and a clock tick (10 ms).
#
#   bench/window_xvfb.sh [build dir] [variables...]     (default: build 26 30)
#
# Needs xvfb (xvfb-run) and xdotool.
set -euo pipefail

build=$(realpath "${1:-build}")
shift || true
vars=("${@:-26 30}")
read -r -a vars <<<"${vars[*]}"

if [[ "${TAVREL_ON_XVFB:-}" != 1 ]]; then
    exec env TAVREL_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "${vars[@]}"
fi

rss_kib() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

for n in "${vars[@]}"; do
    "$build/ui/tavrel" &
    pid=$!
    wid=$(xdotool search --sync --onlyvisible --name '^Tavrel v2\.0$' | head -n 1)
    xdotool windowfocus --sync "$wid"
    expression="*V1"
    for ((v = 2; v <= n; ++v)); do expression+=" <-> *V$v"; done
    xdotool type --delay 1 "$expression"
    sleep 1
    before=$(rss_kib "$pid")
    ticks=$(cpu_ticks "$pid")
    start=$(date +%s%N)
    xdotool key ctrl+Return
    last=$start
    while :; do
        sleep 0.005
        now=$(date +%s%N)
        t=$(cpu_ticks "$pid")
        if [[ "$t" != "$ticks" ]]; then
            ticks=$t
            last=$now
        elif ((now - last > 200000000)); then
            break
        fi
    done
    after=$(rss_kib "$pid")
    awk -v n="$n" -v ms=$(((last - start) / 1000000)) -v a="$before" -v b="$after" 'BEGIN {
        printf "2^%d rows: settled %d ms after Ctrl+Return; RSS %.1f -> %.1f MiB (+%.1f MiB)\n",
            n, ms, a / 1024, b / 1024, (b - a) / 1024 }'
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
echo "goals: 2^26 settles within 500 ms and grows at most 72 MiB; 2^30 grows at most 192 MiB"
