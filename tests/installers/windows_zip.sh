#!/usr/bin/env bash
# The zip for Windows, made by CPack from the build: its files at its top, the programs
# and the texts beside them. README.TXT and the manuals are Windows text (plain ASCII,
# every line ended by CR LF) written for Windows: the version of the build, where the
# listing goes, the data command's zip backups, and no word of what only Linux has.
# Arguments: cmake, cpack, the build's CPackConfig.cmake, the version of the build.
set -euo pipefail
cmake=$1 cpack=$2 config=$3 version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cpack" -G ZIP --config "$config" -B "$work/made" >"$work/cpack.log" || fail "cpack: $(cat "$work/cpack.log")"
zips=("$work"/made/*.zip)
((${#zips[@]} == 1)) || fail "cpack made ${#zips[@]} zips"
[[ ${zips[0]##*/} == "teewise-$version-windows-x64.zip" ]] || fail "the zip is named ${zips[0]##*/}"
entries=$("$cmake" -E tar tf "${zips[0]}")
if grep -q / <<<"$entries"; then fail "the zip has folders: $entries"; fi
for file in MODS.exe MODC.exe MODD.exe README.TXT MODS.TXT MODC.TXT MODD.TXT; do
  grep -qx "$file" <<<"$entries" || fail "no $file at the top of the zip: $entries"
done

mkdir "$work/unpacked"
(cd "$work/unpacked" && "$cmake" -E tar xf "${zips[0]}")
# Words of the Linux side that a Windows reader cannot use.
linux_only=("named pipe" "TERM=" "LPTPDF" "ln -s" "/dev/" "lp -o" "SIGHUP" "FIDELITY" ".svg" ".png" "man MOD")
for text in "$work"/unpacked/*.TXT; do
  name=${text##*/}
  if LC_ALL=C grep -q $'[^\r]$' "$text"; then fail "$name has a line without CR LF"; fi
  [[ $(tail -c 2 "$text" | od -An -tx1 | tr -d ' ') == 0d0a ]] || fail "$name does not end with CR LF"
  if LC_ALL=C grep -q $'[^\t\r -~]' "$text"; then fail "$name holds more than plain ASCII"; fi
  for words in "${linux_only[@]}"; do
    if grep -qF -- "$words" "$text"; then fail "$name speaks of '$words'"; fi
  done
done
grep -qF "Version $version." "$work/unpacked/README.TXT" || fail "README.TXT names no version $version"
for manual in MODC.TXT MODD.TXT; do
  grep -qF "TEEWISE $version" "$work/unpacked/$manual" || fail "$manual names no version $version"
done
# The data command's backups are zips there, and its manual says so.
grep -qF "TEEWISE-yyyy-mm-dd-hhmmss.zip" "$work/unpacked/MODD.TXT" || fail "MODD.TXT does not tell of the zip backups"
grep -qF "MODD.TXT" "$work/unpacked/README.TXT" || fail "README.TXT does not name MODD.TXT"
for place in "The printer port LPT1" "The Windows default printer" "The file LPT1-OUT.PRN in the club folder"; do
  grep -qF -- "$place" "$work/unpacked/MODC.TXT" || fail "MODC.TXT does not tell of '$place'"
done
echo "ok"
