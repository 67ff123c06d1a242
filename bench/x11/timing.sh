#!/usr/bin/env bash
# How late the saver's screen follows the wall clock: on a private Xvfb of
# 1920 x 1080, after a warm-up, x11_tick_timing notes the first change of
# the clock and of the date line after each whole second.
#
#   bench/x11/timing.sh [path/to/horalune] [seconds] [warm-up seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/native/app/horalune}
seconds=${2:-60}
warmup=${3:-5}
timing=$(dirname "$program")/../bench/x11/x11_tick_timing
[ -x "$program" ] || { echo "no program at $program (build the native preset first)" >&2; exit 1; }
[ -x "$timing" ] || { echo "no x11_tick_timing at $timing (build it in the native preset)" >&2; exit 1; }

source bench/support/measure.sh
workdir=$(mktemp -d)
xvfb_pid=
client_pid=
cleanup() {
  if [ -n "$client_pid" ]; then kill "$client_pid" 2>/dev/null || true; wait "$client_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$workdir"
}
trap cleanup EXIT

start_xvfb 96
"$program" /s &
client_pid=$!
sleep "$warmup"
"$timing" "$seconds"
