#!/usr/bin/env bash
# Runs every fuzz target side by side for a duration, each seeded from fuzz/corpus/<target>:
#   scripts/fuzz.sh DURATION [FOLDER]
# DURATION is seconds, or a number with s, m or h (90, 10m, 1h); FOLDER holds the fuzz_* programs
# (default build-fuzz/fuzz). Exits non-zero if any target finds a fault; the input that caused it
# goes into that target's corpus, where it stays once the fault is mended.
set -euo pipefail
usage() { echo "usage: scripts/fuzz.sh DURATION [FOLDER]   (DURATION: 60, 90s, 10m, 1h)" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 2 ] || usage
[[ $1 =~ ^([0-9]+)([smh]?)$ ]] || usage
case ${BASH_REMATCH[2]} in
    h) seconds=$((10#${BASH_REMATCH[1]} * 3600)) ;;
    m) seconds=$((10#${BASH_REMATCH[1]} * 60)) ;;
    *) seconds=$((10#${BASH_REMATCH[1]})) ;;
esac
[ "$seconds" -gt 0 ] || usage
top=$(cd "$(dirname "$0")/.." && pwd)
targets_dir=${2:-$top/build-fuzz/fuzz}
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
echo "${#pids[@]} fuzz targets, $seconds s each, side by side"

failed=0
for i in "${!pids[@]}"; do
    name=${names[$i]}
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name/log" | grep -o '[0-9]*$' || true)
        echo "$name: no fault in ${runs:-?} runs"
    else
        echo "$name: FAULT FOUND" >&2
        tail -n 60 "$work/$name/log" >&2
        corpus="$top/fuzz/corpus/${name#fuzz_}"
        mkdir -p "$corpus"
        for input in "$work/$name/artifacts"/*; do
            [ -f "$input" ] || continue
            cp "$input" "$corpus/"
            echo "$name: the input is $corpus/$(basename "$input")" >&2
        done
        failed=1
    fi
done
exit $failed
