#!/usr/bin/env bash
# The virtual printer in front of a busy print queue, as a club prints through it: a
# stand-in lp that takes 15 seconds a job. MODC prints two listings of 999 courses one
# after the other and meets no error, as the printer reads the pipe while the queue
# works; both listings reach the queue whole, every course's text back through
# pdftotext. A queue that refuses the job leaves it as a PDF in the club folder, named
# in the log. SIGHUP (the printer's window closed) stops the printer as Ctrl+C does: the
# pipe is removed, and the next listing is collected in a plain LPT1.
source "$(dirname "$0")/tmux_helpers.bash"
source "$(dirname "$0")/fake_cups.bash"
modc=$1 lptpdf=$3 club_folder=$4
courses=999

eval "screen_$(declare -f fail)"
fail() {
  echo "--- the printer's log:" >&2
  cat "$work/log" >&2 2>/dev/null || true
  screen_fail "$@"
}

# As wait_until, for what waits on the slow queue: its deadline is 60 seconds.
wait_long() {
  local what=$1
  shift
  local deadline=$((SECONDS + 60))
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.1
  done
}

"$club_folder" "$work" "$courses" || fail "cannot lay out the club folder"
echo 15 >"$work/lp-seconds"

row_holds() { [[ $(row "$1") == *"$2"* ]]; }
main_menu() { row_holds 2 "M A I N   M E N U"; }
no_error() { ! t capture-pane -p -t e2e | grep -q "System/program has detected error"; }
listing_done() { main_menu || ! no_error; }

# Prints the listing of type $1 from the main menu; the main menu comes back only once
# the whole listing has been sent, and an error box would stand in its place.
print_listing() {
  t send-keys -t e2e c
  wait_until "the manager's menu" row_holds 2 "M G R ' S    M E N U"
  t send-keys -t e2e p
  wait_until "the mode screen" row_holds 9 "Press <E> for elite mode"
  t send-keys -t e2e "$1"
  wait_long "the main menu after the listing" listing_done
  no_error || fail "the listing of type $1 met an error"
}

# Every course, in order, in PDF $1.
all_courses_in() {
  local expected
  expected=$(seq -f "PALMETTO DUNES COURSE %g" 1 "$courses")
  [[ $(pdftotext "$1" - | grep -o 'PALMETTO DUNES COURSE [0-9]*') == "$expected" ]]
}

rm -f "$work/printer-status"
command=$(printf 'PATH=%q:$PATH %q --serve --quiet 2 >>%q 2>&1; echo $? >%q' "$work/bin" "$lptpdf" "$work/log" \
  "$work/printer-status")
t new-session -d -s srv -x 80 -y 25 -c "$work" -e "LSAN_OPTIONS=${LSAN_OPTIONS:-}" "$command"
wait_until "the printer's pipe" test -p "$work/LPT1"
printer_pid=$(ps -o pid= --ppid "$(t display -p -t srv '#{pane_pid}')" | tr -d ' ')

start_program "$modc" xterm-256color
wait_until "the main menu" main_menu
print_listing e
print_listing c
# The first job is in the queue's hands while the second is read; both come through.
wait_long "the first listing in the queue" test -s "$work/queue/0.pdf"
wait_long "the second listing in the queue" test -s "$work/queue/1.pdf"
pages=$(pdfinfo "$work/queue/0.pdf" | sed -n 's/^Pages: *//p')
[[ $pages == $(((2 + 10 * courses + 65) / 66)) ]] || fail "the elite listing has $pages pages"
all_courses_in "$work/queue/0.pdf" || fail "the elite listing lacks courses"
all_courses_in "$work/queue/1.pdf" || fail "the condensed listing lacks courses"
grep -q " job 1: $pages pages, sent to the default printer$" "$work/log" || fail "the log says: $(cat "$work/log")"
wait_long "the second job's log line" grep -q ' job 2: [0-9]* pages, sent to the default printer$' "$work/log"

# A queue that refuses: the listing is kept in the club folder under the time it was read.
touch "$work/lp-refuses"
print_listing e
wait_long "the refused job's log line" grep -q ' job 3: failed: ' "$work/log"
line=$(grep ' job 3: failed: ' "$work/log")
kept=${line##*; kept as }
[[ $line == *"failed: lp: Error - The printer or class does not exist.; kept as LISTING-"????-??-??-????.pdf ]] ||
  fail "the log says: $line"
[[ -s $work/$kept ]] || fail "no PDF kept as $kept"
all_courses_in "$work/$kept" || fail "the kept listing lacks courses"

# The hang-up of the printer's window ends it as Ctrl+C does.
kill -HUP "$printer_pid"
wait_until "the printer to stop" test -s "$work/printer-status"
[[ $(cat "$work/printer-status") == 0 ]] || fail "the printer ended with $(cat "$work/printer-status")"
[[ ! -e $work/LPT1 ]] || fail "the printer left its pipe behind"
[[ ! -e $work/LPT1.spool ]] || fail "the spool is left: $(ls "$work/LPT1.spool")"
grep -q " told to stop: LPT1 is removed" "$work/log" || fail "the log says: $(cat "$work/log")"
t send-keys -t e2e c
wait_until "the manager's menu" row_holds 2 "M G R ' S    M E N U"
t send-keys -t e2e p
wait_until "the mode screen" row_holds 9 "Press <E> for elite mode"
t send-keys -t e2e c
wait_long "the main menu after the listing" listing_done
no_error || fail "the listing after the hang-up met an error"
[[ -f $work/LPT1 && -s $work/LPT1 ]] || fail "no plain LPT1 was made after the hang-up"
echo "ok"
