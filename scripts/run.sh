#!/usr/bin/env bash
# Installs what is missing, builds, and runs the monitor fed by the simulated control system
# (quorvel-feed) on loopback; both end together. On a desktop the monitor runs until its Exit
# button is confirmed (or Ctrl+C here). Without a display it runs on an X server of its own (Xvfb),
# saves a screenshot of the live panel after a few seconds, says where, and ends.
#
#   QUORVEL_PORT      the UDP port (default 43981)
#   QUORVEL_SECONDS   how long the panel runs before the screenshot without a display (default 6)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target quorvel quorvel-feed quorvel-screenshot

bin=$PWD/build/bin
port=${QUORVEL_PORT:-43981}
seconds=${QUORVEL_SECONDS:-6}
# The monitor writes its message log, Quorvel.Txt, into its working directory.
run=$PWD/build/run
mkdir -p "$run"

xvfb=
feed=
monitor=
# Asks a process to end and gives it five seconds. The monitor ends at its next tick on SIGTERM
# (one still running after that is stuck on a box), and Xvfb can miss a SIGTERM that comes just
# before it goes back to waiting for clients.
end_process() {
    [ -n "$1" ] && kill -TERM "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
    kill -KILL "$1" 2>/dev/null || true
}
stop() {
    end_process "$monitor"
    end_process "$feed"
    end_process "$xvfb"
    wait 2>/dev/null || true
}
trap stop EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
    exec {displayfd}<> <(:)
    Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    read -r -t 15 -u "$displayfd" number || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=:$number
    echo "No display: the monitor runs on its own X server, $DISPLAY (Xvfb)."
fi

(cd "$run" && exec "$bin/quorvel" "$port") &
monitor=$!
# The feed's first datagram carries the status lines: the monitor is listening by then.
sleep 1
(cd "$run" && exec "$bin/quorvel-feed" --port "$port") &
feed=$!
echo "Started quorvel-feed (pid $feed) and quorvel (pid $monitor) on UDP port $port."
echo "The message log is $run/Quorvel.Txt."

if [ -n "$xvfb" ]; then
    sleep "$seconds"
    shot=$run/quorvel-panel.png
    if "$bin/quorvel-screenshot" "Quorvel via UDP/IP" "$shot" 10; then
        echo "Screenshot of the live status panel: $shot"
    else
        echo "The status panel did not show; see the messages above." >&2
        exit 1
    fi
else
    echo "Confirm the panel's Exit button, or press Ctrl+C here, to end both."
    wait "$monitor" || true
    monitor=
fi
