# Shared by the benchmark scripts, which source it: their arguments, the CPU
# seconds, wake-ups and peak memory of a process, and a private Xvfb. The
# caller sets workdir (a temporary folder) and stops $xvfb_pid when it ends.

# CPU seconds a process (all its threads) has spent running so far, user
# and system, to the nanosecond the scheduler counts (the clock ticks of
# /proc/PID/stat would round each figure to 10 ms).
cpu_seconds() { cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.4f", ns / 1e9 }'; }
delta() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# Voluntary context switches of a process, all its threads: each is a sleep
# the process woke from.
wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n }'; }

# Peak resident memory of a process (VmHWM), in KiB.
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# Starts a server at the given resolution, of the given size (default
# 1920x1080); sets xvfb_pid and DISPLAY.
start_xvfb() {
  rm -f "$workdir/display"
  Xvfb -displayfd 3 -screen 0 "${2:-1920x1080}x24" -dpi "$1" -nolisten tcp 3>"$workdir/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$workdir/display" ] && break
    sleep 0.1
  done
  [ -s "$workdir/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$workdir/display")"
}

# The arguments of the idle benchmarks: [path/to/horalune] [seconds]
# [warm-up seconds]; sets program, seconds and warmup, and stops the script
# when there is no program.
read_idle_arguments() {
  program=${1:-build/native/app/horalune}
  seconds=${2:-40}
  warmup=${3:-5}
  [ -x "$program" ] || { echo "no program at $program (build the native preset first)" >&2; exit 1; }
}

# Ends a process the script started and waits for it; nothing for no pid.
stop_pid() { if [ -n "$1" ]; then kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; fi; }

# Starts a real Xorg with the dummy video driver from the configuration
# $workdir/xorg.conf (as the user scripts/setup makes when run as root, for
# as root Xorg would take a virtual terminal); sets xorg_pid and DISPLAY and
# lists every mode on every output. The caller makes $workdir readable to all.
start_dummy_xorg() {
  local as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    chown horalune-test "$workdir" "$workdir/xorg.conf"
    as_user=(setpriv --reuid=horalune-test --regid=horalune-test --init-groups)
  fi
  rm -f "$workdir/display"
  "${as_user[@]}" Xorg -displayfd 3 -config "$workdir/xorg.conf" -logfile "$workdir/xorg.log" -dpi 96 \
    -noreset -nolisten tcp 3>"$workdir/display" >/dev/null 2>&1 &
  xorg_pid=$!
  for _ in $(seq 300); do
    [ -s "$workdir/display" ] && break
    sleep 0.1
  done
  [ -s "$workdir/display" ] || { echo "Xorg did not start:" >&2; tail -20 "$workdir/xorg.log" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$workdir/display")"
  xrandr -q >/dev/null
}
