#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, the sanitizer build and
# the fuzz targets for a bounded time. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
step() { printf '\n==== %s\n' "$*"; }

step "include layers"
scripts/check-includes.sh

for preset in default asan; do
    step "build ($preset)"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    step "tests ($preset)"
    ctest --preset "$preset" -j "$jobs"
done

step "Debian package (build, install, run, remove)"
scripts/package-check.sh build

step "build (fuzz)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzzers
step "fuzz targets"
scripts/fuzz.sh "${QUORVEL_FUZZ_SECONDS:-60}" build-fuzz/fuzz

step "all tests passed"
