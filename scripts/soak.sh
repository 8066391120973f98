#!/usr/bin/env bash
# A day of station time with every window open: the real monitor with ten meters, ten plots and
# the statistics window, fed by quorvel-feed at a hundred times the speed for 864 s (a simulated
# day; SECONDS as the first argument for another length). Prints what the monitor held at the
# start, after the first simulated hour and at the end, and fails when a count grew or resident
# memory grew by more than 1 MB after that hour. Needs a build (scripts/test.sh or the default
# preset) and Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-864}
test_program=build/tests/e2e/e2e_monitor_test
if [ ! -x "$test_program" ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default -j "$(nproc)" --target e2e_monitor_test
fi
QUORVEL_SOAK_SECONDS=$seconds "$test_program" \
    --gtest_filter='X11MonitorAllWindowsTest.HoursOfStationTime*'
