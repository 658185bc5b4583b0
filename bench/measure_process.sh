#!/usr/bin/env bash
# Measures the whole program under X: CPU use over a stretch of time at the title
# screen (or in a match, with "match"), and peak resident memory.
# Usage: bench/measure_process.sh [title|match] [seconds]   (after a build in build/)
# Runs on a private Xvfb screen with openbox when no display is set.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
    exec scripts/with-display.sh "$0" "$@"
fi
what=${1:-title}
seconds=${2:-20}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

build/app/zabblo &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true' EXIT
window=""
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n1) && [ -n "$window" ] && break
    sleep 0.05
done
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 2
if [ "$what" = match ]; then
    xdotool key 1
    sleep 6
fi

ticks() { awk '{print $14 + $15}' /proc/$pid/stat; }
hz=$(getconf CLK_TCK)
start_ticks=$(ticks)
start_time=$(date +%s.%N)
sleep "$seconds"
end_ticks=$(ticks)
end_time=$(date +%s.%N)
awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v s="$start_time" -v e="$end_time" -v what="$what" \
    'BEGIN { printf "cpu (%s): %.2f %% of one core over %.1f s\n", what, 100 * t / hz / (e - s), e - s }'
grep -E 'VmHWM' /proc/$pid/status | awk '{ printf "peak resident memory: %.1f MiB\n", $2 / 1024 }'
