#!/usr/bin/env bash
# The steady cost of the saver beside xclock and beside the floor client, in
# one run on private Xvfb screens of 1920 x 1080: the saver (/s), the floor
# client (x11_floor_client: the least a client that changes the screen once a
# second costs) and xclock -analog -update 1 take turns, each alone on a
# fresh server at the same size, for a number of rounds; then the saver
# drawing in the root window (-root). After a
# warm-up, for the measured time, each prints its wake-ups a second (the
# client's voluntary context switches), the CPU seconds the client and the
# X server used, the client's peak resident memory (VmHWM), and what the
# server reports drawn on its screen (XDamage, raw rectangles, every window):
# pixels a second and rectangles a second, one rectangle per drawing
# request, so the saver's image puts. Then the saver's peak memory on a
# screen of 960 pixels per inch (Xft.dpi: 960 in the resource database)
# against 96. Last, the saver's figures as ratios to the floor client's and
# to xclock's, each the median of the rounds.
#
#   bench/x11/idle.sh [path/to/horalune] [seconds] [warm-up seconds] [rounds]
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/support/measure.sh
read_idle_arguments "$@"
rounds=${4:-5}
counter=$(dirname "$program")/../bench/x11/x11_damage_count
floor=$(dirname "$program")/../bench/x11/x11_floor_client
for tool in "$counter" "$floor"; do
  [ -x "$tool" ] || { echo "no $(basename "$tool") at $tool (build it in the native preset)" >&2; exit 1; }
done
command -v xclock >/dev/null || { echo "xclock is missing (x11-apps)" >&2; exit 1; }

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

# Runs one client on a fresh server through the warm-up and the measured
# time, and prints its figures as one row; with a key, keeps them in
# $workdir/figures for the ratios (key, wake-ups/s, CPU s, pixels/s,
# rectangles/s, peak KiB).
measure() {
  local key=$1 name=$2
  shift 2
  start_server 96
  "$@" &
  client_pid=$!
  sleep "$warmup"
  local client_before server_before wakes_before
  client_before=$(cpu_seconds "$client_pid")
  server_before=$(cpu_seconds "$xvfb_pid")
  wakes_before=$(wakeups "$client_pid")
  "$counter" "$seconds" >"$workdir/damage" &
  local counter_pid=$!
  sleep "$seconds"
  local wakes client_after server_after client_cpu server_cpu peak
  wakes=$(awk -v a="$wakes_before" -v b="$(wakeups "$client_pid")" -v s="$seconds" 'BEGIN { printf "%.1f", (b - a) / s }')
  client_after=$(cpu_seconds "$client_pid")
  server_after=$(cpu_seconds "$xvfb_pid")
  client_cpu=$(delta "$client_before" "$client_after")
  server_cpu=$(delta "$server_before" "$server_after")
  peak=$(peak_kb "$client_pid")
  wait "$counter_pid"
  local total
  total=$(awk -v a="$client_cpu" -v b="$server_cpu" 'BEGIN { printf "%.3f", a + b }')
  row "$name" "$wakes" "$client_cpu" "$server_cpu" "$total" "$peak" $(cat "$workdir/damage")
  echo "$name $total" >>"$workdir/totals"
  # To the tenth of a millisecond, for the ratios to small figures.
  echo "$key $wakes $(awk -v a="$client_before" -v b="$client_after" -v c="$server_before" -v d="$server_after" \
    'BEGIN { printf "%.4f", b - a + d - c }') $(cat "$workdir/damage") $peak" >>"$workdir/figures"
  stop_client
}

row() { printf '  %-26s %9s %9s %9s %9s %9s %14s %10s\n' "$@"; }

echo "Steady for ${seconds} s after ${warmup} s of warm-up on a 1920 x 1080 Xvfb, ${rounds} rounds taking turns:"
row "" "wakes/s" "client s" "server s" "total s" "peak KiB" "pixels drawn/s" "rects/s"
for round in $(seq "$rounds"); do
  measure saver "horalune /s" "$program" /s
  measure floor "floor client" "$floor"
  measure xclock "xclock -analog -update 1" xclock -analog -update 1 -geometry 1920x1080+0+0
done
measure root "horalune -root" "$program" -root
awk '$1 == "horalune" && $2 == "/s" { s += $3; ns++ } $1 == "xclock" { x += $NF; nx++ }
     END { if (ns && nx && x > 0) printf "horalune /s CPU (client + server) against xclock, mean of the rounds: %.2f x\n", (s / ns) / (x / nx) }' \
  "$workdir/totals"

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
echo "horalune /s peak resident memory with Xft.dpi 96: ${peak96} KiB, with Xft.dpi 960 on a 960 dpi screen: ${peak960} KiB"

# The median over the rounds of one figure (column) of one client (key).
median() {
  awk -v key="$1" -v column="$2" '$1 == key { print $column }' "$workdir/figures" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR) printf "%.10g\n", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f x", a / b; else print "-" }'; }

echo "horalune /s against the floor client and xclock, medians of the ${rounds} rounds:"
printf '  %-28s %12s %12s %12s %14s %14s\n' "" "horalune /s" "floor" "xclock" "to the floor" "to xclock"
column=2
for figure in "wake-ups a second" "CPU s, client + server" "pixels drawn a second" "puts (rects) a second" \
  "peak resident KiB"; do
  saver_figure=$(median saver $column)
  floor_figure=$(median floor $column)
  xclock_figure=$(median xclock $column)
  printf '  %-28s %12s %12s %12s %14s %14s\n' "$figure" "$saver_figure" "$floor_figure" "$xclock_figure" \
    "$(ratio "$saver_figure" "$floor_figure")" "$(ratio "$saver_figure" "$xclock_figure")"
  column=$((column + 1))
done
