#!/usr/bin/env bash
# MODC.exe in a real console under Wine keeps its listing in LPT1-OUT.PRN while Windows
# has no printer at all, and prints it on Windows' default printer once there is one,
# here a PostScript printer of Wine's own made for the run (its port a file): an elite and
# a condensed listing of seven courses, each one document called "Course Listing" of two
# pages (a form is 66 lines), read back with ps2pdf and pdftotext: every course of the
# listing is there, at 12 and 17 characters to the inch and 6 lines to the inch, and no
# listing went to LPT1-OUT.PRN.
# Arguments: MODS.exe, the folder of the Linux programs (not used), the club folder tool
# and the Wine printer tool.
source "$(dirname "$0")/../e2e/tmux_helpers.bash"
modc_exe=$(dirname "$(realpath "$1")")/MODC.exe
club_folder=$(realpath "$3")
wine_printer=$(realpath "$4")

source "$(dirname "$0")/private_prefix.bash"

mkdir "$work/club"
wine "$club_folder" "$(winepath -w "$work/club")" 7 || fail "cannot lay out the club folder"

row_holds() { [[ $(row "$1") == *"$2"* ]]; }
main_menu() { row_holds 2 "M A I N   M E N U"; }
start_modc() {
  rm -f "$work/exit-status"
  t start-server \; set -g escape-time 0 \; set -g remain-on-exit on \; \
    new-session -d -s e2e -x 80 -y 25 -c "$work/club" \
    "wine $(printf '%q' "$modc_exe"); echo \$? >$(printf '%q' "$work/exit-status")"
  wait_until "the main menu" main_menu
}
end_modc() {
  t send-keys -t e2e F2
  wait_until "the WARNING screen" row_holds 12 "All  Files  Have  Been  CLOSED !"
  t send-keys -t e2e Enter
  wait_until "the end of MODC.exe" program_ended
  [[ $(exit_status) == 0 ]] || fail "MODC.exe's exit status $(exit_status)"
  t kill-server
}

# Wine without a print server has no printer at all: the listing is kept, codes and all,
# in LPT1-OUT.PRN, and no error is shown.
start_modc
print_listing e
end_modc
[[ $(head -c 6 "$work/club/LPT1-OUT.PRN" | od -An -tx1 | tr -d ' \n') == 1b401b4d0d0a ]] ||
  fail "no elite listing in LPT1-OUT.PRN"
grep -q "PALMETTO DUNES COURSE 7" "$work/club/LPT1-OUT.PRN" || fail "LPT1-OUT.PRN holds no whole listing"
rm "$work/club/LPT1-OUT.PRN"

wine "$wine_printer" "$(winepath -w "$work/printed.ps")" || fail "cannot make Wine's PostScript printer"
start_modc

# Prints the listing of type $1 (e or c) and keeps the document as $work/$2.ps, once it
# is whole.
print_document() {
  print_listing "$1"
  wait_seconds=120 wait_until "the printed document" document_whole "$work/printed.ps"
  mv "$work/printed.ps" "$work/$2.ps"
}
print_document e elite
print_document c condensed
end_modc
[[ ! -e $work/club/LPT1-OUT.PRN ]] || fail "a listing went to LPT1-OUT.PRN"

# Characters an inch and lines an inch on page 1 of PDF $1, from where pdftotext finds
# the words: the first course's rule starts in column 4 and its " Name" in column 31, on
# the line below the rule.
measure() {
  pdftotext -f 1 -l 1 -bbox "$1" - | awk '
    function at(name) { match($0, name "=\"[0-9.]+\""); return substr($0, RSTART + length(name) + 2, RLENGTH - length(name) - 3) + 0 }
    /<word / && />=+</ && !rule { rule = at("xMin"); rule_top = at("yMin") }
    /<word / && />Name</ && !name { name = at("xMin"); name_top = at("yMin") }
    END { if (rule && name) printf "%.2f %.2f\n", 27 * 72 / (name - rule), 72 / (name_top - rule_top) }'
}

for listing in elite:12.00 condensed:17.00; do
  kind=${listing%%:*} pitch=${listing#*:}
  grep -q '^%%Title: Course Listing' "$work/$kind.ps" || fail "$kind: the document is not called Course Listing"
  ps2pdf "$work/$kind.ps" "$work/$kind.pdf" || fail "$kind: ps2pdf cannot read the document"
  pages=$(pdfinfo "$work/$kind.pdf" | awk '/^Pages:/ { print $2 }')
  [[ $pages == 2 ]] || fail "$kind: $pages pages, not 2"
  text=$(pdftotext -layout "$work/$kind.pdf" -)
  grep -q 'The TEEWISE *Tallowmere, South Carolina' <<<"$text" || fail "$kind: no heading in: $text"
  for number in 1 2 3 4 5 6 7; do
    grep -q "Course I.D. : *000$number *Name *: PALMETTO DUNES COURSE $number\$" <<<"$text" ||
      fail "$kind: no line of course $number in: $text"
  done
  # The form ends after the seventh course's name: its location heads the second page.
  first=$(pdftotext -f 2 -l 2 -layout "$work/$kind.pdf" - | grep -m1 .)
  grep -q '# of Courses: *6 *Location *: HILTON HEAD ISLAND, SC$' <<<"$first" || fail "$kind: page 2 begins with: $first"
  # Within a dot of the printer's 300 an inch: 27 characters are 476 or 477 dots across.
  read -r measured lines < <(measure "$work/$kind.pdf")
  awk -v m="$measured" -v p="$pitch" -v l="$lines" 'BEGIN { exit !(m - p < 0.03 && p - m < 0.03 && l == "6.00") }' ||
    fail "$kind: $measured characters and $lines lines an inch, not $pitch and 6.00"
done
echo "ok"
