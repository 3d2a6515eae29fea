#!/usr/bin/env bash
# The Debian packages of `make package`, looked at without installing them: teewise,
# whose tree unpacked into a temporary root holds the four programs in /usr/bin,
# stripped, each answering --version with the build's version, their manual pages, the
# README and the copyright; whose Depends line names the package of every shared library
# the programs link. Beside it teewise-dbgsym, as Debian's debug packages are, with the
# debug information of each program under its build-id, from which gdb, unpacked in
# the same root, tells the line of each program's main in the source tree. SHA256SUMS
# holds for both, and lintian finds neither an error nor a warning in either.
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
deb=$(printf '%s\n' "${debs[@]}" | grep '/teewise_[^/]*\.deb$' || true)
dbgsym=$(printf '%s\n' "${debs[@]}" | grep '/teewise-dbgsym_[^/]*\.deb$' || true)
((${#debs[@]} == 2)) && [[ -f $deb && -f $dbgsym ]] || fail "not teewise and teewise-dbgsym in $packages: ${debs[*]}"
(cd "$packages" && sha256sum --quiet --strict -c SHA256SUMS) || fail "SHA256SUMS does not hold"
[[ $(awk '{ print $2 }' "$packages/SHA256SUMS" | LC_ALL=C sort | tr '\n' ' ') == "${dbgsym##*/} ${deb##*/} " ]] ||
  fail "SHA256SUMS lists: $(cat "$packages/SHA256SUMS")"
[[ $(dpkg-deb -f "$deb" Package) == teewise ]] || fail "the package is named $(dpkg-deb -f "$deb" Package)"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"

dpkg-deb -x "$deb" "$root"
for program in MODS MODC MODD LPTPDF; do
  [[ -x $root/usr/bin/$program ]] || fail "no /usr/bin/$program"
  answer=$("$root/usr/bin/$program" --version) || fail "$program --version ended with $?"
  [[ $answer == "$program (TEEWISE) $version" ]] || fail "$program --version says '$answer'"
  gzip -t "$root/usr/share/man/man1/$program.1.gz" || fail "no manual page $program(1)"
  if readelf -S "$root/usr/bin/$program" | grep -qE '\.debug_|\.symtab'; then fail "$program is not stripped"; fi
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

# The debug package: Debian's fields, one debug file a program under its build-id.
build_id() { readelf -n "$1" 2>/dev/null | sed -n 's/^ *Build ID: *//p'; }
ids=$(for program in "$root"/usr/bin/*; do build_id "$program"; done | sort | tr '\n' ' ')
declare -A wanted=([Package]=teewise-dbgsym [Version]=$version [Section]=debug [Priority]=optional
  [Depends]="teewise (= $version)" [Auto-Built-Package]=debug-symbols [Build-Ids]="${ids% }"
  [Architecture]=$(dpkg-deb -f "$deb" Architecture))
for name in "${!wanted[@]}"; do
  [[ $(dpkg-deb -f "$dbgsym" "$name") == "${wanted[$name]}" ]] ||
    fail "the debug package's $name is '$(dpkg-deb -f "$dbgsym" "$name")', not '${wanted[$name]}'"
done
dpkg-deb -x "$dbgsym" "$root"
[[ $(find "$root/usr/lib/debug" -type f | wc -l) == 4 ]] || fail "not four debug files: $(find "$root/usr/lib/debug")"
for program in MODS MODC MODD LPTPDF; do
  id=$(build_id "$root/usr/bin/$program")
  [[ -n $id ]] || fail "$program has no build-id"
  debug=$root/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
  [[ -f $debug && $(build_id "$debug") == "$id" ]] || fail "no debug file of $program at ${debug#"$root"}"
  # As a crash report is read: the stripped program, its debug file found by build-id.
  found=$(gdb -nx -batch -iex "set debug-file-directory $root/usr/lib/debug" -ex 'info functions ^main[(]' \
    "$root/usr/bin/$program" 2>&1) || fail "gdb on $program: $found"
  main=$(tr '[:upper:]' '[:lower:]' <<<"$program")_main.cpp
  [[ $found =~ File\ \./[a-z]+/main/$main:.*[0-9]+:.*int\ main ]] || fail "gdb finds no line of $program's main: $found"
done

for package in "$deb" "$dbgsym"; do
  lintian --fail-on error,warning --tag-display-limit 0 "$package" >"$root/lintian.log" 2>&1 ||
    fail "lintian finds errors or warnings in ${package##*/}: $(grep '^[EW]:' "$root/lintian.log" || cat "$root/lintian.log")"
done
echo "ok"
