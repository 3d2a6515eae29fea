#!/usr/bin/env bash
# Stopped by job control (kill -TSTP, as a shell's suspend sends it), MODC gives the
# terminal back and stops; continued by the shell's fg it takes the terminal again,
# draws its screen whole, and takes keys as before. Run from an interactive shell, as
# a user runs it: a process no shell controls is not stopped by the signal at all.
source "$(dirname "$0")/tmux_helpers.bash"
modc=$1

blank11=$(repeat ' ' 11)
flash_top="$blank11╔═▌ F L A S H ▐$(repeat ═ 41)╗"
row_holds() { [[ $(row "$1") == *"$2"* ]]; }
stopped() { [[ $(ps -o stat= -p "$(program_pid)") == T* ]]; }
screen_holds() { t capture-pane -p -t e2e | grep -q "$1"; }

t start-server \; set -g escape-time 0 \; set -g default-terminal xterm-256color \; \
  new-session -d -s e2e -x 80 -y 25 -c "$work" -e "LSAN_OPTIONS=${LSAN_OPTIONS:-}" \
  "env -i PATH=/usr/bin:/bin TERM=xterm-256color LC_ALL=C.UTF-8 LSAN_OPTIONS=${LSAN_OPTIONS:-} PS1='$ ' bash --norc --noprofile -i"
wait_until "the shell's prompt" screen_holds '^\$'
t send-keys -t e2e "$(printf '%q' "$modc")" Enter
wait_until "the error window" row_is 9 "$flash_top"

kill -s TSTP "$(program_pid)"
wait_until "the program to stop" stopped
wait_until "the alternate screen to be left" alternate_screen_left
wait_until "the shell to tell of the stop" screen_holds 'Stopped'
! t capture-pane -p -t e2e | grep -q '[╔║╚█]' || fail "the window is still on the screen while stopped"

t send-keys -t e2e "fg" Enter
wait_until "the error window drawn again" row_is 9 "$flash_top"
[[ $(pane '#{alternate_on}') == 1 ]] || fail "not on the alternate screen after fg"
! screen_holds 'Stopped' || fail "the shell's lines still show after fg"

t send-keys -t e2e x
wait_until "the main menu" row_holds 2 "M A I N   M E N U"
t send-keys -t e2e F2
wait_until "the WARNING screen" screen_holds WARNING
t send-keys -t e2e x
wait_until "the program's end" alternate_screen_left
t send-keys -t e2e 'echo "status $?"' Enter
wait_until "the program's exit status" screen_holds '^status [0-9]'
screen_holds '^status 0$' || fail "exit status: $(t capture-pane -p -t e2e | grep '^status')"
echo "ok"
