#!/usr/bin/env bash
# MODS hung up (a closed window, a lost link) in the second that follows the review's
# Y: the ten answers are on disk already, one quoted line of 17 items, and the terminal
# is given back. The Y shows only once the settings are written, at the start of that
# second, so the hang-up comes inside it.
source "$(dirname "$0")/tmux_helpers.bash"
mods=$2

row_holds() { [[ $(row "$1") == *"$2"* ]]; }

start_program "$mods" xterm-256color
wait_until "the first-run window" row_holds 13 "Press <C> to continue!"
# Every step but the review's answer.
for step in "${setup_steps[@]:0:${#setup_steps[@]}-1}"; do
  IFS='|' read -r keys at text <<<"$step"
  # shellcheck disable=SC2086
  t send-keys -t e2e $keys
  wait_until "'$text' after $keys" row_holds "$at" "$text"
done
[[ ! -e $work/ITEM.003 ]] || fail "settings written before the review was answered"

pid=$(program_pid)
t send-keys -t e2e y
wait_until "the Y of the review" row_holds 20 "(*Y or N ) ->  Y"
kill -HUP "$pid"
wait_until "the end of the program" program_ended
[[ $(exit_status) == 129 ]] || fail "exit status $(exit_status), not the hang-up's"
wait_until "the alternate screen to be left" alternate_screen_left
[[ -s $work/ITEM.003 ]] || fail "the hang-up in the review's second lost the settings"
line=$(cat "$work/ITEM.003")
[[ $line == '"'*$'"\r' && $(tr -cd ',' <"$work/ITEM.003" | wc -c) -ge 16 ]] ||
  fail "the settings file is not one quoted line of 17 items"
[[ $(wc -l <"$work/ITEM.003") == 1 ]] || fail "the settings file is not one line"
echo "ok"
