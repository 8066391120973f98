#!/usr/bin/env bash
# What the monitor costs on a desk, next to the system monitors people keep there: quorvel (fed by
# quorvel-feed at one datagram a second), xosview and gkrellm run side by side on one X server of
# their own (Xvfb) for a while; then the processor time each used in that while and the resident
# memory each holds at its end are printed, with quorvel's ratios to the other two.
#
#   bench/desk_cost.sh [--all-windows] [--seconds N]
#
#   --all-windows   open ten meters, ten plots and the statistics window first (as a user would,
#                   clicking through the panel's buttons); without it the panel runs alone
#   --seconds N     how long the measured while lasts (default 30)
#
# Needs the Debian packages xosview, gkrellm and xvfb besides what the build needs; builds what
# it runs with the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=30
all_windows=0
while [ $# -gt 0 ]; do
    case $1 in
        --all-windows) all_windows=1 ;;
        --seconds) seconds=${2:?--seconds needs a number}; shift ;;
        --help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "desk_cost.sh: unknown option $1 (--help tells the options)" >&2; exit 2 ;;
    esac
    shift
done
case $seconds in '' | *[!0-9]* | 0) echo "desk_cost.sh: --seconds takes a whole number above 0" >&2; exit 2 ;; esac

missing=()
for program in Xvfb:xvfb xosview:xosview gkrellm:gkrellm; do
    command -v "${program%%:*}" >/dev/null || missing+=("${program#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "desk_cost.sh needs the Debian packages: ${missing[*]} (apt-get install ${missing[*]})" >&2
    exit 1
fi

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target quorvel quorvel-feed bench_open_every_window >/dev/null
bin=$PWD/build/bin

scratch=$(mktemp -d)
pids=()
stop() {
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap stop EXIT
trap 'exit 130' INT TERM

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 15 -u "$displayfd" number || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number
# The desk programs keep their settings in a home of the run's own.
export HOME=$scratch

port=$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
(cd "$scratch" && QUORVEL_PROFILE=$scratch/win.ini QUORVEL_SOUND_DEVICE=null \
    exec "$bin/quorvel" "$port") 2>"$scratch/quorvel-errors.txt" &
quorvel=$!
pids+=("$quorvel")
"$bin/quorvel-feed" --port "$port" >/dev/null 2>"$scratch/feed-errors.txt" &
pids+=($!)
xosview >/dev/null 2>&1 &
xosview=$!
pids+=("$xosview")
gkrellm >/dev/null 2>&1 &
gkrellm=$!
pids+=("$gkrellm")

if [ "$all_windows" -eq 1 ]; then
    "$bin/../bench/bench_open_every_window" || { cat "$scratch/quorvel-errors.txt" >&2; exit 1; }
fi
# Start-up and opening the windows are not what a desk pays all day.
sleep 2

# Nanoseconds on the processor of all the process's threads (schedstat is exact where the tick
# counts of stat are 10 ms coarse), or nothing when the process is gone.
cpu_ns() {
    local total=0 task run
    for task in /proc/"$1"/task/*/schedstat; do
        read -r run _ < "$task" || return 1
        total=$((total + run))
    done
    [ -d /proc/"$1" ] && echo "$total"
}
rss_kb() {
    awk '/^VmRSS:/ { print $2 }' /proc/"$1"/status
}

names=(quorvel xosview gkrellm)
watched=("$quorvel" "$xosview" "$gkrellm")
declare -A start
for i in "${!names[@]}"; do
    start[${names[$i]}]=$(cpu_ns "${watched[$i]}") || { echo "${names[$i]} did not keep running" >&2; exit 1; }
done
sleep "$seconds"
declare -A cpu rss
for i in "${!names[@]}"; do
    now=$(cpu_ns "${watched[$i]}") || { echo "${names[$i]} did not keep running" >&2; exit 1; }
    cpu[${names[$i]}]=$((now - start[${names[$i]}]))
    rss[${names[$i]}]=$(rss_kb "${watched[$i]}")
done

mode=$([ "$all_windows" -eq 1 ] && echo "ten meters, ten plots and the statistics open" || echo "the panel alone")
echo "Desk cost over $seconds s on Xvfb, quorvel with $mode, one datagram a second:"
printf '  %-8s %10s %10s\n' program "CPU s" "RSS MB"
for name in "${names[@]}"; do
    awk -v n="$name" -v c="${cpu[$name]}" -v r="${rss[$name]}" \
        'BEGIN { printf "  %-8s %10.3f %10.1f\n", n, c / 1e9, r / 1024 }'
done
for other in xosview gkrellm; do
    awk -v o="$other" -v qc="${cpu[quorvel]}" -v oc="${cpu[$other]}" -v qr="${rss[quorvel]}" \
        -v or="${rss[$other]}" \
        'BEGIN { printf "  quorvel / %-8s CPU %.3f  RSS %.2f\n", o, (oc > 0 ? qc / oc : 0), qr / or }'
done
