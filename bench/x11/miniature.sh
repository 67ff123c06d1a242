#!/usr/bin/env bash
# The miniature's steady cost: the saver in hosts smaller than its design
# size (791 x 573, just below it, and 200 x 150, a preview), for each
# program given, side by side on one private Xvfb of 1280 x 800. Each run
# goes alone for the same time, after a few seconds to settle; an xclock
# window is the host. Prints the share of one core the saver and the X
# server took.
#
#   bench/x11/miniature.sh [seconds] program...
#   bench/x11/miniature.sh 30 path/to/earlier/horalune build/native/app/horalune
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-30}
shift || true
[ $# -gt 0 ] || set -- build/native/app/horalune
for program in "$@"; do
  [ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
done

source bench/support/measure.sh
source bench/support/xclock_host.sh

start_xvfb 96 1280x800

# Runs the program in the host for the measured time after settling;
# prints the percentages of one core the program and the server took.
measure() {
  "$1" --window-id "$host_id" &
  client_pid=$!
  sleep 5
  local client_before server_before
  client_before=$(cpu_seconds "$client_pid")
  server_before=$(cpu_seconds "$xvfb_pid")
  sleep "$seconds"
  local client server
  client=$(delta "$client_before" "$(cpu_seconds "$client_pid")")
  server=$(delta "$server_before" "$(cpu_seconds "$xvfb_pid")")
  kill "$client_pid"
  wait "$client_pid" 2>/dev/null || true
  client_pid=
  awk -v c="$client" -v s="$server" -v t="$seconds" 'BEGIN { printf "client %5.2f %% of a core, X server %5.2f %%", 100 * c / t, 100 * s / t }'
}

echo "The miniature on a 1280 x 800 Xvfb, ${seconds} s each after 5 s to settle:"
for host in 791x573 200x150; do
  start_host "$host+0+0"
  for program in "$@"; do
    printf '  %-8s %-60s %s\n' "$host" "$program" "$(measure "$program")"
  done
  stop_host
done
