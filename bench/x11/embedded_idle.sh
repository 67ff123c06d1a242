#!/usr/bin/env bash
# Idle cost of the saver embedded in a host window, in one run on one
# private Xvfb of 1920 x 1080: the saver alone (/s), in a host of 1024 x 768
# (its own layout at the host's size) and in a host of 320 x 200 (the
# miniature: the whole screen composed and scaled down once a second). Each
# runs alone for the same time; an xclock window is the host. Prints the CPU
# seconds each run used and the CPU seconds the X server used meanwhile.
#
#   bench/x11/embedded_idle.sh [path/to/horalune] [seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/native/app/horalune}
seconds=${2:-30}
[ -x "$program" ] || { echo "no program at $program (build the native preset first)" >&2; exit 1; }

source bench/support/measure.sh
source bench/support/xclock_host.sh

start_xvfb 96

# Runs one client for the measured time, then ends it with SIGTERM; sets
# client_cpu and server_cpu.
measure() {
  local server_before
  server_before=$(cpu_seconds "$xvfb_pid")
  "$@" &
  client_pid=$!
  sleep "$seconds"
  client_cpu=$(cpu_seconds "$client_pid")
  server_cpu=$(delta "$server_before" "$(cpu_seconds "$xvfb_pid")")
  kill "$client_pid"
  wait "$client_pid" 2>/dev/null || true
  client_pid=
}

measure "$program" /s
alone_cpu=$client_cpu alone_server=$server_cpu

start_host 1024x768+0+0
measure "$program" --window-id "$host_id"
large_cpu=$client_cpu large_server=$server_cpu
stop_host

start_host 320x200+0+0
measure "$program" --window-id "$host_id"
small_cpu=$client_cpu small_server=$server_cpu
stop_host

echo "Idle for ${seconds} s on a 1920 x 1080 Xvfb:"
printf '  %-40s client %6s s CPU, X server %6s s CPU\n' "horalune /s (1920x1080)" "$alone_cpu" "$alone_server"
printf '  %-40s client %6s s CPU, X server %6s s CPU\n' "horalune in a 1024x768 host" "$large_cpu" "$large_server"
printf '  %-40s client %6s s CPU, X server %6s s CPU\n' "horalune in a 320x200 host (miniature)" "$small_cpu" "$small_server"
