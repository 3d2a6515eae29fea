#!/usr/bin/env bash
# The Debian package of `make package`, looked at without installing it: one .deb, whose
# tree unpacked into a temporary root holds the four programs in /usr/bin, each answering
# --version with the build's version, their manual pages, the README and the copyright;
# whose Depends line names the package of every shared library the programs link; and
# in which lintian finds no error.
# Arguments: the folder of the package, the version of the build.
set -euo pipefail
packages=$1 version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

debs=("$packages"/*.deb)
((${#debs[@]} == 1)) && [[ -f ${debs[0]} ]] || fail "not one package in $packages: ${debs[*]}"
deb=${debs[0]}
[[ $(dpkg-deb -f "$deb" Package) == teewise ]] || fail "the package is named $(dpkg-deb -f "$deb" Package)"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"

dpkg-deb -x "$deb" "$root"
for program in MODS MODC MODD LPTPDF; do
  [[ -x $root/usr/bin/$program ]] || fail "no /usr/bin/$program"
  answer=$("$root/usr/bin/$program" --version) || fail "$program --version ended with $?"
  [[ $answer == "$program (TEEWISE) $version" ]] || fail "$program --version says '$answer'"
  gzip -t "$root/usr/share/man/man1/$program.1.gz" || fail "no manual page $program(1)"
done
for file in README.md copyright changelog.gz; do
  [[ -s $root/usr/share/doc/teewise/$file ]] || fail "no /usr/share/doc/teewise/$file"
done

# Every library the programs need at run time comes from a package the Depends line names.
depends=$(dpkg-deb -f "$deb" Depends)
needed=$(for program in "$root"/usr/bin/*; do objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'; done | sort -u)
[[ -n $needed ]] || fail "the programs link no shared library"
for library in $needed; do
  path=$(ldconfig -p | awk -v name="$library" '$1 == name && /x86-64/ && path == "" { path = $NF } END { print path }')
  [[ -n $path ]] || fail "$library is not on this machine"
  owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")") || fail "no package holds $path"
  owner=${owner%%:*}
  [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
    fail "$library comes from $owner, which Depends does not name: $depends"
done

lintian --fail-on error --tag-display-limit 0 "$deb" >"$root/lintian.log" 2>&1 ||
  fail "lintian finds errors: $(grep '^E:' "$root/lintian.log" || cat "$root/lintian.log")"
echo "ok"
