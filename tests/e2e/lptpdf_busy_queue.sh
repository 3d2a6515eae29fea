#!/usr/bin/env bash
# The virtual printer in front of a busy print queue, as a club prints through it: a
# stand-in lp that takes 15 seconds a job. MODC prints two listings of 999 courses one
# after the other and meets no error, as the printer reads the pipe while the queue
# works; both listings reach the queue whole, every course's text back through
# pdftotext. A queue that refuses the job leaves it as a PDF in the club folder, named
# in the log. SIGHUP (the printer's window closed) stops the printer as Ctrl+C does: the
# pipe is removed, and the next listing is collected in a plain LPT1.
source "$(dirname "$0")/tmux_helpers.bash"
modc=$1 lptpdf=$3 club_folder=$4
source "$(dirname "$0")/printer_helpers.bash"
courses=999

# As wait_until, for what waits on the slow queue.
wait_long() { wait_seconds=120 wait_until "$@"; }

"$club_folder" "$work" "$courses" || fail "cannot lay out the club folder"
echo 15 >"$work/lp-seconds"

no_error() { ! t capture-pane -p -t e2e | grep -q "System/program has detected error"; }
listing_done() { main_menu || ! no_error; }

# Prints the listing of type $1 from the main menu; the main menu comes back only once
# the whole listing has been sent, and an error box would stand in its place.
print_listing() {
  to_mode_screen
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

start_printer ""
server_pid=$(printer_pid)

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
kill -HUP "$server_pid"
printer_ended_well
[[ ! -e $work/LPT1.spool ]] || fail "the spool is left: $(ls "$work/LPT1.spool")"
grep -q " told to stop: LPT1 is removed" "$work/log" || fail "the log says: $(cat "$work/log")"
to_mode_screen
t send-keys -t e2e c
wait_long "the main menu after the listing" listing_done
no_error || fail "the listing after the hang-up met an error"
[[ -f $work/LPT1 && -s $work/LPT1 ]] || fail "no plain LPT1 was made after the hang-up"
echo "ok"
