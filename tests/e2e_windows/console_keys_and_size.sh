#!/usr/bin/env bash
# MODS.exe in a real console under Wine, in tmux: Esc, which Wine's console gives by its
# key code alone, ends the program at its first-run window and nothing is written; in a
# console of 24 rows the notice stands whole at the top in place of the screen, and c
# and Enter typed then are dropped with a beep each, so that no setup starts. (Wine's console keeps the
# size it started with, so the screen can only come back in a new start.)
# Arguments: MODS.exe, then the folder of the Linux programs.
source "$(dirname "$0")/../e2e/tmux_helpers.bash"
mods_exe=$(realpath "$1")
: "${WINEPREFIX:?a Wine prefix of the test run}"

start_mods() {
  rm -f "$work/exit-status"
  t start-server \; set -g escape-time 0 \; set -g remain-on-exit on \; \
    new-session -d -s e2e -x 80 -y "$1" -c "$work" \
    "wine $(printf '%q' "$mods_exe"); echo \$? >$(printf '%q' "$work/exit-status")"
}
row_holds() { [[ $(row "$1") == *"$2"* ]]; }

start_mods 25
wait_until "the first-run window" row_holds 13 "Press <C> to continue!"
t send-keys -t e2e Escape
wait_until "the end of MODS.exe after Esc" program_ended
[[ $(exit_status) == 0 ]] || fail "exit status $(exit_status) after Esc"
[[ $(ls "$work") == exit-status ]] || fail "Esc left: $(ls "$work")"
t kill-server

start_mods 24
wait_until "the notice" row_is 2 "Keys are ignored until the window is large enough."
row_is 1 "Please enlarge the window to 80 x 25." || fail "row 1 is '$(row 1)'"
# Each key rings the bell once it has been read and dropped (Wine sounds a Windows beep
# as the terminal's bell).
t set-hook -g alert-bell "run-shell 'echo >>$work/bells'"
bells() { [[ $(wc -l 2>/dev/null <"$work/bells" || echo 0) == "$1" ]]; }
typed=0
for key in c Enter c; do
  t send-keys -t e2e "$key"
  typed=$((typed + 1))
  wait_until "the bell for key $typed ($key)" bells "$typed"
done
row_is 1 "Please enlarge the window to 80 x 25." || fail "row 1 is '$(row 1)' after the keys"
row_is 3 "" || fail "row 3 is '$(row 3)': a key went through the notice"
[[ ! -e $work/ITEM.003 ]] || fail "the settings were written"
echo "ok"
