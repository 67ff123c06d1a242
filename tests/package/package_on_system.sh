#!/usr/bin/env bash
# Installs the Debian package on this system for the desktop tests, which
# need it where the daemons look (/usr/libexec/xscreensaver), and checks it
# runs from there; or removes it again and checks nothing is left. It
# refuses to replace a horalune package installed otherwise, and removes
# only the one it installed (the marker file says so).
# usage: package_on_system.sh install <package.deb> <marker>
#        package_on_system.sh remove <marker>
set -euo pipefail
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
installed() { dpkg-query -W -f='${Status}' horalune 2>/dev/null | grep -q 'install ok installed'; }

case "$1" in
  install)
    deb=$2 marker=$3
    # One an earlier run left (cut short before its removal) is replaced.
    if installed && [ ! -f "$marker" ]; then
      echo "a horalune package is installed already: remove it (apt-get remove horalune) to test the one built" >&2
      exit 1
    fi
    "${as_root[@]}" dpkg -i "$deb"
    touch "$marker"
    version=$(dpkg-deb -f "$deb" Version)
    for program in /usr/bin/horalune /usr/libexec/xscreensaver/horalune; do
      [ "$("$program" --version)" = "horalune $version" ] || { echo "$program does not run as version $version" >&2; exit 1; }
    done
    ;;
  remove)
    marker=$2
    [ -f "$marker" ] || exit 0
    "${as_root[@]}" dpkg -r horalune
    rm -f "$marker"
    for file in /usr/bin/horalune /usr/libexec/xscreensaver/horalune /usr/share/applications/screensavers/horalune.desktop; do
      [ ! -e "$file" ] && [ ! -L "$file" ] || { echo "$file is left after removal" >&2; exit 1; }
    done
    ;;
  *)
    echo "usage: package_on_system.sh install <package.deb> <marker> | remove <marker>" >&2
    exit 2
    ;;
esac
