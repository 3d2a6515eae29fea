#!/usr/bin/env bash
# MODC in a real terminal: its window stands at its cells in its box characters and
# colours, a key sent by the terminal ends it with exit code 0, and the terminal is
# given back. Run once where the terminfo entry knows the modified key and once where
# only the program's own decoding of xterm sequences can understand it.
source "$(dirname "$0")/tmux_helpers.bash"
modc=$1

blank11=$(repeat ' ' 11)
expected_rows=(
  "$blank11╔═▌ TEEWISE ▐$(repeat ═ 43)╗"
  "$blank11║$(repeat ' ' 55)║██"
  "$blank11║$(repeat ' ' 20)Press any key.$(repeat ' ' 21)║██"
  "$blank11║$(repeat ' ' 55)║██"
  "$blank11╚$(repeat ═ 55)╝██"
  "$(repeat ' ' 13)$(repeat █ 57)"
)

check_run() {
  local type=$1 key=$2
  start_program "$modc" "$type"
  wait_until "the window" row_is 13 "${expected_rows[4]}"
  for i in "${!expected_rows[@]}"; do
    [[ $(row $((9 + i))) == "${expected_rows[i]}" ]] || fail "$type: row $((9 + i)) is '$(row $((9 + i)))'"
  done
  for r in 1 2 3 4 5 6 7 8 15 16 17 18 19 20 21 22 23 24 25; do
    [[ -z $(row "$r") ]] || fail "$type: row $r is not blank"
  done
  [[ $(pane '#{alternate_on} #{cursor_flag}') == "1 0" ]] || fail "$type: not on the alternate screen with the cursor hidden"

  if [[ $type == *256color ]]; then
    # White on blue, and the shadow black on black, in the palette entries nearest VGA.
    [[ $(colours_at 9 ╔) == "231 19" ]] || fail "colours of ╔: $(colours_at 9 ╔)"
    [[ $(colours_at 11 P) == "231 19" ]] || fail "colours of the text: $(colours_at 11 P)"
    [[ $(colours_at 13 ╝) == "231 19" ]] || fail "colours of ╝: $(colours_at 13 ╝)"
    [[ $(colours_at 14 █) == "16 16" ]] || fail "colours of the shadow: $(colours_at 14 █)"
  fi

  t send-keys -t e2e "$key"
  wait_until "the end of the program" program_ended
  [[ $(exit_status) == 0 ]] || fail "$type: exit status $(exit_status)"
  wait_until "the alternate screen to be left" alternate_screen_left
  ! t capture-pane -p -t e2e | grep -q '[╔║╚█]' || fail "$type: the window is still on the screen"
  t kill-server
}

check_run xterm-256color S-F10
check_run screen C-M-DC
echo "ok"
