#!/usr/bin/env bash
# The virtual printer serving a club folder while MODC prints in a real terminal: an
# elite and a condensed listing become two PDFs in the served folder, each at its pitch
# as measured from the positions of its text; then the same through a print queue (a
# stand-in lp on PATH), fitted to the printable area. A printer that stops reading still
# gives the listing error 24 after its time-out, once its pipe is full, and prints what
# the pipe held when it goes on; with the printer stopped by Ctrl+C the
# pipe is gone and a listing is collected in a plain LPT1, which the next start prints
# first and keeps. A printer killed outright leaves its pipe: the listing is refused at
# once with error 68, and the next start takes the pipe over and removes it at its end.
source "$(dirname "$0")/tmux_helpers.bash"
modc=$1 lptpdf=$3 club_folder=$4
source "$(dirname "$0")/printer_helpers.bash"

"$club_folder" "$work" 120 || fail "cannot lay out the club folder"
mkdir -p "$work/pdfs"

stop_printer() {
  t send-keys -t srv C-c
  printer_ended_well
  grep -q ' stopped$' "$work/log" || fail "no stop in the log: $(cat "$work/log")"
  t kill-session -t srv
}
jobs_logged() { (($(grep -c ' job [0-9]*: ' "$work/log" || true) >= $1)); }

# Prints the listing of type $1 (e or c) from the main menu and waits for the menu again.
print_listing() {
  to_mode_screen
  t send-keys -t e2e "$1"
  # The main menu comes back only once the listing has been sent.
  wait_until "the main menu after the listing" main_menu
}

# Characters per inch on the first page of PDF $1, from where the text stands: the
# rule of a course block starts in column 4, the " Name" beside it in column 31.
pitch_of() {
  pdftotext -f 1 -l 1 -bbox "$1" - | awk '
    /<word / { match($0, /xMin="[0-9.]+"/); x = substr($0, RSTART + 6, RLENGTH - 7) + 0 }
    /====================/ && !rule { rule = x }
    />Name</ && !name { name = x }
    END { if (rule && name) printf "%.2f\n", 27 * 72 / (name - rule) }'
}

start_printer "--to $work/pdfs"
start_program "$modc" xterm-256color
wait_until "the main menu" main_menu
print_listing e
print_listing c
wait_until "two jobs in the log" jobs_logged 2
mapfile -t pdfs < <(sed -n 's/.* written to \(.*\.pdf\)$/\1/p' "$work/log")
[[ ${#pdfs[@]} == 2 ]] || fail "the log names ${#pdfs[@]} PDFs: $(cat "$work/log")"
[[ $(ls "$work/pdfs" | wc -l) == 2 ]] || fail "the folder holds $(ls "$work/pdfs")"
[[ $(pitch_of "${pdfs[0]}") == 12.00 ]] || fail "the elite listing at $(pitch_of "${pdfs[0]}") characters an inch"
[[ $(pitch_of "${pdfs[1]}") == 17.00 ]] || fail "the condensed listing at $(pitch_of "${pdfs[1]}") characters an inch"
pages=$(pdfinfo "${pdfs[0]}" | sed -n 's/^Pages: *//p')
[[ $pages == $(((2 + 10 * 120 + 65) / 66)) ]] || fail "the elite listing has $pages pages"
pdftotext "${pdfs[1]}" - | grep -q "PALMETTO DUNES COURSE 120" || fail "the last course is not in the condensed listing"
stop_printer

# Through the print queue.
start_printer "--printer OFFICE"
print_listing e
wait_until "the queue's job" test -s "$work/queue/0.pdf"
mapfile -t args <"$work/queue/0.args"
[[ " ${args[*]} " == *" -d OFFICE "* ]] || fail "lp was given: ${args[*]}"
# Fitted into Letter less a quarter inch: 66 lines in 10.5 inches, 12 / (10.5 / 11) an inch.
[[ $(pitch_of "$work/queue/0.pdf") == 12.57 ]] || fail "the queued listing at $(pitch_of "$work/queue/0.pdf")"
grep -q ' job 1: 19 pages, sent to the print queue OFFICE$' "$work/log" || fail "the log says: $(cat "$work/log")"
grep -q 'serving LPT1 to the print queue OFFICE, on Letter paper, fitted to its printable area (95.5 %)' \
  "$work/log" || fail "the log says: $(cat "$work/log")"

# A printer that takes no more bytes: its pipe holds a mebibyte, a dozen of these
# listings, and once it is full the listing's time-out holds, error 24. Started again,
# the printer prints every listing the pipe held.
error_24() { row_holds 10 "System/program has detected error #:  24"; }
listing_ended() { main_menu || error_24; }
kill -STOP "$(printer_pid)"
listings=0
until error_24; do
  ((listings < 20)) || { kill -CONT "$(printer_pid)"; fail "no error 24 from the stopped printer"; }
  to_mode_screen
  t send-keys -t e2e c
  listings=$((listings + 1))
  deadline=$((SECONDS + 40))
  until listing_ended; do
    ((SECONDS < deadline)) || { kill -CONT "$(printer_pid)"; fail "listing $listings came to no end"; }
    sleep 0.2
  done
done
((listings > 1)) || { kill -CONT "$(printer_pid)"; fail "the stopped printer's pipe held no listing"; }
kill -CONT "$(printer_pid)"
t send-keys -t e2e x
wait_until "the main menu after the error" main_menu
# The job before, the listings held whole, and the one cut short by the error.
queued_jobs() { (($(grep -c ', sent to the print queue OFFICE$' "$work/log" || true) >= $1)); }
wait_until "the held listings printed" queued_jobs $((1 + listings))
(($(grep -c ' job [0-9]*: 19 pages, sent to the print queue OFFICE$' "$work/log") >= listings)) ||
  fail "the held listings were not printed whole: $(cat "$work/log")"
stop_printer

# No printer: the listing goes into a plain LPT1, printed and kept at the next start.
print_listing e
[[ -f $work/LPT1 && -s $work/LPT1 ]] || fail "no plain LPT1 was made"
collected=$(cksum <"$work/LPT1")
before=$(ls "$work/queue" | grep -c '\.pdf$')
start_printer "--printer OFFICE"
wait_until "the collected listing in the queue" test -s "$work/queue/$before.pdf"
[[ $(cksum <"$work/LPT1.001") == "$collected" ]] || fail "LPT1.001 is not the collected listing"
grep -q "LPT1 held $(stat -c %s "$work/LPT1.001") bytes: kept as LPT1.001, printed first" "$work/log" ||
  fail "the log says: $(cat "$work/log")"
stop_printer

# Killed outright: the pipe stays with no reader, and the listing is refused at once.
start_printer "--printer OFFICE"
kill -KILL "$(printer_pid)"
wait_until "the killed printer's end" test -s "$work/printer-status"
t kill-session -t srv
[[ -p $work/LPT1 ]] || fail "the killed printer's pipe is gone"
to_mode_screen
t send-keys -t e2e e
wait_until "error 68" row_holds 10 "System/program has detected error #:  68"
t send-keys -t e2e x
wait_until "the main menu after the error" main_menu
# The next start knows the pipe as the killed one's, serves it and removes it.
start_printer "--printer OFFICE"
wait_until "the pipe taken over" grep -q "LPT1 was left by a server that was stopped: taken over" "$work/log"
before=$(ls "$work/queue" | grep -c '\.pdf$')
print_listing c
wait_until "the listing in the queue" test -s "$work/queue/$before.pdf"
stop_printer
echo "ok"
