#!/usr/bin/env bash
# Checks the Debian package scripts/release made (the program preset, cpack
# -G DEB): lintian --pedantic reports no tag at all (error, warning, info or
# pedantic), Depends names the libraries the program links, the package,
# its copyright and changelog and the about window give one maintainer
# address, the copyright file gives the project's licence, the installed
# files name the program by its absolute path, and the manual page
# describes every switch --help names.
# usage: check_package.sh <source dir> <package.deb> <work dir>
set -euo pipefail
src=$1 deb=$2 work=$3

for tool in lintian dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "$tool not found (scripts/setup installs it)" >&2; exit 1; }
done
[ -f "$deb" ] || { echo "no package $deb: the package_release test makes it" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

echo "lintian --pedantic $deb"
tags=$(lintian --pedantic --display-info --fail-on none "$deb" 2>&1 | grep -v '^running with root privileges' || true)
[ -z "$tags" ] || { echo "$tags"; fail "lintian reports tags"; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libx11-6 libxext6 libxrandr2 libfreetype6 libfontconfig1 fonts-liberation; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] || fail "Depends lacks $library"
done

maintainer=$(dpkg-deb -f "$deb" Maintainer)
address=${maintainer##*<}
address=${address%>}
root="$work/root"
dpkg-deb -x "$deb" "$root"
grep -qF "$address" "$src/about/config.def" || fail "the about window does not show the maintainer address $address"
zcat "$root/usr/share/doc/horalune/changelog.gz" | grep -q "^ -- $maintainer  " ||
  fail "the changelog's last entry is not signed by $maintainer"
grep -qx "Upstream-Contact: $maintainer" "$root/usr/share/doc/horalune/copyright" ||
  fail "the copyright file does not name $maintainer"
# The licence the copyright file gives is the project's, word for word.
# (the stand-alone License paragraph, unindented, its "." lines empty)
licence=$(awk 'on { print } previous == "" && $0 == "License: Expat" { on = 1 } { previous = $0 }' \
            "$root/usr/share/doc/horalune/copyright" | sed -e 's/^ //' -e 's/^\.$//')
[ "$licence" = "$(sed -n '/^Permission is hereby granted/,$p' "$src/LICENSE")" ] ||
  fail "the copyright file's licence is not the text of LICENSE"
version=$(dpkg-deb -f "$deb" Version)
zcat "$root/usr/share/doc/horalune/changelog.gz" | head -n1 | grep -q "^horalune ($version) " ||
  fail "the changelog's last entry is not version $version"

grep -qx 'exec "/usr/bin/horalune" -root' "$root/usr/libexec/xsecurelock/saver_horalune" ||
  fail "the xsecurelock module does not run /usr/bin/horalune"
[ -x "$root/usr/libexec/xsecurelock/saver_horalune" ] || fail "the xsecurelock module is not executable"
grep -q "<xscreensaver-updater */>" "$root/usr/share/xscreensaver/config/horalune.xml" ||
  fail "the XScreenSaver description lacks <xscreensaver-updater/>"
zcat "$root/usr/share/man/man6/horalune.6.gz" | grep -q "^\.TH HORALUNE 6 .*horalune $version" ||
  fail "the manual page is not horalune(6) of version $version"

# Every switch --help names, the manual page describes.
# (read in its source, the roff escapes for minus and fonts undone)
manual=$(zcat "$root/usr/share/man/man6/horalune.6.gz" | sed -e 's/\\-/-/g' -e 's/\\f[BIPR]//g')
for switch in $("$root/usr/bin/horalune" --help | grep -oE '(^| |\()--?[a-z][a-z-]*' | tr -d ' (' | sort -u); do
  grep -qE -- "(^|[^a-z-])$switch([^a-z-]|\$)" <<<"$manual" || fail "the manual page does not describe $switch"
done

[ "$failures" -eq 0 ] || exit 1
echo "The package is clean."
