#!/usr/bin/env bash
# Ended by a signal, MODC gives the terminal back before it dies of the signal: a
# termination signal, and a crash signal through the reset that is safe in a handler.
source "$(dirname "$0")/tmux_helpers.bash"
modc=$1

for signal in TERM HUP SEGV; do
  start_program "$modc" xterm-256color
  wait_until "the error window" row_is 9 "$(repeat ' ' 11)╔═▌ F L A S H ▐$(repeat ═ 41)╗"
  kill -s "$signal" "$(program_pid)"
  wait_until "the end of the program" program_ended
  [[ $(exit_status) == $((128 + $(kill -l "$signal"))) ]] || fail "SIG$signal: exit status $(exit_status)"
  wait_until "the alternate screen to be left" alternate_screen_left
  ! t capture-pane -p -t e2e | grep -q '[╔║╚█]' || fail "SIG$signal: the window is still on the screen"
  t kill-server
done
echo "ok"
