#!/usr/bin/env bash
# Installs a build of the program as packagers do, with absolute folders
# (-DCMAKE_INSTALL_LIBEXECDIR=/usr/libexec, as rpm's macros pass) into a
# DESTDIR with --strip, and checks that every file lands in its folder, the
# xsecurelock module and MATE's entry run the program by its installed path,
# the link among XScreenSaver's hacks reaches it, and the program is
# stripped of its symbols and of the compilers' notes.
# usage: check_install.sh <build dir of the program> <work dir>
set -euo pipefail
build=$1 work=$2

rm -rf "$work" && mkdir -p "$work"
cmake "$build" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBEXECDIR=/usr/libexec >"$work/configure.log" ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$build" --target horalune >"$work/build.log" || { cat "$work/build.log"; exit 1; }
root="$work/root"
DESTDIR="$root" cmake --install "$build" --strip >"$work/install.log" || { cat "$work/install.log"; exit 1; }
cat "$work/install.log"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for file in usr/bin/horalune usr/libexec/xsecurelock/saver_horalune usr/libexec/xscreensaver/horalune \
            usr/share/applications/screensavers/horalune.desktop usr/share/man/man6/horalune.6.gz \
            usr/share/xscreensaver/config/horalune.xml; do
  [ -e "$root/$file" ] || fail "/$file is not installed"
done
strays=$(cd "$root" && find . -path ./usr/usr -o -path './usr/*/usr' -o -path './usr/*//*' | head -n 3)
[ -z "$strays" ] || fail "installed under a doubled folder: $strays"
[ -x "$root/usr/libexec/xsecurelock/saver_horalune" ] || fail "the xsecurelock module is not executable"
grep -qx 'exec "/usr/bin/horalune" -root' "$root/usr/libexec/xsecurelock/saver_horalune" ||
  fail "the xsecurelock module does not run /usr/bin/horalune: $(tail -n1 "$root/usr/libexec/xsecurelock/saver_horalune")"
[ "$(readlink "$root/usr/libexec/xscreensaver/horalune")" = ../../bin/horalune ] ||
  fail "/usr/libexec/xscreensaver/horalune is not the relative link ../../bin/horalune"
grep -qx 'Exec=/usr/libexec/xscreensaver/horalune -root' "$root/usr/share/applications/screensavers/horalune.desktop" ||
  fail "MATE's entry does not run /usr/libexec/xscreensaver/horalune -root"
sections=$(readelf -S -W "$root/usr/bin/horalune")
[[ "$sections" != *" .symtab "* ]] || fail "the installed program keeps its symbol table"
[[ "$sections" != *" .comment "* ]] || fail "the installed program keeps its .comment section"
"$root/usr/bin/horalune" --version >/dev/null || fail "the installed program does not run"

[ "$failures" -eq 0 ] || exit 1
echo "The installation is in place."
