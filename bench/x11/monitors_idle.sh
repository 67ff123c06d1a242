#!/usr/bin/env bash
# The steady cost of the saver on three monitors beside one, in one run on a
# private Xorg with the dummy video driver (tests/support/xorg_dummy_monitors.conf):
# first with one 1920 x 1080 monitor, then with three (1920 x 1080,
# 1280 x 1024, 1024 x 768). After a warm-up, for the measured time, this
# prints the CPU seconds the saver and the X server used and the saver's
# peak resident memory (VmHWM).
#
#   bench/x11/monitors_idle.sh [path/to/horalune] [seconds] [warm-up seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/support/measure.sh
read_idle_arguments "$@"
command -v Xorg >/dev/null || { echo "Xorg is missing (xserver-xorg-core, run scripts/setup)" >&2; exit 1; }

workdir=$(mktemp -d)
chmod 755 "$workdir"
cp tests/support/xorg_dummy_monitors.conf "$workdir/xorg.conf"
xorg_pid=
client_pid=
cleanup() {
  if [ -n "$client_pid" ]; then kill "$client_pid" 2>/dev/null || true; wait "$client_pid" 2>/dev/null || true; fi
  if [ -n "$xorg_pid" ]; then kill "$xorg_pid" 2>/dev/null || true; wait "$xorg_pid" 2>/dev/null || true; fi
  rm -rf "$workdir"
}
trap cleanup EXIT

start_dummy_xorg
xrandr --addmode DUMMY1 1280x1024
xrandr --addmode DUMMY2 1024x768

# Runs the saver through the warm-up and the measured time; sets
# client_cpu, server_cpu and peak.
measure() {
  "$program" /s &
  client_pid=$!
  sleep "$warmup"
  local client_before server_before
  client_before=$(cpu_seconds "$client_pid")
  server_before=$(cpu_seconds "$xorg_pid")
  sleep "$seconds"
  client_cpu=$(delta "$client_before" "$(cpu_seconds "$client_pid")")
  server_cpu=$(delta "$server_before" "$(cpu_seconds "$xorg_pid")")
  peak=$(peak_kb "$client_pid")
  kill "$client_pid"
  wait "$client_pid" 2>/dev/null || true
  client_pid=
}

xrandr --output DUMMY0 --mode 1920x1080 --pos 0x0 --primary --output DUMMY1 --off --output DUMMY2 --off
measure
one=("$client_cpu" "$server_cpu" "$peak")

xrandr --output DUMMY0 --mode 1920x1080 --pos 0x0 --primary \
       --output DUMMY1 --mode 1280x1024 --pos 1920x0 --output DUMMY2 --mode 1024x768 --pos 3200x0
measure
three=("$client_cpu" "$server_cpu" "$peak")

echo "Steady for ${seconds} s after ${warmup} s of warm-up on Xorg (dummy driver):"
printf '  %-62s %10s %10s %10s\n' "" "client s" "X server s" "peak KiB"
printf '  %-62s %10s %10s %10s\n' "horalune /s, one monitor (1920x1080)" "${one[@]}"
printf '  %-62s %10s %10s %10s\n' "horalune /s, three monitors (1920x1080+1280x1024+1024x768)" "${three[@]}"
