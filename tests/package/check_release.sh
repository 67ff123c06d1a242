#!/usr/bin/env bash
# Runs scripts/release as a release does, in a fresh copy of this checkout's
# files (tracked and new, none ignored: no build folder), and checks what it
# makes: exactly the archive, the two packages and SHA256SUMS, the sums
# right, the archive holding the 32-bit and the 64-bit screensaver (each
# with the manifest of its processor), the Windows readme and the licence,
# and the RPM's licence and file list. The other package tests use the
# copy's builds and release files.
# usage: check_release.sh <source dir> <work dir>
set -euo pipefail
src=$1 work=$2

for tool in git rpm wrestool unzip; do
  command -v "$tool" >/dev/null || { echo "$tool not found (scripts/setup installs it)" >&2; exit 1; }
done
rm -rf "$work" && mkdir -p "$work/checkout"
git -C "$src" ls-files -co --exclude-standard | (cd "$src" && while read -r f; do [ -e "$f" ] && printf '%s\n' "$f"; done) |
  tar -C "$src" -T - -cf - | tar -xf - -C "$work/checkout"
(cd "$work/checkout" && scripts/release) >"$work/release.log" 2>&1 || { cat "$work/release.log"; exit 1; }
tail -n 6 "$work/release.log"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
dist="$work/checkout/dist"
version=$(sed -n 's/^project(horalune VERSION \([0-9.]*\) .*/\1/p' "$src/CMakeLists.txt")
zip="horalune-$version-windows.zip" deb="horalune_${version}_amd64.deb" rpm="horalune-$version-1.x86_64.rpm"

[ "$(ls "$dist" | sort)" = "$(printf '%s\n' SHA256SUMS "$rpm" "$zip" "$deb" | sort)" ] ||
  fail "dist/ holds $(ls "$dist" | tr '\n' ' '), not $zip, $deb, $rpm and SHA256SUMS"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
[ "$(wc -l <"$dist/SHA256SUMS")" -eq 3 ] || fail "SHA256SUMS does not sum the three files"

unpacked="$work/windows"
mkdir "$unpacked" && unzip -q "$dist/$zip" -d "$unpacked"
[ "$(ls "$unpacked" | sort)" = "$(printf '%s\n' LICENSE.txt README-windows.txt horalune.scr horalune64.scr)" ] ||
  fail "the archive holds $(ls "$unpacked" | tr '\n' ' ')"
for pair in "horalune.scr:PE32 executable (GUI) Intel 80386:x86" "horalune64.scr:PE32+ executable (GUI) x86-64:amd64"; do
  IFS=: read -r name kind architecture <<<"$pair"
  [[ "$(file -b "$unpacked/$name")" == "$kind"* ]] || fail "$name is $(file -b "$unpacked/$name")"
  wrestool -x --raw --type=24 --name=1 "$unpacked/$name" | grep -q "processorArchitecture=\"$architecture\"" ||
    fail "the manifest of $name does not name $architecture"
done
[ "$(tr -d '\r' <"$unpacked/LICENSE.txt")" = "$(cat "$src/LICENSE")" ] || fail "LICENSE.txt is not the project's LICENSE"
grep -q "Right-click horalune.scr and choose Install" "$unpacked/README-windows.txt" ||
  fail "README-windows.txt does not say how to install it"

[ "$(rpm -qp --queryformat '%{VERSION} %{LICENSE}' "$dist/$rpm")" = "$version MIT" ] ||
  fail "the RPM is not version $version under the MIT licence"
expected="/usr/bin/horalune
/usr/libexec/xscreensaver/horalune
/usr/libexec/xsecurelock/saver_horalune
/usr/share/applications/screensavers/horalune.desktop
/usr/share/doc/horalune
/usr/share/doc/horalune/changelog.gz
/usr/share/doc/horalune/copyright
/usr/share/licenses/horalune-$version
/usr/share/licenses/horalune-$version/LICENSE
/usr/share/man/man6/horalune.6.gz
/usr/share/xscreensaver/config/horalune.xml"
listed=$(rpm -qlp "$dist/$rpm")
[ "$listed" = "$expected" ] || fail "the RPM's files differ:$(diff <(echo "$expected") <(echo "$listed") | sed 's/^/ /')"

[ "$failures" -eq 0 ] || exit 1
echo "The release files of $version are complete."
