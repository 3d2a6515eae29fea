#!/usr/bin/env bash
# The serving printer killed at every step of its work: a server traced by strace is
# killed outright (SIGKILL) at the N-th call of one system call, for every N until its
# run ends without that call coming N times; the calls are those that make, name and
# remove its pipe, spool, jobs and PDFs. strace counts the calls of each thread apart,
# so that the hand-over's calls on the job's own files are swept once more, traced by
# their path alone. After each, the next server starts, prints what
# the killed one left and a listing of its own, and stops. Whatever the moment, it leaves
# no pipe and no spool, every PDF is whole, no listing is printed twice, and the listing
# the killed server had written a PDF of is never lost.
source "$(dirname "$0")/tmux_helpers.bash"
lptpdf=$3

skip() {
  echo "SKIP: $*" >&2
  exit 77
}
command -v strace >/dev/null || skip "strace is not installed"
strace -f -o /dev/null -e inject=getpid:error=EPERM true 2>/dev/null || skip "strace cannot trace here (no ptrace)"

round=$work/round
traced=
next=
# A failure leaves no server of the sweep running.
eval "tmux_$(declare -f cleanup)"
cleanup() {
  # The traced server first: it would outlive strace.
  [[ -z $traced ]] || pkill -KILL -P "$traced" 2>/dev/null || true
  [[ -z $traced ]] || kill -KILL "$traced" 2>/dev/null || true
  [[ -z $next ]] || kill -KILL "$next" 2>/dev/null || true
  [[ -z ${writer:-} ]] || kill -KILL "$writer" 2>/dev/null || true
  tmux_cleanup
}
fail_round() {
  fail "killed at $call ${path:-} #$n: $1
--- the killed server's log:
$(cat "$round/log1" 2>/dev/null)
--- the next server's log:
$(cat "$round/log2" 2>/dev/null)
--- the folder: $(cd "$round" && find . | sort | tr '\n' ' ')"
}

# Sends listing $1 to the pipe, given up once server $2 has ended: the traced server may
# have been killed before it read, and a writer of a pipe that no one reads waits for
# ever. However busy the machine, a server that runs is given the time it takes.
send() {
  sh -c "printf '\\033@LISTING %s\\r\\n' '$1' >LPT1" 2>/dev/null &
  writer=$! reader=$2
  wait_until "listing $1 to be sent or its server to end" sent_or_reader_gone
  kill "$writer" 2>/dev/null || true
  wait "$writer" 2>/dev/null || true
}
sent_or_reader_gone() { ! kill -0 "$writer" 2>/dev/null || ! kill -0 "$reader" 2>/dev/null; }
traced_done() { ! kill -0 "$traced" 2>/dev/null; }
traced_serves() { traced_done || { [[ -p $round/LPT1 ]] && grep -q ' serving LPT1' "$round/log1"; }; }
traced_took_it() { traced_done || grep -q ' job 1: ' "$round/log1"; }
next_serves() { grep -q ' serving LPT1' "$round/log2" || ! kill -0 "$next" 2>/dev/null; }
next_printed() { grep -q ' job [0-9]*: .*written to' "$round/log2" && pdfs_hold TWO; }
pdfs_hold() {
  local text
  text=$(for pdf in "$round"/out/*.pdf; do pdftotext "$pdf" - 2>/dev/null || true; done)
  [[ $text == *"LISTING $1"* ]]
}

# One round: killed at the n-th call of $call.
sweep_round() {
  rm -rf "$round"
  mkdir -p "$round/out"
  cd "$round"
  # LeakSanitizer cannot run under a tracer.
  ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null ${path:+-P "$path"} -e trace="$call" \
    -e inject="$call":signal=SIGKILL:when="$n" "$lptpdf" --serve --to out --quiet 0.2 LPT1 >log1 2>&1 &
  traced=$!
  wait_until "the traced server to serve or end" traced_serves
  if ! traced_done; then
    send ONE "$traced"
    wait_until "the traced server to take the listing or end" traced_took_it
    pkill -TERM -P "$traced" LPTPDF 2>/dev/null || true
  fi
  traced_status=0
  wait "$traced" || traced_status=$?

  "$lptpdf" --serve --to out --quiet 0.2 LPT1 >log2 2>&1 &
  next=$!
  wait_until "the next server" next_serves
  kill -0 "$next" 2>/dev/null || fail_round "the next server did not start"
  [[ -p LPT1 ]] || fail_round "the next server serves no pipe"
  send TWO "$next"
  local deadline=$((SECONDS + 60))
  until next_printed; do
    ((SECONDS < deadline)) || fail_round "the next server printed no listing"
    sleep 0.05
  done
  kill -TERM "$next"
  local status=0
  wait "$next" || status=$?
  ((status == 0)) || fail_round "the next server ended with $status"

  [[ ! -e LPT1 ]] || fail_round "a pipe is left"
  [[ ! -e LPT1.spool ]] || fail_round "the spool is left: $(ls -a LPT1.spool)"
  [[ -z $(find . -name '.*' ! -name . ! -name ..) ]] || fail_round "hidden files are left"
  local pdf ones=0 twos=0
  for pdf in out/*.pdf; do
    pdfinfo "$pdf" >/dev/null 2>&1 || fail_round "$pdf is no whole PDF"
    ones=$((ones + $(pdftotext "$pdf" - | grep -c 'LISTING ONE' || true)))
    twos=$((twos + $(pdftotext "$pdf" - | grep -c 'LISTING TWO' || true)))
  done
  ((ones <= 1 && twos == 1)) || fail_round "listing one printed $ones times, listing two $twos times"
  if grep -q ' job 1: .*written to' log1; then ((ones == 1)) || fail_round "the killed server's listing is lost"; fi
  cd "$work"
}

export LSAN_OPTIONS=${LSAN_OPTIONS:-}
job=LPT1.spool/000001.job
for sweep in mkdir mknodat rename renameat2 linkat unlink fsync ftruncate write \
  "openat $job" "unlink $job" "linkat $job.to.new" "rename $job.to.new" "unlink $job.to"; do
  read -r call path <<<"$sweep"
  for ((n = 1; n <= 60; n++)); do
    sweep_round
    # 137: killed by the injection; else the n-th call never came, and the call is swept.
    ((traced_status == 137)) || break
  done
  ((n > 1)) || [[ -z $path ]] || fail "no $call on $path was ever made"
  echo "$call ${path:-}: swept over $((n - 1)) kills"
done
echo "ok"
