#!/usr/bin/env bash
# MODC in kitty, a terminal that speaks the kitty keyboard protocol, on a virtual X
# screen (Xvfb) of the test's own, typed into with xdotool and read with kitty's remote
# control. Esc and a letter sent in one burst are two keys: Esc at the main menu draws
# it again, and C opens the manager's menu; read the old way they would be Alt with
# the letter, and message 1. Alt+1, which kitty reports in the protocol, is one key
# there too: message 8 on the manager's menu. Ctrl+Alt with the separate Del key, which
# kitty tells from the keypad's, is no hot key there; with the keypad's Del it is.
# Skipped (77) where kitty, Xvfb or xdotool is missing or kitty cannot open its window
# (it draws with OpenGL), saying why.
source "$(dirname "$0")/tmux_helpers.bash"
modc=$1
club=$4

skip() {
  echo "SKIP: $*"
  exit 77
}
for tool in kitty Xvfb xdotool; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (make deps installs kitty, xvfb and xdotool)"
done

# The helpers' folder, waits and clean-up; the screen is kitty's, not a tmux pane's.
xvfb_pid=
kitty_pid=
end_x() {
  [[ -z $kitty_pid ]] || kill "$kitty_pid" 2>/dev/null || true
  [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  cleanup
}
trap end_x EXIT

screen_text() { kitty @ --to "unix:$work/kitty.sock" get-text 2>/dev/null || true; }
row() { screen_text | sed -n "${1}p" | sed 's/ *$//'; }
row_holds() { [[ $(row "$1") == *"$2"* ]]; }

fail() {
  echo "FAIL: $*" >&2
  echo "--- the screen:" >&2
  screen_text >&2
  echo "--- kitty said:" >&2
  cat "$work/kitty.log" >&2 || true
  exit 1
}

# A display of its own: Xvfb picks a free number and writes it to the descriptor.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
display_known() { [[ -s $work/display ]]; }
deadline=$((SECONDS + 60))
until display_known; do
  ((SECONDS < deadline)) && kill -0 "$xvfb_pid" 2>/dev/null || skip "Xvfb does not start: $(cat "$work/xvfb.log")"
  sleep 0.05
done
export DISPLAY=":$(head -n 1 "$work/display")"

"$club" "$work" 3
command=$(printf '%q; echo $? >%q' "$modc" "$work/exit-status")
kitty --config NONE -o allow_remote_control=socket-only --listen-on "unix:$work/kitty.sock" \
  -o remember_window_size=no -o initial_window_width=90c -o initial_window_height=28c \
  --title "teewise-e2e-$$" -d "$work" sh -c "$command" >"$work/kitty.log" 2>&1 &
kitty_pid=$!
window_open() { [[ -n $(xdotool search --name "teewise-e2e-$$" 2>/dev/null) ]]; }
deadline=$((SECONDS + 60))
until window_open; do
  if ! kill -0 "$kitty_pid" 2>/dev/null || ((SECONDS >= deadline)); then
    skip "kitty cannot open its window here: $(tr '\n' ' ' <"$work/kitty.log")"
  fi
  sleep 0.1
done
window=$(xdotool search --name "teewise-e2e-$$" | head -n 1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
keys() { xdotool key --clearmodifiers --delay 0 "$@"; }

wait_until "the main menu" row_holds 2 "M A I N   M E N U"
keys Escape c
wait_until "the manager's menu after Esc and C" row_holds 2 "M G R ' S    M E N U"
row_holds 20 "There are currently ***3 records" || fail "the count line is '$(row 20)'"
! row_holds 18 "You must enter the correct information !" || fail "Esc and C were read as Alt+C"

keys alt+1
wait_until "message 8 after Alt+1" row_holds 18 "You have made an improper selection !"
row_holds 2 "M G R ' S    M E N U" || fail "Alt+1 left the manager's menu"
keys x
wait_until "the manager's menu again" row_holds 20 "There are currently ***3 records"

# Ctrl+Alt with the separate Del key is no Ctrl+Alt+Del, as on a PC: a key without text,
# which the menu passes over, so that Alt+1 after it shows message 8 there (at the main
# menu it would be message 1). With the keypad's Del (Num Lock off) it returns to the
# main menu.
keys ctrl+alt+Delete alt+1
wait_until "message 8 after Ctrl+Alt and the separate Del, and Alt+1" \
  row_holds 18 "You have made an improper selection !"
row_holds 2 "M G R ' S    M E N U" || fail "Ctrl+Alt and the separate Del left the manager's menu"
keys x
wait_until "the manager's menu after message 8" row_holds 20 "There are currently ***3 records"
keys ctrl+alt+KP_Delete
wait_until "the main menu after Ctrl+Alt and the keypad's Del" row_holds 2 "M A I N   M E N U"

keys F2
wait_until "the WARNING screen" row_holds 12 "All  Files  Have  Been  CLOSED !"
keys Return
wait_until "the end of the program" program_ended
[[ $(exit_status) == 0 ]] || fail "exit status $(exit_status)"
echo "ok"
