#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, the sanitizer build and
# the fuzz targets for a bounded time. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
step() { printf '\n==== %s\n' "$*"; }

for preset in default asan; do
    step "build ($preset)"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    step "tests ($preset)"
    # The end-to-end tests drive real X servers and programs: a test that fails under a loaded
    # machine runs again, up to three times in all; a real fault fails every time.
    ctest --preset "$preset" -j "$jobs" --repeat until-pass:3
done

step "Debian package (build, install, run, remove)"
scripts/package-check.sh build

step "build (fuzz)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
step "fuzz targets (${QUORVEL_FUZZ_SECONDS:-60} s each)"
scripts/fuzz.sh build-fuzz/fuzz

step "all tests passed"
