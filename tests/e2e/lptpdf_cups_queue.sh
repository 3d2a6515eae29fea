#!/usr/bin/env bash
# The virtual printer in front of a real print queue: a CUPS scheduler of the test's own
# with a cups-pdf queue of A4 paper, LPTPDF serving the club folder from a locale that
# names no country, MODC printing both listings. The queue's own PDFs hold text in the
# embedded face (no page turned into a picture), every course, a few kilobytes a page,
# on A4 sheets with no word off the sheet. With the scheduler stopped while a listing is
# sent, the listing waits in the spool and reaches the queue once the scheduler is
# started again, with no hand. A stopped queue prints the job once started; a queue that
# rejects jobs has it kept as a PDF. At start, an unknown queue is refused, and a
# scheduler that is not running is said to be so.
source "$(dirname "$0")/tmux_helpers.bash"
modc=$1 lptpdf=$3 club_folder=$4
source "$(dirname "$0")/cups_helpers.bash"
courses=120

fail_log() { fail "$1"; }

"$club_folder" "$work" "$courses" || fail "cannot lay out the club folder"

row_holds() { [[ $(row "$1") == *"$2"* ]]; }
main_menu() { row_holds 2 "M A I N   M E N U"; }
no_error() { ! t capture-pane -p -t e2e | grep -q "System/program has detected error"; }
listing_done() { main_menu || ! no_error; }
print_one() {
  t send-keys -t e2e c
  wait_until "the manager's menu" row_holds 2 "M G R ' S    M E N U"
  t send-keys -t e2e p
  wait_until "the mode screen" row_holds 9 "Press <E> for elite mode"
  t send-keys -t e2e "$1"
  wait_until "the main menu after the listing" listing_done
  no_error || fail "the listing of type $1 met an error"
}

# The queue's PDF $1 of a listing: text in the embedded face, every course in order, a
# few kilobytes a page, A4 sheets, every word within the sheet.
check_queue_pdf() {
  local pdf=$1 fonts pages size expected
  fonts=$(pdffonts "$pdf")
  grep -Eq '^[A-Z]{6}\+DejaVuSansMono +(TrueType|Type 1C|CID TrueType).* yes +yes ' <<<"$fonts" ||
    fail "$pdf does not embed the listing's face: $fonts"
  expected=$(seq -f "PALMETTO DUNES COURSE %g" 1 "$courses")
  [[ $(pdftotext "$pdf" - | grep -o 'PALMETTO DUNES COURSE [0-9]*') == "$expected" ]] ||
    fail "$pdf does not hold every course as text"
  pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
  ((pages >= 10)) || fail "$pdf has $pages pages"
  pdfinfo "$pdf" | grep -Eq '^Page size: +595(\.[0-9]+)? x 841\.[0-9]+ pts|^Page size: +595(\.[0-9]+)? x 842 pts' ||
    fail "$pdf is not on A4: $(pdfinfo "$pdf" | grep 'Page size')"
  size=$(stat -c %s "$pdf")
  ((size < pages * 10000)) || fail "$pdf takes $size bytes for $pages pages"
  pdftotext -bbox "$pdf" - | awk '
    /<page / { match($0, /width="[0-9.]+"/); w = substr($0, RSTART + 7, RLENGTH - 8) + 0
               match($0, /height="[0-9.]+"/); h = substr($0, RSTART + 8, RLENGTH - 9) + 0 }
    /<word / { n++
      for (k = 1; k <= 4; k++) {
        key = k == 1 ? "xMin" : k == 2 ? "yMin" : k == 3 ? "xMax" : "yMax"
        match($0, key "=\"-?[0-9.]+\""); v[k] = substr($0, RSTART + length(key) + 2, RLENGTH - length(key) - 3) + 0
      }
      if (v[1] < 0 || v[2] < 0 || v[3] > w || v[4] > h) { print "off the sheet: " $0; bad = 1 } }
    END { if (n < 1000) { print "only " n " words"; bad = 1 }; exit bad }' >"$work/bbox" ||
    fail "$pdf: $(head -3 "$work/bbox")"
}

command=$(printf 'LC_ALL=C.UTF-8 LANG=C.UTF-8 CUPS_SERVER=%q %q --serve --printer %q --quiet 2 >>%q 2>&1; echo $? >%q' \
  "$CUPS_SERVER" "$lptpdf" "$queue" "$work/log" "$work/printer-status")
t start-server \; set -g escape-time 0 \; new-session -d -s srv -x 80 -y 25 -c "$work" \
  -e "LSAN_OPTIONS=${LSAN_OPTIONS:-}" "$command"
wait_until "the printer's pipe" test -p "$work/LPT1"
grep -q "serving LPT1 to the print queue $queue, on A4 paper, fitted to its printable area (97.1 %) (the print queue $queue's default); Ctrl+C ends" \
  "$work/log" || fail_log "the start does not name the queue's paper"

start_program "$modc" xterm-256color
wait_until "the main menu" main_menu
print_one e
print_one c
wait_seconds=60 wait_until "the queue's two PDFs" queue_holds 2
sleep_until_whole() { ! pgrep -f "cups-pdf.*$queue" >/dev/null; }
wait_seconds=60 wait_until "cups-pdf to finish" sleep_until_whole
mapfile -t pdfs < <(queue_pdfs)
check_queue_pdf "${pdfs[0]}"
check_queue_pdf "${pdfs[1]}"
grep -q " job 1: [0-9]* pages, sent to the print queue $queue$" "$work/log" || fail_log "no job 1 line"
grep -q " job 2: [0-9]* pages, sent to the print queue $queue$" "$work/log" || fail_log "no job 2 line"

# The scheduler away while a listing is sent: the job waits, then reaches the queue.
stop_scheduler
print_one e
wait_until "the job to wait" grep -q " job 3: waits: the print server is not running" "$work/log"
compgen -G "$work/LISTING-*.pdf" >/dev/null && fail_log "the waiting job was kept as a PDF"
start_scheduler
wait_seconds=60 wait_until "the waiting job in the queue" grep -q " job 3: [0-9]* pages, sent to the print queue $queue$" \
  "$work/log"
wait_seconds=60 wait_until "the queue's third PDF" queue_holds 3
wait_seconds=60 wait_until "cups-pdf to finish" sleep_until_whole
mapfile -t pdfs < <(queue_pdfs)
check_queue_pdf "${pdfs[2]}"
(($(grep -c ' job 3: waits' "$work/log") == 1)) || fail_log "the wait is logged more than once"
compgen -G "$work/LISTING-*.pdf" >/dev/null && fail_log "a job was kept as a PDF"

# A stopped queue takes the job and prints it once started again; a queue that rejects
# jobs refuses for good, and the job is kept as a PDF in the club folder.
cupsdisable "$queue"
print_one c
wait_until "the job for the stopped queue" grep -q " job 4: [0-9]* pages, sent to the print queue $queue$" \
  "$work/log"
(($(queue_pdfs | wc -l) == 3)) || fail_log "the stopped queue printed"
cupsenable "$queue"
wait_seconds=60 wait_until "the stopped queue's job once started" queue_holds 4
cupsreject "$queue"
print_one e
wait_until "the refused job" grep -q " job 5: failed: lp: .*; kept as LISTING-" "$work/log"
compgen -G "$work/LISTING-*.pdf" >/dev/null || fail_log "the refused job was not kept"
cupsaccept "$queue"

t send-keys -t srv C-c
wait_until "the printer to stop" test -s "$work/printer-status"
[[ $(cat "$work/printer-status") == 0 ]] || fail_log "the printer ended with $(cat "$work/printer-status")"
[[ ! -e $work/LPT1 && ! -e $work/LPT1.spool ]] || fail_log "the printer left $(ls "$work")"

# At start: a queue the running scheduler does not know is refused; with the scheduler
# stopped, the printer serves and says so.
refusal=$(CUPS_SERVER=$CUPS_SERVER "$lptpdf" --serve --printer NOSUCH_QUEUE "$work/other" 2>&1) &&
  fail "an unknown queue was served"
[[ $refusal == *"the print queue NOSUCH_QUEUE is not known"* ]] || fail "the refusal says: $refusal"
stop_scheduler
rm -f "$work/printer-status"
t new-session -d -s srv2 -x 80 -y 25 -c "$work" -e "LSAN_OPTIONS=${LSAN_OPTIONS:-}" "$command"
wait_until "the printer's pipe" test -p "$work/LPT1"
grep -q " the print server is not running (lpstat -r): the listings wait in the spool until it is$" "$work/log" ||
  fail_log "the start does not say that the print server is not running"
t send-keys -t srv2 C-c
wait_until "the printer to stop" test -s "$work/printer-status"
[[ $(cat "$work/printer-status") == 0 ]] || fail_log "the printer ended with $(cat "$work/printer-status")"
echo "ok"
