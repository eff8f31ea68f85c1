#!/usr/bin/env bash
# Holds the source tree to its layers: each library includes only itself and
# the ones below it, the lower ones never Qt, and nothing outside cli/ but
# the tool's own tests and fuzz target includes a header of the tool. Prints
# every wrong-way include and fails if there is one.
# The web page's binding sits beside ui/, as Qt-free as the libraries it
# drives.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

failures=0
# folder, then the project folders its files may include
rules=(
    "engine:engine"
    "analysis:engine analysis"
    "writers:engine analysis writers"
    "form:engine form"
    "cli:engine analysis writers cli"
    "ui:engine analysis writers form ui"
    "web:engine analysis writers form web"
    "tests:engine analysis writers form ui tests"
    # The tool's own tests read its table of rules for combining options,
    # so that no rule goes untried; they still run the tool as a script does.
    "tests/cli:engine analysis writers cli tests"
    "bench:engine analysis writers form ui bench"
    # The second fuzz target runs the whole tool in-process.
    "fuzz:engine analysis writers form cli fuzz"
)
qt_free="engine analysis writers form cli web"

for rule in "${rules[@]}"; do
    folder=${rule%%:*}
    [ -d "$folder" ] || continue
    # A folder with a rule of its own is held to that rule alone.
    nested=()
    for other in "${rules[@]}"; do
        other=${other%%:*}
        [[ $other == "$folder"/* ]] && nested+=(--exclude-dir="${other#"$folder"/}")
    done
    # Only the project's own folders are layers; other quoted paths are
    # headers beside the file or generated ones.
    while IFS= read -r hit; do
        echo "$hit: $folder/ may include only ${rule#*:}"
        failures=$((failures + 1))
    done < <(grep -rnE --include='*.h' --include='*.cpp' --include='*.in' "${nested[@]}" \
                 '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$folder" |
             awk -v allowed=" ${rule#*:} " -v layers=" $(ls -d */ | tr -d / | tr '\n' ' ') " '{
                 match($0, /include[[:space:]]*"[^\/"]+\//)
                 target = substr($0, RSTART, RLENGTH)
                 sub(/^include[[:space:]]*"/, "", target); sub(/\/$/, "", target)
                 if (index(layers, " " target " ") && !index(allowed, " " target " ")) print
             }')
done

for folder in $qt_free; do
    while IFS= read -r hit; do
        echo "$hit: $folder/ stays free of Qt"
        failures=$((failures + 1))
    done < <(grep -rnE --include='*.h' --include='*.cpp' '#[[:space:]]*include[[:space:]]*<Q' "$folder" || true)
done

if [ "$failures" -gt 0 ]; then
    echo "$failures wrong-way include(s)"
    exit 1
fi
echo "layers: every include goes down"
