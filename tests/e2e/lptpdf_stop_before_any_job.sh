#!/usr/bin/env bash
# The virtual printer started in a club folder and stopped before any listing came:
# into a folder (--to) and through a print queue (a stand-in lp on PATH), by each stop
# signal, it ends with 0 and leaves the club folder as it found it: no pipe, no spool,
# and nothing in the folder of --to, whose check at start leaves no file of its own.
source "$(dirname "$0")/tmux_helpers.bash"
lptpdf=$3
source "$(dirname "$0")/printer_helpers.bash"

club=$work/club
mkdir -p "$club/pdfs"
printf 'club file\r\n' >"$club/ITEM.002"

# The folder's names, with the hidden ones, each with its kind.
listing() { (cd "$1" && find . -mindepth 1 -printf '%y %p\n' | LC_ALL=C sort); }
before=$(listing "$club")

serving() { grep -q 'Ctrl+C ends$' "$work/log"; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

for options in "--to pdfs" "--printer OFFICE"; do
  for signal in TERM INT HUP; do
    : >"$work/log"
    # In a script's background SIGINT comes ignored; the printer catches it all the same.
    (cd "$club" && exec env PATH="$work/bin:$PATH" "$lptpdf" --serve $options) >>"$work/log" 2>&1 &
    pid=$!
    wait_seconds=60 wait_until "the printer serving ($options)" serving
    [[ -p $club/LPT1 && -d $club/LPT1.spool ]] || fail "no pipe or spool while serving ($options)"
    kill "-$signal" "$pid"
    wait_seconds=60 wait_until "the printer to end on SIG$signal ($options)" ended
    status=0
    wait "$pid" || status=$?
    [[ $status == 0 ]] || fail "SIG$signal ($options): the printer ended with $status"
    grep -q ' stopped$' "$work/log" || fail "SIG$signal ($options): no stop in the log"
    grep -q ' job ' "$work/log" && fail "SIG$signal ($options): a job was served"
    [[ $(listing "$club") == "$before" ]] ||
      fail "SIG$signal ($options): the club folder holds $(diff <(echo "$before") <(listing "$club"))"
  done
done
echo "ok"
