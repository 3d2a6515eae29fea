#!/usr/bin/env bash
# MODC.exe in a real console under Wine, with Windows' printers in each state that leaves
# a listing no printer to go to, shows error 68 (a printer that is not there) in the
# FLASH window, and keeps nothing in LPT1-OUT.PRN, which is only for a Windows with no
# printer at all:
# - printers, but none of them the default;
# - a default printer that is no longer installed (its name still Windows' default:
#   Wine's CreateDC fails with 126, OpenPrinter with 1801);
# - a default printer whose port cannot be written (Wine's EndDoc fails with 6).
# Then a default printer that works prints the next listing in the same session: the
# refusals were the printers', not the program's.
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

# The FLASH window's rows 9 to 14 from column 12 on, over the screen that was there.
flash_rows=(
  "╔═▌ F L A S H ▐$(repeat ═ 41)╗"
  "║       System/program has detected error #:  68        ║██"
  "║  Consult your manuals & fix your problem, then ...    ║██"
  "║              Press any key to continue!               ║██"
  "╚$(repeat ═ 55)╝██"
  "  $(repeat █ 57)"
)
window_row() { local line; line=$(row "$1"); printf '%s' "${line:11:${#flash_rows[$1 - 9]}}"; }
window_row_is() { [[ $(window_row "$1") == "${flash_rows[$1 - 9]}" ]]; }

# Prints an elite listing and sees error 68 in the FLASH window; any key brings back the
# main menu. $1 says which printer it is.
refused() {
  local case=$1
  t send-keys -t e2e c
  wait_until "$case: the manager's menu" row_holds 2 "M G R ' S    M E N U"
  t send-keys -t e2e p
  wait_until "$case: the mode screen" row_holds 9 "Press <E> for elite mode"
  t send-keys -t e2e e
  wait_until "$case: the error window" window_row_is 14
  for ((at = 9; at <= 14; at++)); do
    window_row_is $at || fail "$case: row $at is '$(row $at)'"
  done
  # The text white on black, the frame light red on black, blinking (black while off).
  [[ $(console_colours_at 10 S) == "97 40" ]] || fail "$case: colours of the text: $(console_colours_at 10 S)"
  [[ $(console_colours_at 9 ╔) == @("91 40"|"30 40") ]] || fail "$case: colours of ╔: $(console_colours_at 9 ╔)"
  t send-keys -t e2e x
  wait_until "$case: the main menu after the error" main_menu
  [[ ! -e $work/club/LPT1-OUT.PRN ]] || fail "$case: the listing went to LPT1-OUT.PRN"
}

# "foreground background" as the terminal's codes of the 16 colours (30 to 37 and 90 to
# 97, 40 to 47 and 100 to 107), which Wine's console writes, in effect at the first
# `glyph` of row `row`. Wine writes its console's default colours, light grey on black,
# as the terminal's defaults (39 and 49), and these stand for them here.
console_colours_at() {
  local line prefix code part fg=37 bg=40
  line=$(t capture-pane -p -e -t e2e | sed -n "${1}p")
  prefix=${line%%"$2"*}
  [[ $prefix != "$line" ]] || fail "no $2 on row $1"
  prefix="$(t capture-pane -p -e -t e2e | head -n $(($1 - 1)))$prefix"
  while read -r code; do
    code=${code#$'\e['}
    code=${code%m}
    [[ -n $code ]] || code=0
    for part in ${code//;/ }; do
      case $part in
        0) fg=37 bg=40 ;;
        39) fg=37 ;;
        49) bg=40 ;;
        3[0-7] | 9[0-7]) fg=$part ;;
        4[0-7] | 10[0-7]) bg=$part ;;
      esac
    done
  done < <(grep -o $'\e\[[0-9;]*m' <<<"$prefix" || true)
  echo "$fg $bg"
}

rm -f "$work/exit-status"
t start-server \; set -g escape-time 0 \; set -g remain-on-exit on \; set -g default-terminal xterm-256color \; \
  new-session -d -s e2e -x 80 -y 25 -c "$work/club" \
  "wine $(printf '%q' "$modc_exe"); echo \$? >$(printf '%q' "$work/exit-status")"
wait_until "the main menu" main_menu

port=$(winepath -w "$work/printed.ps")
wine "$wine_printer" "$port" "TEEWISE Test Printer" --not-default || fail "cannot give Wine a printer"
refused "printers without a default"

# Windows keeps the default printer's name in the registry, as "name,winspool,port".
set_default() {
  wine reg add 'HKCU\Software\Microsoft\Windows NT\CurrentVersion\Windows' /v Device /d "$1" /f >/dev/null ||
    fail "cannot name the default printer $1"
}
set_default "TEEWISE Removed Printer,winspool,FILE:"
refused "a default printer since removed"

wine "$wine_printer" "$(winepath -w "$work/no-such-folder/printed.ps")" "TEEWISE Unplugged Printer" ||
  fail "cannot give Wine a printer whose port cannot be written"
refused "a default printer whose port cannot be written"

set_default "TEEWISE Test Printer,winspool,$port"
print_listing e
wait_seconds=120 wait_until "the printed document" document_whole "$work/printed.ps"
grep -q '^%%Title: Course Listing' "$work/printed.ps" || fail "the document printed is not the listing"
[[ ! -e $work/club/LPT1-OUT.PRN ]] || fail "a listing went to LPT1-OUT.PRN"

t send-keys -t e2e F2
wait_until "the WARNING screen" row_holds 12 "All  Files  Have  Been  CLOSED !"
t send-keys -t e2e Enter
wait_until "the end of MODC.exe" program_ended
[[ $(exit_status) == 0 ]] || fail "MODC.exe's exit status $(exit_status)"
echo "ok"
