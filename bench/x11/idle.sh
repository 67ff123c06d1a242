#!/usr/bin/env bash
# The steady cost of the saver beside xclock, in one run on private Xvfb
# screens of 1920 x 1080: each client runs alone at the same size; after a
# warm-up, for the measured time, this prints the CPU seconds the client
# and the X server used, the client's peak resident memory (VmHWM) and the
# pixels per second the server reports drawn on its screen (XDamage, raw
# rectangles, every window). Then the saver's peak memory on a screen of
# 960 pixels per inch (Xft.dpi: 960 in the resource database) against 96.
#
#   bench/x11/idle.sh [path/to/horalune] [seconds] [warm-up seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/native/platform/x11/horalune}
seconds=${2:-40}
warmup=${3:-5}
counter=$(dirname "$program")/../../bench/x11/x11_damage_count
[ -x "$program" ] || { echo "no program at $program (build the native preset first)" >&2; exit 1; }
[ -x "$counter" ] || { echo "no damage counter at $counter (build x11_damage_count in the native preset)" >&2; exit 1; }
command -v xclock >/dev/null || { echo "xclock is missing (x11-apps)" >&2; exit 1; }

source bench/support/measure.sh
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

workdir=$(mktemp -d)
xvfb_pid=
client_pid=
stop_client() {
  if [ -n "$client_pid" ]; then kill "$client_pid" 2>/dev/null || true; wait "$client_pid" 2>/dev/null || true; fi
  client_pid=
}
stop_server() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  xvfb_pid=
}
cleanup() { stop_client; stop_server; rm -rf "$workdir"; }
trap cleanup EXIT

# Starts a fresh server of 1920 x 1080 at the given resolution; sets DISPLAY.
start_server() {
  stop_server
  start_xvfb "$1"
}

# Runs one client through the warm-up and the measured time; sets
# client_cpu, server_cpu, peak and damaged (pixels and rectangles a second).
measure() {
  "$@" &
  client_pid=$!
  sleep "$warmup"
  local client_before server_before
  client_before=$(cpu_seconds "$client_pid")
  server_before=$(cpu_seconds "$xvfb_pid")
  "$counter" "$seconds" >"$workdir/damage" &
  local counter_pid=$!
  sleep "$seconds"
  client_cpu=$(delta "$client_before" "$(cpu_seconds "$client_pid")")
  server_cpu=$(delta "$server_before" "$(cpu_seconds "$xvfb_pid")")
  peak=$(peak_kb "$client_pid")
  wait "$counter_pid"
  damaged=$(cat "$workdir/damage")
}

start_server 96
measure "$program" /s
saver=("$client_cpu" "$server_cpu" "$peak" $damaged)
stop_client

start_server 96
measure xclock -analog -update 1 -geometry 1920x1080+0+0
xclock=("$client_cpu" "$server_cpu" "$peak" $damaged)
stop_client

# The saver's peak memory at 96 and at 960 pixels per inch, a few seconds each.
peak_at() {
  start_server "$1"
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi: $1"
  "$program" /s &
  client_pid=$!
  sleep "$warmup"
  peak=$(peak_kb "$client_pid")
  stop_client
}
peak_at 96
peak96=$peak
peak_at 960
peak960=$peak

echo "Steady for ${seconds} s after ${warmup} s of warm-up on a 1920 x 1080 Xvfb:"
printf '  %-38s %10s %10s %10s %14s %12s\n' "" "client s" "X server s" "peak KiB" "pixels drawn/s" "rects/s"
printf '  %-38s %10s %10s %10s %14s %12s\n' "horalune /s" "${saver[@]}"
printf '  %-38s %10s %10s %10s %14s %12s\n' "xclock -analog -update 1 (1920x1080)" "${xclock[@]}"
echo "horalune /s peak resident memory with Xft.dpi 96: ${peak96} KiB, with Xft.dpi 960 on a 960 dpi screen: ${peak960} KiB"
