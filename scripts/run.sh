#!/usr/bin/env bash
# Installs what is missing and builds. The monitor program and the simulated control system are not
# part of the project yet: so far it holds the status core (datagram parser, station clock and
# history, message log) and the sound service, which the tests exercise.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
cat <<'MSG'

Built the status core and the platform services in build/.
There is no monitor to start yet: the windows, the status panel and the simulated control
system come with the next steps of the project. Run scripts/test.sh to exercise what exists.
MSG
