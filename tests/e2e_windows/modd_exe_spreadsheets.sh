#!/usr/bin/env bash
# MODD.exe under Wine and the Linux MODD with the spreadsheet's own files: both export
# the same .xlsx and .ods bytes; both read the files LibreOffice (headless) saved of
# them, unedited ("Nothing would change") and with one rating changed, which both
# write alike, the course files byte for byte the same.
# Arguments: MODS.exe, the folder of the Linux programs, the tool that lays out a club.
source "$(dirname "$0")/../e2e/tmux_helpers.bash"
source "$(dirname "$0")/../e2e/libreoffice_helpers.bash"
windows_programs=$(dirname "$(realpath "$1")")
linux_programs=$(realpath "$2")
club_tool=$(realpath "$3")
modd_exe=$windows_programs/MODD.exe
: "${WINEPREFIX:?a Wine prefix of the test run}"

windows="$work/Club Genève"
linux=$work/Linux-Club
mkdir -p "$windows" "$linux" "$work/seed"
wine "$club_tool" "$(winepath -w "$work/seed")" 2 || fail "the club tool under Wine"
cp "$work"/seed/ITEM.00[23] "$windows/"
cp "$work"/seed/ITEM.00[23] "$linux/"
printf '%s\r\n' 'identifier,name,location,date,RED' '0042,GOLF CLUB ZÜRICH,"DÜBENDORF, ZH",04-10-1991,64.25' \
  >"$work/courses.csv"

source "$(dirname "$0")/modd_sides.bash"
# Copies $work/$1 into both club folders.
to_both() { cp "$work/$1" "$windows/" && cp "$work/$1" "$linux/"; }

to_both courses.csv
alike import courses.csv
[[ $status == 0 ]] || fail "the import of the courses exited $status: $(cat "$work/windows.err")"
alike export -o club.xlsx
alike export -o club.ods
for file in club.xlsx club.ods; do
  [[ $status == 0 ]] || fail "the export exited $status: $(cat "$work/windows.err")"
  cmp "$windows/$file" "$linux/$file" || fail "MODD.exe exported another $file than MODD"
done
cp "$windows/ITEM.002" "$work/before.002"

# LibreOffice saves MODD.exe's files again in the other format, and a copy of each with
# one rating changed.
cp "$windows/club.xlsx" "$work/from-x.xlsx"
cp "$windows/club.ods" "$work/from-o.ods"
lo_convert fods "$work/flat" "$work/from-x.xlsx" "$work/from-o.ods"
edit_number_cell "$work/flat/from-x.fods" 64.25 65.1
edit_number_cell "$work/flat/from-o.fods" 64.25 65.1
mv "$work/flat/from-x.fods" "$work/flat/edited-x.fods"
mv "$work/flat/from-o.fods" "$work/flat/edited-o.fods"
lo_convert xlsx "$work" "$work/from-o.ods" "$work/flat/edited-x.fods"
lo_convert ods "$work" "$work/from-x.xlsx" "$work/flat/edited-o.fods"

for saved in from-o.xlsx from-x.ods; do
  to_both "$saved"
  alike import --update --dry-run "$saved"
  [[ $status == 0 && $(cat "$work/windows.out") == "Nothing would change in ITEM.002; nothing written" ]] ||
    fail "$saved as LibreOffice saved it exited $status: $(cat "$work/windows.out" "$work/windows.err")"
done
for edited in edited-x.xlsx edited-o.ods; do
  cp "$work/before.002" "$windows/ITEM.002"
  cp "$work/before.002" "$linux/ITEM.002"
  to_both "$edited"
  alike import --update "$edited"
  [[ $status == 0 && $(cat "$work/windows.out") == $'0042: RED 64.3 -> 65.1\nChanged 1 course in ITEM.002, which now holds 3' ]] ||
    fail "$edited exited $status: $(cat "$work/windows.out" "$work/windows.err")"
  cmp "$windows/ITEM.002" "$linux/ITEM.002" || fail "$edited was written otherwise by MODD.exe"
  [[ $(cmp -l "$work/before.002" "$windows/ITEM.002" | wc -l) -ge 1 ]] || fail "$edited changed nothing"
done
