#!/usr/bin/env bash
# Runs every fuzz target in the given folder side by side for QUORVEL_FUZZ_SECONDS (default 60),
# each seeded from fuzz/corpus/<target>. Exits non-zero if any target finds a fault.
set -euo pipefail
targets_dir=$1
seconds=${QUORVEL_FUZZ_SECONDS:-60}
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pids=()
names=()
for target in "$targets_dir"/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    mkdir -p "$work/$name/corpus" "$work/$name/artifacts"
    seeds="$top/fuzz/corpus/${name#fuzz_}"
    [ -d "$seeds" ] || seeds=""
    "$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$work/$name/artifacts/" "$work/$name/corpus" $seeds \
        >"$work/$name/log" 2>&1 &
    pids+=($!)
    names+=("$name")
done
[ ${#pids[@]} -gt 0 ] || { echo "no fuzz targets in $targets_dir" >&2; exit 1; }

failed=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/${names[$i]}/log" | grep -o '[0-9]*$' || true)
        echo "${names[$i]}: no fault in ${runs:-?} runs"
    else
        echo "${names[$i]}: FAULT FOUND" >&2
        tail -n 60 "$work/${names[$i]}/log" >&2
        mkdir -p "$top/build-fuzz/artifacts"
        cp -r "$work/${names[$i]}/artifacts/." "$top/build-fuzz/artifacts/" 2>/dev/null || true
        failed=1
    fi
done
exit $failed
