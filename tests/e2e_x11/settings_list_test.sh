#!/usr/bin/env bash
# xscreensaver-settings, run on a private Xvfb with a ~/.xscreensaver made of
# the README's lines, lists the saver as "Horalune - Merivane". The list is
# read through the accessibility interface (AT-SPI on a private D-Bus).
# usage: settings_list_test.sh <README.md> <list_savers.py>
set -euo pipefail
readme=$1 probe=$2

for tool in Xvfb xscreensaver-settings dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "$tool not found (scripts/setup installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The README's lines for ~/.xscreensaver, as a user copies them.
mkdir "$work/home"
grep -E '^ +(mode|selected|programs): ' "$readme" | sed -E 's/^ +//' >"$work/home/.xscreensaver"
grep -q '^programs: ' "$work/home/.xscreensaver" || { echo "the README has no programs: line" >&2; exit 1; }
echo "~/.xscreensaver:"
cat "$work/home/.xscreensaver"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

cat >"$work/session.sh" <<SESSION
#!/bin/sh
HOME="$work/home" GTK_MODULES=gail:atk-bridge xscreensaver-settings >"$work/settings.log" 2>&1 &
settings=\$!
/usr/bin/python3 "$probe" >"$work/list"
status=\$?
kill \$settings
exit \$status
SESSION
chmod +x "$work/session.sh"
timeout 120 dbus-run-session -- "$work/session.sh" 2>"$work/session.log" ||
  { echo "no list of savers was read; the settings program said:" >&2; cat "$work/settings.log" "$work/session.log" >&2; exit 1; }

echo "The list around Horalune:"
grep -i -C2 horalune "$work/list" || true
grep -qx "Horalune - Merivane" "$work/list" || { echo 'the list does not show "Horalune - Merivane"' >&2; exit 1; }
