#!/usr/bin/env bash
# MODD.exe under Wine beside the Linux MODD, in a club folder and with a CSV whose names
# are not ASCII: the import, the export (to standard output and to a file named by its
# Windows path), the check and a wrong command line give the same bytes, messages and
# exit codes on both, and a console window shows the names whole. The backup of MODD.exe
# is a zip that Python's zipfile and unzip find whole, and the Linux MODD restores it
# byte for byte; MODD.exe restores the tar of a Linux backup in turn, keeping what it
# replaces in a zip of its own.
# Arguments: MODS.exe, the folder of the Linux programs, the tool that lays out a club.
source "$(dirname "$0")/../e2e/tmux_helpers.bash"
windows_programs=$(dirname "$(realpath "$1")")
linux_programs=$(realpath "$2")
club_tool=$(realpath "$3")
modd_exe=$windows_programs/MODD.exe
: "${WINEPREFIX:?a Wine prefix of the test run}"

windows="$work/Club Zürich"
linux=$work/Linux-Club
csv="Plätze 2026.csv"
mkdir -p "$windows" "$linux" "$work/seed" "$work/Ausgabe Ü"
# The tool takes an ASCII path: the club is laid out beside and copied in.
wine "$club_tool" "$(winepath -w "$work/seed")" 3 || fail "the club tool under Wine"
cp "$work"/seed/ITEM.00[23] "$windows/"
cp "$work"/seed/ITEM.00[23] "$linux/"
printf 'identifier,name,location,date\r\n7,ZÜRICH GOLF CLUB,DÜBENDORF,12-23-2026\r\n8,"PINE, VALLEY",CLEMENTON,12-23-2026\r\n' \
  >"$work/$csv"
cp "$work/$csv" "$windows/"
cp "$work/$csv" "$linux/"

source "$(dirname "$0")/modd_sides.bash"

alike import --dry-run "$csv"
alike import "$csv"
[[ $status == 0 ]] || fail "the import exited $status: $(cat "$work/windows.err")"
cmp -s "$windows/ITEM.002" "$linux/ITEM.002" || fail "the imports wrote different course files"
[[ $(wc -c <"$windows/ITEM.002") == $((5 * 113)) ]] || fail "the import added no two courses"
alike export
grep -qF 'ZÜRICH GOLF CLUB' "$work/windows.out" || fail "the export lost the name: $(cat "$work/windows.out")"
alike export --json
alike check
alike check --json
alike frobnicate
[[ $status == 2 && $(cat "$work/windows.err") == "MODD: unknown command frobnicate; see MODD --help" ]] ||
  fail "a wrong command exited $status: $(cat "$work/windows.err")"
# The system's own words close the message; the rest is the same.
modd windows import nowhere.csv
[[ $status == 53 && $(cat "$work/windows.err") == "MODD: error 53: file not found (open nowhere.csv: "*")" ]] ||
  fail "a missing CSV exited $status: $(cat "$work/windows.err")"

# To a console window (Wine's, in a tmux pane) the names show as they are.
rm -f "$work/exit-status"
t start-server \; set -g escape-time 0 \; set -g remain-on-exit on \; \
  new-session -d -s e2e -x 100 -y 25 -c "$windows" \
  "$(printf 'wine %q export; echo $? >%q' "$modd_exe" "$work/exit-status")"
screen_holds() { t capture-pane -p -t e2e | grep -qF -- "$1"; }
wait_until "the export on the console" screen_holds "7,ZÜRICH GOLF CLUB,DÜBENDORF,12-23-2026"
wait_until "the end of the export on the console" program_ended
[[ $(cat "$work/exit-status") == 0 ]] || fail "the export on the console exited $(cat "$work/exit-status")"
screen_holds '8,"PINE, VALLEY",CLEMENTON' || fail "the console lost a course: $(t capture-pane -p -t e2e)"
t kill-server

# A file named by its Windows path, in a folder of a name beyond ASCII.
target=$(winepath -w "$work/Ausgabe Ü/Plätze.csv")
modd windows export -o "$target"
[[ $status == 0 ]] || fail "the export to $target exited $status: $(cat "$work/windows.err")"
modd linux export
cmp -s "$work/Ausgabe Ü/Plätze.csv" "$work/linux.out" || fail "the export to $target differs"

# The backup of MODD.exe: a zip that others read whole, and Linux restores.
modd windows backup
[[ $status == 0 ]] || fail "the backup exited $status: $(cat "$work/windows.err")"
zips=("$windows"/TEEWISE-*.zip)
[[ ${#zips[@]} == 1 && -f ${zips[0]} ]] || fail "the backup wrote no zip: $(ls "$windows")"
[[ $(cat "$work/windows.out") == ".\\${zips[0]##*/}: ITEM.002 ITEM.003" ]] || fail "the backup said: $(cat "$work/windows.out")"
python3 - "${zips[0]}" "$windows" <<'EOF' || fail "Python's zipfile does not take the zip"
import os, sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
assert archive.testzip() is None, "a member's sum does not hold"
assert archive.namelist() == ["ITEM.002", "ITEM.003"], archive.namelist()
for name in archive.namelist():
    with open(os.path.join(sys.argv[2], name), "rb") as original:
        assert archive.read(name) == original.read(), name
EOF
unzip -t "${zips[0]}" >"$work/unzip.out" 2>&1 || fail "unzip -t: $(cat "$work/unzip.out")"
grep -qF "No errors detected in compressed data" "$work/unzip.out" || fail "unzip -t said: $(cat "$work/unzip.out")"

restored=$work/restored
mkdir "$restored"
(cd "$restored" && "$linux_programs/MODD" restore "${zips[0]}") >"$work/out" 2>&1 || fail "Linux restore: $(cat "$work/out")"
for file in ITEM.002 ITEM.003; do cmp -s "$restored/$file" "$windows/$file" || fail "Linux restored $file otherwise"; done

# The tar of a Linux backup, restored by MODD.exe over a damaged course file.
modd linux backup
tars=("$linux"/TEEWISE-*.tar.gz)
[[ -f ${tars[0]} ]] || fail "the Linux backup wrote no tar: $(cat "$work/linux.err")"
cp "${tars[0]}" "$windows/"
printf 'damaged' >"$windows/ITEM.002"
rm "${zips[0]}"
modd windows restore "${tars[0]##*/}"
[[ $status == 0 ]] || fail "MODD.exe's restore of the tar exited $status: $(cat "$work/windows.err")"
cmp -s "$windows/ITEM.002" "$linux/ITEM.002" || fail "MODD.exe did not restore the course file"
kept=("$windows"/TEEWISE-*.zip)
[[ -f ${kept[0]} ]] || fail "no zip of what the restore replaced: $(ls "$windows")"
[[ $(head -1 "$work/windows.out") == "Kept the club's files as they were in ${kept[0]##*/}: ITEM.002 ITEM.003" ]] ||
  fail "the restore said: $(cat "$work/windows.out")"
[[ $(unzip -p "${kept[0]}" ITEM.002) == damaged ]] || fail "the kept zip does not hold the damaged file"
echo "ok"
