#!/usr/bin/env bash
# A purge stopped during its copying archives nothing twice. SIGTERM, SIGHUP (the
# window closed) and SIGINT sent with kill: MODC takes back what it had added to the
# archive, gives the terminal back and dies of the signal. SIGKILL: nothing of MODC runs, and its next start cuts the archive back and clears the
# work file and the journal. Either way the course file still holds every course, marks
# included, and the archive is as it was before the purge.
source "$(dirname "$0")/tmux_helpers.bash"
modc=$1

# One course record: identifier, date, name, location, mark, six tees, no correction,
# every rating 70.0.
record() {
  printf '%-4s%-10s%-34s%-34s%s' "$1" "12-22-2026" "$2" "BEAUFORT, SC" "$3"
  printf '\x06\x00\x00\x00\x00\x00'
  printf '\x00\x00\x8c\x42%.0s' 1 2 3 4 5 6
}

lay_out_club() {
  rm -f "$work"/ITEM.*
  { record 3 CHARLIE '*'; record 2 BRAVO ' '; record 5 ECHO '*'; record 4 DELTA ' '; record 1 ALPHA '*'; } \
    >"$work/ITEM.002"
  record 0 ZULU '*' >"$work/ITEM.990"
  cp "$work/ITEM.002" "$work/course-file-before"
  cp "$work/ITEM.990" "$work/archive-before"
}

row_holds() { [[ $(row "$1") == *"$2"* ]]; }

# MODC started without settings: past its error window to the main menu.
start_to_main_menu() {
  start_program "$modc" xterm-256color
  wait_until "the error window" row_holds 9 "F L A S H"
  t send-keys -t e2e x
  wait_until "the main menu" row_holds 2 "M A I N   M E N U"
}

# From the start to the purge's copying, stopped after its first archived course has
# been written (identifier order: ALPHA is archived first).
start_purge() {
  start_to_main_menu
  t send-keys -t e2e c
  wait_until "the manager's menu" row_holds 2 "M G R ' S    M E N U"
  t send-keys -t e2e d
  wait_until "the purge's warning" row_holds 2 "D E L E T I N G   R E C O R D S"
  t send-keys -t e2e d
  wait_until "the first archived course" row_holds 16 "Putting  1 record(s) in ITEM.990"
  [[ $(wc -c <"$work/ITEM.990") == 226 ]] || fail "the archive holds $(wc -c <"$work/ITEM.990") bytes, not 2 records"
}

files_as_before() {
  cmp -s "$work/ITEM.002" "$work/course-file-before" || fail "$1: the course file changed"
  cmp -s "$work/ITEM.990" "$work/archive-before" || fail "$1: the archive is $(wc -c <"$work/ITEM.990") bytes long"
  [[ ! -e $work/ITEM.020 && ! -e $work/ITEM.021 ]] || fail "$1: a work file or the journal is left"
}

# The next start, up to its main menu and out by F2.
next_start() {
  start_to_main_menu
  t send-keys -t e2e F2
  wait_until "the WARNING screen" row_holds 12 "All  Files  Have  Been  CLOSED !"
  t send-keys -t e2e Enter
  wait_until "the end of the program" program_ended
  t kill-server
}

for signal in TERM HUP INT; do
  lay_out_club
  start_purge
  kill -s "$signal" "$(program_pid)"
  wait_until "the end of the program" program_ended
  [[ $(exit_status) == $((128 + $(kill -l "$signal"))) ]] || fail "SIG$signal: exit status $(exit_status)"
  wait_until "the alternate screen to be left" alternate_screen_left
  files_as_before "SIG$signal"
  t kill-server
  next_start
  files_as_before "SIG$signal, after the next start"
done

lay_out_club
start_purge
kill -s KILL "$(program_pid)"
wait_until "the end of the program" program_ended
[[ -e $work/ITEM.020 && -e $work/ITEM.021 ]] || fail "SIGKILL: the work file and the journal should be left"
t kill-server
next_start
files_as_before "SIGKILL, after the next start"
echo "ok"
