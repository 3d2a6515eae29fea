#!/usr/bin/env bash
# MODC in a real terminal: started in an empty folder it reports the missing settings
# file in its F L A S H window, at its cells in its box characters and colours; a key
# leads to the main menu, C to the manager's menu, a return key sent by the terminal
# back to the main menu, F2 to the WARNING screen, and the next key ends it with exit
# code 0, the terminal given back. Run once where the terminfo entry knows the modified
# key and once where only the program's own decoding of xterm sequences understands it.
source "$(dirname "$0")/tmux_helpers.bash"
modc=$1

blank11=$(repeat ' ' 11)
expected_rows=(
  "$blank11╔═▌ F L A S H ▐$(repeat ═ 41)╗"
  "$blank11║       System/program has detected error #:  53        ║██"
  "$blank11║  Consult your manuals & fix your problem, then ...    ║██"
  "$blank11║              Press any key to continue!               ║██"
  "$blank11╚$(repeat ═ 55)╝██"
  "$(repeat ' ' 13)$(repeat █ 57)"
)

row_holds() { [[ $(row "$1") == *"$2"* ]]; }

check_run() {
  local type=$1 return_key=$2
  start_program "$modc" "$type"
  wait_until "the error window" row_is 13 "${expected_rows[4]}"
  for i in "${!expected_rows[@]}"; do
    [[ $(row $((9 + i))) == "${expected_rows[i]}" ]] || fail "$type: row $((9 + i)) is '$(row $((9 + i)))'"
  done
  [[ $(pane '#{alternate_on}') == 1 ]] || fail "$type: not on the alternate screen"
  if [[ $type == *256color ]]; then
    # Blinking light red on black, the text white, the shadow light grey: the palette
    # entries nearest the VGA colours.
    [[ $(colours_at 9 ╔) == "203 16" ]] || fail "colours of ╔: $(colours_at 9 ╔)"
    [[ $(colours_at 10 S) == "231 16" ]] || fail "colours of the text: $(colours_at 10 S)"
    [[ $(colours_at 14 █) == "248 16" ]] || fail "colours of the shadow: $(colours_at 14 █)"
  fi

  t send-keys -t e2e x
  wait_until "the main menu" row_holds 2 "M A I N   M E N U"
  t send-keys -t e2e c
  wait_until "the manager's menu" row_holds 2 "M G R ' S    M E N U"
  row_holds 20 "There are currently ***0 records in the COURSE.DAT file." || fail "$type: count line '$(row 20)'"
  t send-keys -t e2e "$return_key"
  wait_until "the main menu after $return_key" row_holds 2 "M A I N   M E N U"
  t send-keys -t e2e F2
  wait_until "the WARNING screen" row_holds 12 "All  Files  Have  Been  CLOSED !"
  t send-keys -t e2e Enter
  wait_until "the end of the program" program_ended
  [[ $(exit_status) == 0 ]] || fail "$type: exit status $(exit_status)"
  wait_until "the alternate screen to be left" alternate_screen_left
  ! t capture-pane -p -t e2e | grep -q '[╔║╚█]' || fail "$type: a window is still on the screen"
  [[ -f $work/ITEM.002 && ! -s $work/ITEM.002 ]] || fail "$type: no empty course file was made"
  t kill-server
}

check_run xterm-256color S-F10
check_run screen C-M-DC
echo "ok"
