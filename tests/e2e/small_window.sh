#!/usr/bin/env bash
# MODS started in an 80 x 24 window, the size most terminals open at: tmux does not take
# the request to grow, so the notice stays and says that keys are ignored; c and three
# Enters typed then answer nothing and each rings the bell. Once the window is 80 x 25
# the first-run window is there whole, and the whole setup typed in one burst, without
# waiting for a step or a pause, lands each key in its step ("pga" right after the
# Enter of the display step).
source "$(dirname "$0")/tmux_helpers.bash"
mods=$2

row_holds() { [[ $(row "$1") == *"$2"* ]]; }

start_program "$mods" tmux-256color 24
wait_until "the notice" row_is 2 "Keys are ignored until the window is large enough."
row_is 1 "Please enlarge the window to 80 x 25." || fail "row 1 is '$(row 1)'"

# Each key rings the bell once it has been read and dropped; the window grows only
# after the last, so that none of them can be read as typed into the large window.
t set-hook -g alert-bell "run-shell 'echo >>$work/bells'"
bells() { [[ $(wc -l <"$work/bells" 2>/dev/null || echo 0) == "$1" ]]; }
typed=0
for key in c Enter Enter Enter; do
  t send-keys -t e2e "$key"
  typed=$((typed + 1))
  wait_until "the bell for key $typed ($key)" bells "$typed"
done
t resize-window -t e2e -x 80 -y 25
wait_until "the first-run window" row_holds 13 "Press <C> to continue!"
[[ -z $(row 1) && -z $(row 2) ]] || fail "the notice stayed: '$(row 1)' '$(row 2)'"

t send-keys -t e2e c Enter p g a Enter t e e Space t i m e Enter Enter Enter Enter g Enter Enter Enter k Enter
wait_until "the review" row_holds 5 "System Choices For Your TEEWISE Program:"
row_holds 7 "Default Golf Association:  PGA " || fail "the association is '$(row 7)'"
row_holds 8 "Default Course Name:       TEE TIME " || fail "the title is '$(row 8)'"
row_holds 14 "Manager Access Key:        <Ctrl> + <Alt> + K " || fail "the access key is '$(row 14)'"

t send-keys -t e2e F2
wait_until "the end of the program" program_ended
[[ $(exit_status) == 0 ]] || fail "exit status $(exit_status)"
echo "ok"
