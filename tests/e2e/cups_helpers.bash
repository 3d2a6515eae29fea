# A CUPS scheduler of the test's own, sourced after tmux_helpers.bash: cupsd with its
# configuration, spool, logs and a loopback port chosen now in $work/cups, and a
# cups-pdf queue $queue of A4 paper whose PDFs land in $work/cups/out, each named by
# its job number (the jobs of LPTPDF share one title). cups-pdf reads
# its settings from /etc/cups/cups-pdf-QUEUE.conf alone, so that file is written for
# this queue's name, unique to the run, and removed at the end. The scheduler's own
# backend runs only as root: without root, or without cupsd and cups-pdf, the test
# skips (77) saying why.
skip() {
  echo "SKIP: $*" >&2
  exit 77
}
[[ $(id -u) == 0 ]] || skip "a scheduler of the test's own runs cups-pdf only as root"
command -v cupsd >/dev/null || skip "cupsd is not installed (package cups)"
command -v lpadmin >/dev/null || skip "lpadmin is not installed (package cups-client)"
[[ -x /usr/lib/cups/backend/cups-pdf ]] || skip "cups-pdf is not installed (package printer-driver-cups-pdf)"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
[[ -f $ppd ]] || skip "cups-pdf's driver $ppd is missing"
command -v gs >/dev/null || skip "ghostscript, which cups-pdf runs, is not installed"

queue="TEEWISE_TEST_$$_${RANDOM}"
cups=$work/cups
# The scheduler's filters run as the user lp, who must reach the job files.
chmod 0711 "$work"
mkdir -p "$cups"/{root,spool/tmp,cache,state,log,pdf-spool,out}
chmod 0755 "$cups" "$cups/root"
chmod 1777 "$cups/out"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export CUPS_SERVER="127.0.0.1:$port"

cat >"$cups/root/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
LogLevel info
WebInterface No
Browsing Off
DefaultAuthType None
<Location />
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$cups/root/cups-files.conf" <<CONF
ServerRoot $cups/root
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
Printcap $cups/printcap
User lp
Group lp
SystemGroup root
CONF
pdf_conf=/etc/cups/cups-pdf-$queue.conf
printf 'Out %s\nAnonDirName %s\nLog %s\nSpool %s\nLabel 2\n' "$cups/out" "$cups/out" "$cups/log" "$cups/pdf-spool" \
  >"$pdf_conf" || skip "cannot write $pdf_conf, where cups-pdf reads a queue's settings"

scheduler_pid=
eval "tmux_$(declare -f cleanup)"
cleanup() {
  stop_scheduler
  rm -f "$pdf_conf"
  tmux_cleanup
}

scheduler_runs() { [[ $(lpstat -r 2>&1) == "scheduler is running" ]]; }
start_scheduler() {
  setsid cupsd -f -c "$cups/root/cupsd.conf" -s "$cups/root/cups-files.conf" </dev/null >>"$cups/log/cupsd.out" 2>&1 &
  scheduler_pid=$!
  wait_until "the print server" scheduler_runs
}
stop_scheduler() {
  [[ -n $scheduler_pid ]] || return 0
  kill "$scheduler_pid" 2>/dev/null || true
  wait "$scheduler_pid" 2>/dev/null || true
  scheduler_pid=
}

start_scheduler
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" 2>/dev/null || skip "lpadmin cannot add a cups-pdf queue"
lpstat -p "$queue" >/dev/null || skip "the new queue $queue is not known to the scheduler"

# The PDFs the queue made, oldest first.
queue_pdfs() { ls -tr "$cups/out"/*.pdf 2>/dev/null || true; }
queue_holds() { (($(queue_pdfs | wc -l) >= $1)); }

# A failure shows the printer's log and the scheduler's end of log besides the screen.
eval "screen_$(declare -f fail)"
fail() {
  echo "--- the printer's log:" >&2
  cat "$work/log" >&2 2>/dev/null || true
  echo "--- the scheduler's log:" >&2
  tail -n 15 "$cups/log/error_log" >&2 2>/dev/null || true
  tail -n 5 "$cups/log/cups-pdf-${queue}_log" >&2 2>/dev/null || true
  screen_fail "$@"
}
