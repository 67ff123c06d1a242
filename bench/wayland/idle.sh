#!/usr/bin/env bash
# The steady cost of the saver on Wayland beside X11, in one run: the saver
# on headless sway (pixman renderer, one output of 1920 x 1080) and on a
# private Xvfb of the same size, each alone. After a warm-up, for the
# measured time, this prints the CPU seconds of the saver and of the
# compositor or X server, and the wake-ups of each (voluntary context
# switches, every thread), and the saver's peak resident memory (VmHWM);
# then the saver's peak memory on sway with two outputs, 1920 x 1080 and
# 1280 x 1024, both as the saver (/s) and as a wallpaper (-root). Beside
# them the floor client on sway (wayland_floor_client: the least a client
# that changes the screen once a second costs), and the saver's figures on
# sway as ratios to the floor's; then, from a run of each with its protocol
# logged (WAYLAND_DEBUG), the surface commits and buffer releases a second. As root, sway and the clients run as the
# user scripts/setup makes (horalune-test).
#
#   bench/wayland/idle.sh [path/to/horalune] [seconds] [warm-up seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/support/measure.sh
read_idle_arguments "$@"
command -v sway >/dev/null || { echo "sway is missing (scripts/setup)" >&2; exit 1; }

workdir=$(mktemp -d)
chmod 755 "$workdir"
xvfb_pid=
sway_pid=
client_pid=
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=horalune-test --regid=horalune-test --init-groups); fi
cp "$program" "$workdir/horalune"
floor=$(dirname "$program")/../bench/wayland/wayland_floor_client
[ -x "$floor" ] || { echo "no wayland_floor_client at $floor (build it in the native preset)" >&2; exit 1; }
cp "$floor" "$workdir/floor"

cleanup() { stop_pid "$client_pid"; stop_pid "$sway_pid"; stop_pid "$xvfb_pid"; rm -rf "$workdir"; }
trap cleanup EXIT

# Headless sway with the given outputs (WxH+X+Y ...) in a runtime folder of
# its own; sets sway_pid and runtime.
start_sway() {
  runtime=$(mktemp -d "$workdir/sway.XXXXXX")
  local n=0
  : >"$runtime/config"
  echo "xwayland disable" >>"$runtime/config"
  for output in "$@"; do
    n=$((n + 1))
    local size=${output%%+*} place=${output#*+}
    echo "output HEADLESS-$n resolution $size position ${place%%+*} ${place#*+}" >>"$runtime/config"
  done
  [ ${#as_user[@]} -eq 0 ] || chown -R horalune-test "$runtime"
  chmod 700 "$runtime"
  "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
    WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=$n sway -c "$runtime/config" \
    >"$runtime/sway.log" 2>&1 &
  sway_pid=$!
  for _ in $(seq 100); do
    ls "$runtime"/wayland-? >/dev/null 2>&1 && break
    sleep 0.1
  done
  ls "$runtime"/wayland-? >/dev/null 2>&1 || { echo "sway did not start" >&2; cat "$runtime/sway.log" >&2; exit 1; }
  wayland_display=$(basename "$(ls "$runtime"/wayland-? | head -n1)")
  # sway runs under env and setpriv: measure sway itself.
  sway_pid_real=$(pgrep -P "$sway_pid" sway || echo "$sway_pid")
  while [ "$(ps -o comm= -p "$sway_pid_real")" != sway ]; do
    sway_pid_real=$(pgrep -P "$sway_pid_real" || echo "$sway_pid_real")
    sleep 0.1
  done
}

# Starts a client on sway (a program in the work folder and its arguments),
# with $client_env in its environment; sets client_pid and client_real.
client_env=()
start_on_sway() {
  "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
    WAYLAND_DISPLAY="$wayland_display" "${client_env[@]}" "$workdir/$1" "${@:2}" 2>>"$workdir/protocol.log" &
  client_pid=$!
  sleep 1
  client_real=$(pgrep -P "$client_pid" "$1" || echo "$client_pid")
}

# Starts the saver on sway with the given switch (default /s).
start_saver_on_sway() { start_on_sway horalune "${1:-/s}"; }

# Measures the client and its server over the measured time; sets
# client_cpu, server_cpu, client_wakeups, server_wakeups, peak.
measure() {
  local client=$1 server=$2
  sleep "$warmup"
  local c0 s0 cw0 sw0
  c0=$(cpu_seconds "$client"); s0=$(cpu_seconds "$server")
  cw0=$(wakeups "$client"); sw0=$(wakeups "$server")
  sleep "$seconds"
  client_cpu=$(delta "$c0" "$(cpu_seconds "$client")")
  server_cpu=$(delta "$s0" "$(cpu_seconds "$server")")
  client_wakeups=$(( $(wakeups "$client") - cw0 ))
  server_wakeups=$(( $(wakeups "$server") - sw0 ))
  peak=$(peak_kb "$client")
}

# Commits and buffer releases a second of a client on one output, from its
# protocol log (WAYLAND_DEBUG) over the measured time; sets protocol_rates.
count_protocol() {
  start_sway 1920x1080+0+0
  : >"$workdir/protocol.log"
  client_env=(WAYLAND_DEBUG=1)
  start_on_sway "$@"
  client_env=()
  sleep "$warmup"
  local c0 r0
  c0=$(grep -c 'wl_surface@[0-9]*\.commit()' "$workdir/protocol.log" || true)
  r0=$(grep -c 'wl_buffer@[0-9]*\.release()' "$workdir/protocol.log" || true)
  sleep "$seconds"
  local c1 r1
  c1=$(grep -c 'wl_surface@[0-9]*\.commit()' "$workdir/protocol.log" || true)
  r1=$(grep -c 'wl_buffer@[0-9]*\.release()' "$workdir/protocol.log" || true)
  protocol_rates=$(awk -v c=$((c1 - c0)) -v r=$((r1 - r0)) -v s="$seconds" \
    'BEGIN { printf "%.2f commits, %.2f buffer releases a second", c / s, r / s }')
  stop_pid "$client_pid"; client_pid=
  stop_pid "$sway_pid"; sway_pid=
}

start_sway 1920x1080+0+0
start_saver_on_sway
measure "$client_real" "$sway_pid_real"
wayland=("$client_cpu" "$server_cpu" "$client_wakeups" "$server_wakeups" "$peak")
stop_pid "$client_pid"; client_pid=
stop_pid "$sway_pid"; sway_pid=

start_sway 1920x1080+0+0
start_on_sway floor
measure "$client_real" "$sway_pid_real"
floor_figures=("$client_cpu" "$server_cpu" "$client_wakeups" "$server_wakeups" "$peak")
stop_pid "$client_pid"; client_pid=
stop_pid "$sway_pid"; sway_pid=

start_xvfb 96
"$program" /s &
client_pid=$!
measure "$client_pid" "$xvfb_pid"
x11=("$client_cpu" "$server_cpu" "$client_wakeups" "$server_wakeups" "$peak")
stop_pid "$client_pid"; client_pid=
stop_pid "$xvfb_pid"; xvfb_pid=

count_protocol horalune /s
saver_protocol=$protocol_rates
count_protocol floor
floor_protocol=$protocol_rates

peak_two=()
for form in /s -root; do
  start_sway 1920x1080+0+0 1280x1024+1920+0
  start_saver_on_sway "$form"
  sleep "$warmup"
  peak_two+=("$(peak_kb "$client_real")")
  stop_pid "$client_pid"; client_pid=
  stop_pid "$sway_pid"; sway_pid=
done

echo "Steady for ${seconds} s after ${warmup} s of warm-up, one output of 1920 x 1080:"
printf '  %-22s %10s %10s %12s %12s %10s\n' "" "saver s" "server s" "saver wakes" "server wakes" "peak KiB"
printf '  %-22s %10s %10s %12s %12s %10s\n' "Wayland (sway, pixman)" "${wayland[@]}"
printf '  %-22s %10s %10s %12s %12s %10s\n' "X11 (Xvfb)" "${x11[@]}"
printf '  %-22s %10s %10s %12s %12s %10s\n' "floor client (sway)" "${floor_figures[@]}"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f x", a / b; else print "-" }'; }
echo "The saver on sway against the floor client on sway:"
printf '  %-22s %10s %10s %12s %12s %10s\n' "ratio" \
  "$(ratio "${wayland[0]}" "${floor_figures[0]}")" "$(ratio "${wayland[1]}" "${floor_figures[1]}")" \
  "$(ratio "${wayland[2]}" "${floor_figures[2]}")" "$(ratio "${wayland[3]}" "${floor_figures[3]}")" \
  "$(ratio "${wayland[4]}" "${floor_figures[4]}")"
echo "  saver and compositor CPU together: $(ratio "$(awk -v a="${wayland[0]}" -v b="${wayland[1]}" 'BEGIN { print a + b }')" \
  "$(awk -v a="${floor_figures[0]}" -v b="${floor_figures[1]}" 'BEGIN { print a + b }')")"
echo "From the protocol log (WAYLAND_DEBUG), one output of 1920 x 1080:"
echo "  saver:        $saver_protocol"
echo "  floor client: $floor_protocol"
echo "Peak resident memory on sway with two outputs (1920 x 1080, 1280 x 1024):"
echo "  /s ${peak_two[0]} KiB, -root ${peak_two[1]} KiB"
