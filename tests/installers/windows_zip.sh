#!/usr/bin/env bash
# The zip for Windows that the build makes: its files at its top, the programs and the
# texts beside them, in the order of their names, each with the time of the last commit
# and no owner. README.TXT and the manuals are Windows text (plain ASCII,
# every line ended by CR LF) written for Windows: the version of the build, where the
# listing goes, the data command's zip backups, and no word of what only Linux has.
# Arguments: cmake, the zip, the version of the build, the source tree.
set -euo pipefail
cmake=$1 zip=$2 version=$3 source=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[[ ${zip##*/} == "teewise-$version-windows-x64.zip" ]] || fail "the zip is named ${zip##*/}"
entries=$("$cmake" -E tar tf "$zip")
if grep -q / <<<"$entries"; then fail "the zip has folders: $entries"; fi
expected=$(printf '%s\n' MODC.TXT MODC.exe MODD.TXT MODD.exe MODS.TXT MODS.exe README.TXT)
[[ $entries == "$expected" ]] || fail "the zip holds, in this order: $entries"
# Each member's time is the commit's (a DOS time, to two seconds), its mode 0755 for a
# program and 0644 for a text, and no field tells an owner or another time.
epoch=$("$source/tools/source-date-epoch" "$source")
python3 - "$zip" "$epoch" <<'END' || fail "the zip's members are not as every build makes them"
import sys, time, zipfile
zip_path, epoch = sys.argv[1], int(sys.argv[2])
stamp = time.gmtime(epoch)[:6]
stamp = stamp[:5] + (stamp[5] // 2 * 2,)
for member in zipfile.ZipFile(zip_path).infolist():
    mode = member.external_attr >> 16
    wanted = 0o100755 if member.filename.endswith(".exe") else 0o100644
    if member.date_time != stamp or mode != wanted or member.extra:
        sys.exit(f"{member.filename}: {member.date_time} {oct(mode)} extra {member.extra!r}")
END

mkdir "$work/unpacked"
(cd "$work/unpacked" && "$cmake" -E tar xf "$zip")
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
