#!/usr/bin/env bash
# Every C++ file of the project as the project's .clang-format lays it out,
# judged by Debian 12's clang-format (14); another version may lay out a few
# lines differently. Exit 77 when clang-format is missing.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 77; }
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "format: every C++ file is laid out as .clang-format says"
