#!/usr/bin/env bash
# The steady cost of horalune.scr /s under Wine on a private Xvfb of
# 1920 x 1080, beside timer_host.exe, the smallest program with a 1 s timer,
# in one run: each runs alone in the same Wine prefix; after a warm-up, for
# the measured time, this prints the program's own wake-ups a second (its
# voluntary context switches) and CPU seconds, and the CPU seconds of the
# prefix's wineserver, which every timer message and window call goes
# through; then the saver's wake-ups as a ratio to the timer program's.
#
#   bench/wine/idle.sh [seconds] [warm-up seconds]
#
# WINE names the loader (default wine) and HL_WIN32_BUILD_DIR the Windows
# build (default build/mingw).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-30}
warmup=${2:-5}
build=${HL_WIN32_BUILD_DIR:-build/mingw}
wine=${WINE:-wine}
screensaver=$(realpath "$build/app/horalune.scr")
timer=$(realpath "$build/bench/wine/timer_host.exe")
[ -f "$screensaver" ] && [ -f "$timer" ] || { echo "build the mingw preset first" >&2; exit 1; }

workdir=$(mktemp -d)
xvfb_pid=
client_pid=
cleanup() {
  if [ -n "$client_pid" ]; then kill "$client_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then
    WINEPREFIX="$workdir/prefix" "$(dirname "$(command -v "$wine")")/wineserver" -k 2>/dev/null || WINEPREFIX="$workdir/prefix" wineserver -k 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT

source bench/support/measure.sh
start_xvfb 96
export WAYLAND_DISPLAY=
export WINEPREFIX="$workdir/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
"$wine" wineboot --init >/dev/null 2>&1
# The prefix's wineserver: the one started with this WINEPREFIX.
server_pid() {
  for dir in /proc/[0-9]*; do
    if [[ "$(cat "$dir/comm" 2>/dev/null)" == wineserver* ]] &&
      tr '\0' '\n' 2>/dev/null <"$dir/environ" | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      basename "$dir"
      return
    fi
  done
}

row() { printf '  %-26s %9s %10s %12s\n' "$@"; }
windows_path() { echo "Z:$1" | tr / '\\'; }

# Runs a program through the warm-up and the measured time; prints a row
# and keeps its wake-ups a second in wakes.
measure() {
  local name=$1
  shift
  "$wine" "$@" >/dev/null 2>&1 &
  client_pid=$!
  sleep "$warmup"
  local server
  server=$(server_pid)
  local client_before server_before wakes_before
  client_before=$(cpu_seconds "$client_pid")
  server_before=$(cpu_seconds "$server")
  wakes_before=$(wakeups "$client_pid")
  sleep "$seconds"
  wakes=$(awk -v a="$wakes_before" -v b="$(wakeups "$client_pid")" -v s="$seconds" 'BEGIN { printf "%.1f", (b - a) / s }')
  row "$name" "$wakes" "$(delta "$client_before" "$(cpu_seconds "$client_pid")")" \
    "$(delta "$server_before" "$(cpu_seconds "$server")")"
  kill "$client_pid" 2>/dev/null || true
  wait "$client_pid" 2>/dev/null || true
  client_pid=
}

echo "Under Wine ($("$wine" --version)), steady for ${seconds} s after ${warmup} s of warm-up on a 1920 x 1080 Xvfb:"
row "" "wakes/s" "program s" "wineserver s"
measure "horalune.scr /s" "$screensaver" /s
saver_wakes=$wakes
measure "timer_host.exe (1 s timer)" "$timer" $((seconds + warmup + 30))
awk -v a="$saver_wakes" -v b="$wakes" \
  'BEGIN { if (b > 0) printf "horalune.scr /s wake-ups against timer_host.exe: %.2f x\n", a / b }'
