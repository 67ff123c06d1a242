#!/usr/bin/env bash
# GDI and USER objects and private bytes of horalune.scr over a long run under
# Wine on a private Xvfb of 1024 x 768: resource_host.exe starts the saver
# (saver mode, or the preview in a 152 x 112 window) and logs them every
# interval; the summary gives the first, lowest, highest and last value of
# each. Not a test: a run takes as long as it is asked to (10 minutes by default).
#
# Wine 8 implements no GetGuiResources (error 120) and reports no private
# bytes (0): there the GDI objects are counted in the handle table
# (gdi_table) and the private memory shows in the page-file usage (pagefile).
#
#   bench/wine/resources.sh [saver|preview] [seconds] [interval]
#
# WINE names the loader (default wine) and HL_WIN32_BUILD_DIR the Windows
# build (default build/mingw).
set -euo pipefail
cd "$(dirname "$0")/../.."
mode=${1:-saver}
seconds=${2:-600}
interval=${3:-10}
build=${HL_WIN32_BUILD_DIR:-build/mingw}
wine=${WINE:-wine}
screensaver=$(realpath "$build/app/horalune.scr")
host=$(realpath "$build/bench/wine/resource_host.exe")
[ -f "$screensaver" ] && [ -f "$host" ] || { echo "build the mingw preset first" >&2; exit 1; }

workdir=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    WINEPREFIX="$workdir/prefix" wineserver -k 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT

source bench/support/measure.sh
start_xvfb 96 1024x768
export WAYLAND_DISPLAY=
export WINEPREFIX="$workdir/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
"$wine" wineboot --init >/dev/null 2>&1

windows_path() { echo "Z:$1" | tr / '\\'; }
"$wine" "$host" "$(windows_path "$screensaver")" "$mode" "$seconds" "$interval" 2>/dev/null | tr -d '\r' | tee "$workdir/log"

awk 'NR == 1 { for (i = 2; i <= NF; ++i) name[i] = $i; next }
     $1 ~ /^[0-9]+$/ {
       for (i = 2; i <= NF; ++i) {
         if (!seen) { first[i] = $i; low[i] = $i; high[i] = $i }
         if ($i < low[i]) low[i] = $i
         if ($i > high[i]) high[i] = $i
         last[i] = $i
       }
       seen = 1; n = NF
     }
     END {
       if (!seen) { print "no samples"; exit 1 }
       printf "%-14s %12s %12s %12s %12s\n", "", "first", "lowest", "highest", "last"
       for (i = 2; i <= n; ++i) printf "%-14s %12s %12s %12s %12s\n", name[i], first[i], low[i], high[i], last[i]
     }' "$workdir/log"
