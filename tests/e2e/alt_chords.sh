#!/usr/bin/env bash
# MODC in tmux, which sends Alt and Ctrl+Alt with a key as Esc and the key's byte: each
# chord is one key that names no choice, never Esc. Ctrl+Alt+K on the manager's menu
# shows message 8 and the manager's menu stays; Alt+1 in the browse shows message 8 and
# the browse begins again at the first course; in the save stage of a change the chords
# are ignored and S still writes the change.
source "$(dirname "$0")/tmux_helpers.bash"
modc=$1
club=$4

row_holds() { [[ $(row "$1") == *"$2"* ]]; }
improper="You have made an improper selection !"

"$club" "$work" 3
start_program "$modc" xterm-256color
wait_until "the main menu" row_holds 2 "M A I N   M E N U"

t send-keys -t e2e c
wait_until "the manager's menu" row_holds 20 "There are currently ***3 records"
for chord in C-M-k M-1 M-x; do
  t send-keys -t e2e "$chord"
  wait_until "message 8 after $chord" row_holds 18 "$improper"
  row_holds 2 "M G R ' S    M E N U" || fail "$chord left the manager's menu"
  t send-keys -t e2e x
  wait_until "the manager's menu after $chord" row_holds 20 "There are currently ***3 records"
done

t send-keys -t e2e b
wait_until "the first course" row_holds 16 "Record Number:  1 of  3"
t send-keys -t e2e PgDn
wait_until "the second course" row_holds 16 "Record Number:  2 of  3"
t send-keys -t e2e M-1
wait_until "message 8 in the browse" row_holds 18 "$improper"
t send-keys -t e2e x
wait_until "the browse from the first course" row_holds 16 "Record Number:  1 of  3"
t send-keys -t e2e q
wait_until "the main menu after the browse" row_holds 2 "M A I N   M E N U"

t send-keys -t e2e c
wait_until "the manager's menu" row_holds 20 "There are currently ***3 records"
t send-keys -t e2e c
wait_until "the identifier question" row_holds 7 "Please Enter Course I.D. #"
t send-keys -t e2e 0002 Enter
wait_until "the choice of a field" row_holds 18 "Select appropriate letter to change"
t send-keys -t e2e n Enter
wait_until "the name question" row_holds 9 "Please Enter New Course Name"
t send-keys -t e2e "WILD DUNES" Enter
wait_until "the choice again" row_holds 18 "Select appropriate letter to change"
t send-keys -t e2e Enter
wait_until "the save stage" row_holds 3 "ave Record"
for chord in M-1 C-M-k M-q M-s M-=; do
  t send-keys -t e2e "$chord"
done
t send-keys -t e2e s
wait_until "the main menu after the save" row_holds 2 "M A I N   M E N U"
grep -q "WILD DUNES" "$work/ITEM.002" || fail "the chords of the save stage dropped the change"
echo "ok"
