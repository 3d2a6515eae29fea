#!/usr/bin/env bash
# On a terminal that cannot place the cursor (TERM=dumb) both programs say so in one
# line on standard error and end with exit code 1.
source "$(dirname "$0")/tmux_helpers.bash"

for program in "$1" "$2"; do
  name=$(basename "$program")
  rm -f "$work/err"
  # The report is read from a file: tmux may blank a pane's first line when its program
  # ends at once.
  printf '#!/bin/sh\nexec %q 2>%q\n' "$program" "$work/err" >"$work/run"
  chmod +x "$work/run"
  start_program "$work/run" dumb
  wait_until "$name to end" program_ended
  [[ $(exit_status) == 1 ]] || fail "$name ended with $(exit_status)"
  said="$name: terminal type \"dumb\" cannot place the cursor; use a full-screen terminal"
  [[ $(cat "$work/err") == "$said" && $(wc -l <"$work/err") == 1 ]] || fail "$name said '$(cat "$work/err")'"
  t kill-server
done
echo "ok"
