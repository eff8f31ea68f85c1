#!/usr/bin/env bash
# Builds with clang under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer and runs every test, then builds the fuzz targets and runs
# them for a bounded time, shared between them. Each has its own build
# directory (build-asan, build-fuzz).
# A failing test does not stop the fuzzing; the exit status reports both.
#
#   scripts/sanitize.sh                  the whole run, fuzzing for 60 s
#   FUZZ_SECONDS=3600 scripts/sanitize.sh --fuzz-only     a long fuzzing run
#
# Extra arguments reach the asan configure step, e.g. -DTAVREL_BUILD_UI=OFF.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
JOBS="${JOBS:-2}"
FUZZ_SECONDS="${FUZZ_SECONDS:-60}"

fuzz_only=0
failed=0
if [ "${1:-}" = "--fuzz-only" ]; then
    fuzz_only=1
    shift
fi

# A run must fail on the first report, not print it and carry on.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$(mktemp -d)"
    chmod 700 "$XDG_RUNTIME_DIR"
fi

if [ "$fuzz_only" -eq 0 ]; then
    echo "== Sanitized build and tests (build-asan)"
    cmake --preset asan -DBUILD_TESTING=ON -DTAVREL_WERROR=ON "$@"
    cmake --build --preset asan -j"$JOBS"
    # Sanitized processes need far more memory than plain ones; two at a time.
    ctest --preset asan -j"$JOBS" --label-exclude fuzz || failed=1
fi

echo "== Fuzzing for ${FUZZ_SECONDS} s (build-fuzz)"
cmake --preset fuzz -DBUILD_TESTING=ON -DTAVREL_WERROR=ON -DTAVREL_FUZZ_SECONDS="$FUZZ_SECONDS"
cmake --build --preset fuzz -j"$JOBS"
ctest --preset fuzz --timeout $((FUZZ_SECONDS + 300)) || failed=1
exit "$failed"
