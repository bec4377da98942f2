#!/usr/bin/env bash
# Installing the program: `cmake --install` into a scratch prefix gives a binary that runs from
# any directory on that directory's data, with its manual page and the manual beside it; the
# Debian package that `cpack -G DEB` builds is named kelmorix_VERSION_ARCH.deb, declares the
# libraries the binary needs, installs with `dpkg -i` (into a scratch root, so the machine's own
# packages are left alone), shows its page with `man`, and `dpkg -r` leaves no file behind.
# Arguments: the kelmorix binary (the build directory is found from it), the sample-club maker.

source "$(dirname "$0")/lib.sh"
KELMORIX="$(realpath "$1")"
SAMPLECLUB="$(realpath "$2")"
TABLE="$(realpath "$(dirname "$0")/../../tools/sample/club.txt")"

# The binary is BUILD/src/kelmorix.
build="$(dirname "$(dirname "$KELMORIX")")"
[[ -f "$build/CMakeCache.txt" ]] || fail "no build directory above $KELMORIX"
version="$("$KELMORIX" --version | grep -oE '[0-9]+\.[0-9]+' | head -n 1)"
[[ -n "$version" ]] || fail "kelmorix --version names no version"

# ---- cmake --install into a scratch prefix.
prefix="$E2E_TMP/prefix"
cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"
for file in bin/kelmorix share/man/man1/kelmorix.1 share/doc/kelmorix/manual.md \
  share/doc/kelmorix/README.md; do
  [[ -f "$prefix/$file" ]] || fail "cmake --install left out $file"
done

# The installed binary, started elsewhere, works on the data of the directory it is run in.
club="$E2E_TMP/club"
"$SAMPLECLUB" "$TABLE" "$club" >/dev/null || fail "the sample-club maker could not make the club"
(cd "$club" && "$KELMORIX" score --all --throwouts 1) >"$E2E_TMP/built.txt" ||
  fail "the built binary could not score the sample club"
(cd "$club" && "$prefix/bin/kelmorix" score --all --throwouts 1) >"$E2E_TMP/installed.txt" ||
  fail "the installed binary could not score the sample club from its directory"
cmp -s "$E2E_TMP/built.txt" "$E2E_TMP/installed.txt" ||
  fail "the installed binary scores the sample club differently"
(cd / && "$prefix/bin/kelmorix" --version) | grep -q "$version" ||
  fail "the installed binary does not tell its version"

# ---- The Debian package, built outside the build directory.
command -v dpkg-deb >/dev/null || fail "dpkg-deb is missing (scripts/test installs dpkg-dev)"
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing (scripts/test installs dpkg-dev)"
packages="$E2E_TMP/packages"
(cd "$build" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$packages") \
  >"$E2E_TMP/cpack.log" 2>&1 || fail "cpack failed: $(cat "$E2E_TMP/cpack.log")"
arch="$(dpkg --print-architecture)"
deb="$packages/kelmorix_${version}_$arch.deb"
[[ -f "$deb" ]] || fail "no $(basename "$deb"); cpack made: $(ls "$packages")"

field() { dpkg-deb --field "$deb" "$1"; }
[[ "$(field Package)" == kelmorix ]] || fail "the package is called $(field Package)"
[[ "$(field Version)" == "$version" ]] || fail "the package version is $(field Version)"
[[ -n "$(field Maintainer)" ]] || fail "the package names no maintainer"
[[ -n "$(field Section)" ]] || fail "the package names no section"
depends="$(field Depends)"
for library in libc6 libncursesw6 libstdc++6; do
  [[ "$depends" == *"$library "* ]] || fail "the package does not depend on $library: $depends"
done
# Every package it depends on is one this machine has (the binary runs here).
for library in $(tr ',' '\n' <<<"$depends" | sed -E 's/^ *([^ ]+).*/\1/'); do
  dpkg-query -W -f='${Status}' "$library" 2>/dev/null | grep -q 'install ok installed' ||
    fail "the package depends on $library, which is not installed here"
done
dpkg-deb --contents "$deb" | grep -q '/usr/share/man/man1/kelmorix.1' ||
  fail "the package holds no manual page"

# ---- dpkg -i and dpkg -r, in a scratch root with a database of its own.
if [[ "$(id -u)" != 0 ]]; then
  echo "SKIP: dpkg -i needs root (the package was built and checked, not installed)"
  exit 77
fi
root="$E2E_TMP/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# The libraries it depends on are the machine's, not in the scratch root's database.
dpkg --root="$root" --force-depends --force-script-chrootless -i "$deb" >"$E2E_TMP/dpkg.log" 2>&1 ||
  fail "dpkg -i failed: $(cat "$E2E_TMP/dpkg.log")"
dpkg --root="$root" -s kelmorix 2>/dev/null | grep -q '^Status: install ok installed' ||
  fail "dpkg does not count kelmorix installed"
[[ -x "$root/usr/bin/kelmorix" ]] || fail "dpkg -i installed no /usr/bin/kelmorix"
(cd "$club" && "$root/usr/bin/kelmorix" score --all --throwouts 1) >"$E2E_TMP/packaged.txt" ||
  fail "the packaged binary could not score the sample club"
cmp -s "$E2E_TMP/built.txt" "$E2E_TMP/packaged.txt" ||
  fail "the packaged binary scores the sample club differently"

page="$(MANPATH="$root/usr/share/man" man -w kelmorix)" || fail "man -w finds no page"
[[ "$page" == "$root/usr/share/man/man1/kelmorix.1"* ]] || fail "man -w finds $page"
MANPATH="$root/usr/share/man" MANPAGER=cat MANWIDTH=80 man kelmorix 2>/dev/null \
  >"$E2E_TMP/page.txt" || fail "man kelmorix failed"
head -n 1 "$E2E_TMP/page.txt" | grep -q 'KELMORIX(1)' ||
  fail "man kelmorix does not show the page: $(head -n 5 "$E2E_TMP/page.txt")"
grep -qE 'kelmorix +score' "$E2E_TMP/page.txt" || fail "the page does not tell of kelmorix score"

dpkg --root="$root" --force-script-chrootless -r kelmorix >>"$E2E_TMP/dpkg.log" 2>&1 ||
  fail "dpkg -r failed: $(cat "$E2E_TMP/dpkg.log")"
left="$(find "$root" -path "$root/var" -prune -o ! -type d -print)"
[[ -z "$left" ]] || fail "dpkg -r left files behind: $left"
if dpkg --root="$root" -s kelmorix 2>/dev/null | grep -q '^Status: install ok'; then
  fail "dpkg still counts kelmorix installed"
fi
echo "PASS"
