# Shared by the benchmark scripts that run the saver inside a host window,
# which source it after measure.sh: a temporary folder, a private Xvfb (the
# caller starts it with start_xvfb), a client and an xclock window as the
# host, all ended with the script.

command -v xclock >/dev/null || { echo "xclock is missing (x11-apps)" >&2; exit 1; }

workdir=$(mktemp -d)
xvfb_pid=
client_pid=
host_pid=
cleanup() {
  for pid in $client_pid $host_pid; do kill "$pid" 2>/dev/null || true; done
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$workdir"
}
trap cleanup EXIT

# Maps an xclock of the given geometry as the host; sets host_pid and host_id.
start_host() {
  xclock -analog -update 60 -geometry "$1" 2>/dev/null &
  host_pid=$!
  host_id=
  for _ in $(seq 100); do
    host_id=$(xwininfo -root -tree | awk '/"xclock": \("xclock"/ { print $1; exit }')
    [ -n "$host_id" ] && break
    sleep 0.1
  done
  [ -n "$host_id" ] || { echo "the host window did not appear" >&2; exit 1; }
}
stop_host() { kill "$host_pid"; wait "$host_pid" 2>/dev/null || true; host_pid=; }
