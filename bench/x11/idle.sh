#!/usr/bin/env bash
# Idle cost of the saver beside xclock, in one run on one private Xvfb of
# 1920 x 1080: each client runs alone for the same time at the same size.
# Prints the CPU seconds each client used, the CPU seconds the X server
# used meanwhile, and the saver's peak resident memory.
#
#   bench/x11/idle.sh [path/to/horalune] [seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/native/platform/x11/horalune}
seconds=${2:-30}
[ -x "$program" ] || { echo "no program at $program (build the native preset first)" >&2; exit 1; }
command -v xclock >/dev/null || { echo "xclock is missing (x11-apps)" >&2; exit 1; }

ticks=$(getconf CLK_TCK)
# CPU seconds (user + system) a process has used so far.
cpu_seconds() { awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%.2f", ($12 + $13) / t }' "/proc/$1/stat"; }
delta() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }

workdir=$(mktemp -d)
xvfb_pid=
client_pid=
cleanup() {
  if [ -n "$client_pid" ]; then kill "$client_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$workdir"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -nolisten tcp 3>"$workdir/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$workdir/display" ] && break
  sleep 0.1
done
[ -s "$workdir/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$workdir/display")"

# Runs one client for the measured time; sets client_cpu and server_cpu.
measure() {
  local server_before
  server_before=$(cpu_seconds "$xvfb_pid")
  "$@" &
  client_pid=$!
  sleep "$seconds"
  client_cpu=$(cpu_seconds "$client_pid")
  server_cpu=$(delta "$server_before" "$(cpu_seconds "$xvfb_pid")")
}

measure "$program" /s
saver_cpu=$client_cpu
saver_server=$server_cpu
saver_peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$client_pid/status")
xdotool key space
wait "$client_pid" || true
client_pid=

measure xclock -analog -update 1 -geometry 1920x1080+0+0 2>/dev/null
xclock_cpu=$client_cpu
xclock_server=$server_cpu
kill "$client_pid"
wait "$client_pid" 2>/dev/null || true
client_pid=

echo "Idle for ${seconds} s on a 1920 x 1080 Xvfb:"
printf '  %-38s client %6s s CPU, X server %6s s CPU\n' "horalune /s" "$saver_cpu" "$saver_server"
printf '  %-38s client %6s s CPU, X server %6s s CPU\n' "xclock -analog -update 1 (1920x1080)" "$xclock_cpu" "$xclock_server"
printf '  horalune peak resident memory: %d KiB\n' "$saver_peak_kb"
