#!/usr/bin/env bash
# MODD's .xlsx and .ods in real LibreOffice (headless). The export opened by LibreOffice
# holds the identifier 0042, the accents and a name that looks like a formula or a
# number as text (LibreOffice's CSV of it quotes text and leaves numbers bare); the
# file saved again by LibreOffice in the other format, unedited, changes nothing; a
# file in which LibreOffice changed one rating changes that rating alone, the course
# file byte for byte as a CSV of that one change leaves it.
source "$(dirname "$0")/tmux_helpers.bash"
source "$(dirname "$0")/libreoffice_helpers.bash"
club_tool=$4
modd=$5

club=$work/club
mkdir -p "$club"
"$club_tool" "$club" 2 || fail "the club tool"
printf '%s\r\n' 'identifier,name,location,date,RED,YEL' \
  '0042,CLUB DE GOLF ÉTRETAT,"ÉTRETAT, FRANCE",04-10-1991,64.25,71.3' \
  '0007,=1+1,1E5,07/11/1552,70.5,' >"$work/courses.csv"

# Runs MODD in folder $1 with the rest as arguments; its status in $status, its output
# in $work/out and $work/err.
modd_in() {
  local folder=$1
  shift
  status=0
  (cd "$folder" && "$modd" "$@") >"$work/out" 2>"$work/err" || status=$?
}
modd_in "$club" import "$work/courses.csv"
[[ $status == 0 ]] || fail "the import of the courses exited $status: $(cat "$work/err")"
modd_in "$club" export -o "$work/sheet-x.xlsx"
[[ $status == 0 ]] || fail "the .xlsx export exited $status: $(cat "$work/err")"
modd_in "$club" export --format ods -o "$work/sheet-o"
[[ $status == 0 ]] || fail "the .ods export exited $status: $(cat "$work/err")"
mv "$work/sheet-o" "$work/sheet-o.ods"
cp "$club/ITEM.002" "$work/before.002"

# What LibreOffice shows: text in quotes, numbers as their format shows them.
lo_convert "$lo_csv_format" "$work/shown" "$work/sheet-x.xlsx" "$work/sheet-o.ods"
for shown in "$work/shown/sheet-x.csv" "$work/shown/sheet-o.csv"; do
  grep -qxF '"0042","CLUB DE GOLF ÉTRETAT","ÉTRETAT, FRANCE","04-10-1991",,6,0.0,64.3,71.3,70.0,70.0,70.0,70.0' \
    "$shown" || fail "LibreOffice shows the first course otherwise: $(cat "$shown")"
  grep -qxF '"0007","=1+1","1E5","07/11/1552",,6,0.0,70.5,70.0,70.0,70.0,70.0,70.0' "$shown" ||
    fail "LibreOffice shows the second course otherwise: $(cat "$shown")"
  head -1 "$shown" | grep -qxF '"identifier","name","location","date","deletion mark","tee count","last correction","RED","YEL","BLU","WHT","SLV","GLD"' ||
    fail "LibreOffice shows the header otherwise: $(head -1 "$shown")"
done

# Saved again in the other format, and a copy of each with one rating changed.
lo_convert fods "$work/flat" "$work/sheet-x.xlsx" "$work/sheet-o.ods"
edit_number_cell "$work/flat/sheet-x.fods" 64.25 65.1
edit_number_cell "$work/flat/sheet-o.fods" 64.25 65.1
mv "$work/flat/sheet-x.fods" "$work/flat/edited-x.fods"
mv "$work/flat/sheet-o.fods" "$work/flat/edited-o.fods"
lo_convert xlsx "$work/saved" "$work/sheet-o.ods" "$work/flat/edited-x.fods"
lo_convert ods "$work/saved" "$work/sheet-x.xlsx" "$work/flat/edited-o.fods"

for saved in sheet-o.xlsx sheet-x.ods; do
  modd_in "$club" import --update --dry-run "$work/saved/$saved"
  [[ $status == 0 && $(cat "$work/out") == "Nothing would change in ITEM.002; nothing written" ]] ||
    fail "$saved as LibreOffice saved it exited $status: $(cat "$work/out" "$work/err")"
done

# The one change, as the CSV route makes it, is what both edited files must make.
mkdir -p "$work/by-csv"
cp "$club"/ITEM.00[23] "$work/by-csv/"
printf 'identifier,name,location,RED\r\n0042,,,65.1\r\n' >"$work/change.csv"
modd_in "$work/by-csv" import --update "$work/change.csv"
[[ $status == 0 ]] || fail "the CSV of the change exited $status: $(cat "$work/err")"
cmp -s "$work/by-csv/ITEM.002" "$work/before.002" && fail "the CSV of the change changed nothing"
for edited in edited-x.xlsx edited-o.ods; do
  cp "$work/before.002" "$club/ITEM.002"
  modd_in "$club" import --update "$work/saved/$edited"
  [[ $status == 0 ]] || fail "$edited exited $status: $(cat "$work/err")"
  [[ $(cat "$work/out") == $'0042: RED 64.3 -> 65.1\nChanged 1 course in ITEM.002, which now holds 4' ]] ||
    fail "$edited told: $(cat "$work/out")"
  cmp "$club/ITEM.002" "$work/by-csv/ITEM.002" || fail "$edited wrote other bytes than the one change"
done
