#!/usr/bin/env bash
# What the saver costs as the screen grows, beside xclock: on a private Xvfb
# of 1280 x 1024, 1920 x 1080, 3840 x 2160 and 7680 x 4320, the saver (/s)
# and then xclock -analog -update 1 covering the screen, each alone on a fresh
# server, print their peak resident memory (VmHWM) and what the server
# reports drawn on its screen (XDamage): pixels and rectangles a second, and
# the saver's pixels as a ratio to its figure at 1920 x 1080. Last, the saver
# on a real Xorg (dummy driver) with three 3840 x 2160 monitors side by side.
#
#   bench/x11/screen_sizes.sh [path/to/horalune] [seconds] [warm-up seconds]
#
# HL_SIZES="1920x1080 3840x2160" measures those Xvfb sizes only.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/support/measure.sh
read_idle_arguments "${1:-}" "${2:-20}" "${3:-5}"
counter=$(dirname "$program")/../bench/x11/x11_damage_count
[ -x "$counter" ] || { echo "no x11_damage_count at $counter (build it in the native preset)" >&2; exit 1; }
command -v xclock >/dev/null || { echo "xclock is missing (x11-apps)" >&2; exit 1; }
command -v Xorg >/dev/null || { echo "Xorg is missing (xserver-xorg-core, run scripts/setup)" >&2; exit 1; }

workdir=$(mktemp -d)
chmod 755 "$workdir"
xvfb_pid=
xorg_pid=
client_pid=
cleanup() {
  stop_pid "$client_pid"
  stop_pid "$xvfb_pid"
  stop_pid "$xorg_pid"
  rm -rf "$workdir"
}
trap cleanup EXIT

# Runs one client through the warm-up and the measured time on $DISPLAY;
# sets peak and damage (pixels/s rectangles/s).
measure() {
  "$@" 2>/dev/null &
  client_pid=$!
  sleep "$warmup"
  damage=$("$counter" "$seconds")
  peak=$(peak_kb "$client_pid")
  stop_pid "$client_pid"
  client_pid=
}

row() { printf '  %-12s %14s %14s %10s %16s %14s\n' "$@"; }

echo "Steady for ${seconds} s after ${warmup} s of warm-up on Xvfb, each client alone on a fresh server:"
row "screen" "saver peak KiB" "xclock peak KiB" "saver px/s" "saver rects/s" "px to 1080p"
base_pixels=
for size in ${HL_SIZES:-1280x1024 1920x1080 3840x2160 7680x4320}; do
  start_xvfb 96 "$size"
  measure "$program" /s
  saver_peak=$peak
  read -r saver_pixels saver_rects <<<"$damage"
  stop_pid "$xvfb_pid"
  start_xvfb 96 "$size"
  measure xclock -analog -update 1 -geometry "$size+0+0"
  stop_pid "$xvfb_pid"
  xvfb_pid=
  [ "$size" = 1920x1080 ] && base_pixels=$saver_pixels
  ratio=-
  if [ -n "$base_pixels" ] && [ "$base_pixels" -gt 0 ]; then
    ratio=$(awk -v a="$saver_pixels" -v b="$base_pixels" 'BEGIN { printf "%.2f x", a / b }')
  fi
  row "$size" "$saver_peak" "$peak" "$saver_pixels" "$saver_rects" "$ratio"
done

# Three 3840 x 2160 monitors on one 11520 x 2160 screen of the dummy driver.
sed -e 's/Virtual 4224 1080/Virtual 11520 2160/' \
    -e 's/^\( *\)Modeline "1920x1080".*/&\n\1Modeline "3840x2160" 297.00 3840 4016 4104 4400 2160 2168 2178 2250 +hsync +vsync/' \
    tests/support/xorg_dummy_monitors.conf >"$workdir/xorg.conf"
start_dummy_xorg
for output in DUMMY0 DUMMY1 DUMMY2; do xrandr --addmode "$output" 3840x2160; done
xrandr --output DUMMY0 --mode 3840x2160 --pos 0x0 --primary \
       --output DUMMY1 --mode 3840x2160 --pos 3840x0 --output DUMMY2 --mode 3840x2160 --pos 7680x0
measure "$program" /s
three=$peak
measure xclock -analog -update 1 -geometry 3840x2160+0+0
echo "Xorg (dummy driver), three 3840x2160 monitors: saver peak ${three} KiB; xclock on one of them ${peak} KiB"
