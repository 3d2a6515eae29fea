#!/usr/bin/env bash
# MODS in a real terminal, set up from nothing: the first-run window without the clock,
# the ten steps answered with Enter (and a letter for the printer and the access key),
# the review accepted, which writes "ITEM.003" at once (readable by no one outside the
# owner and the group), the suite menu with the clock; C writes the same settings
# again, and MODC takes over the same terminal and
# shows its main menu at once, having read the settings (a missing or damaged file
# would show its F L A S H window first). F2 and a key end MODC with exit code 0.
source "$(dirname "$0")/tmux_helpers.bash"
mods=$2

row_holds() { [[ $(row "$1") == *"$2"* ]]; }

start_program "$mods" xterm-256color
wait_until "the first-run window" row_holds 13 "Press <C> to continue!"
[[ -z $(row 2) ]] || fail "the clock shows on the first-run window: '$(row 2)'"

# Each key goes once its step is on the screen, so that a failure names the step
# (keys typed ahead through the pauses are the business of small_window.sh).
for step in "${setup_steps[@]}"; do
  IFS='|' read -r keys at text <<<"$step"
  # shellcheck disable=SC2086
  t send-keys -t e2e $keys
  wait_until "'$text' after $keys" row_holds "$at" "$text"
done
[[ $(row 2) =~ ^\ +[0-9]{2}/[0-9]{2}/[0-9]{2}\ .*M\ A\ I\ N\ \ \ M\ E\ N\ U.*[0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] ||
  fail "no date and time on the suite menu: '$(row 2)'"
[[ -s $work/ITEM.003 ]] || fail "no settings file once the review was accepted"
[[ $(stat -c %a "$work/ITEM.003") == *[0-7][0-7]0 ]] || fail "the settings file is open to others"
[[ $(head -c 1 "$work/ITEM.003") == '"' && $(tail -c 2 "$work/ITEM.003" | od -An -c | tr -d ' ') == '\r\n' ]] ||
  fail "the settings file is not one quoted line"
accepted=$(od -An -tx1 "$work/ITEM.003")

t send-keys -t e2e c
wait_until "MODC's main menu" row_holds 10 "Course Generator"
row_holds 3 "Continue  Player Module  Manager Module" || fail "MODC's menu line is '$(row 3)'"
[[ $(od -An -tx1 "$work/ITEM.003") == "$accepted" ]] || fail "the way out wrote other settings"

t send-keys -t e2e F2
wait_until "the WARNING screen" row_holds 12 "All  Files  Have  Been  CLOSED !"
t send-keys -t e2e Enter
wait_until "the end of the program" program_ended
[[ $(exit_status) == 0 ]] || fail "exit status $(exit_status)"
wait_until "the alternate screen to be left" alternate_screen_left
echo "ok"
