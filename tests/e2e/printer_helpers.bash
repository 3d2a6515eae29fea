# Helpers for the virtual printer's end-to-end tests, sourced after tmux_helpers.bash
# with lptpdf set: the printer in a tmux session of its own, MODC's way to its listing,
# and a stand-in for CUPS on PATH ($work/bin). lp keeps what it is given in $work/queue, numbered
# from 0: its arguments (N.args) and a copy of the file (N.pdf, there once lp is done).
# It takes the seconds that $work/lp-seconds holds, as a busy printer's queue does, and
# refuses every job as CUPS does for a queue that is gone while $work/lp-refuses is
# there. lpstat knows the queue OFFICE and names it the default printer.
mkdir -p "$work/queue" "$work/bin"

cat >"$work/bin/lp" <<LP
#!/usr/bin/env bash
if [[ -e "$work/lp-refuses" ]]; then
  echo 'lp: Error - The printer or class does not exist.' >&2
  exit 1
fi
n=\$(ls "$work/queue" | grep -c '\.args\$' || true)
printf '%s\n' "\$@" >"$work/queue/\$n.args"
for file; do :; done
cp "\$file" "$work/queue/\$n.copy"
[[ -s "$work/lp-seconds" ]] && sleep "\$(cat "$work/lp-seconds")"
mv "$work/queue/\$n.copy" "$work/queue/\$n.pdf"
LP

cat >"$work/bin/lpstat" <<'LPSTAT'
#!/usr/bin/env bash
case "$1 $2" in
  "-p OFFICE") echo "printer OFFICE is idle." ;;
  "-p "*) echo "lpstat: Invalid destination name in list \"$2\"." >&2; exit 1 ;;
  "-d "*) echo "system default destination: OFFICE" ;;
  *) exit 1 ;;
esac
LPSTAT
chmod +x "$work/bin/lp" "$work/bin/lpstat"

# A failure shows the printer's log besides the screen.
eval "screen_$(declare -f fail)"
fail() {
  echo "--- the printer's log:" >&2
  cat "$work/log" >&2 2>/dev/null || true
  screen_fail "$@"
}

# The printer, with the options $1, in a session "srv" of its own, so that Ctrl+C reaches
# it as it reaches a user's; its exit status is written when it ends.
start_printer() {
  rm -f "$work/printer-status"
  local command
  command=$(printf 'PATH=%q:$PATH %q --serve --quiet 2 %s >>%q 2>&1; echo $? >%q' "$work/bin" "$lptpdf" "$1" \
    "$work/log" "$work/printer-status")
  t new-session -d -s srv -x 80 -y 25 -c "$work" -e "LSAN_OPTIONS=${LSAN_OPTIONS:-}" "$command"
  wait_until "the printer's pipe" test -p "$work/LPT1"
}
printer_pid() { ps -o pid= --ppid "$(t display -p -t srv '#{pane_pid}')" | tr -d ' '; }
# The printer ended with exit status 0 and left no pipe.
printer_ended_well() {
  wait_until "the printer to stop" test -s "$work/printer-status"
  [[ $(cat "$work/printer-status") == 0 ]] || fail "the printer ended with $(cat "$work/printer-status")"
  [[ ! -e $work/LPT1 ]] || fail "the printer left its pipe behind"
}

row_holds() { [[ $(row "$1") == *"$2"* ]]; }
main_menu() { row_holds 2 "M A I N   M E N U"; }

# From MODC's main menu to the listing's mode screen.
to_mode_screen() {
  t send-keys -t e2e c
  wait_until "the manager's menu" row_holds 2 "M G R ' S    M E N U"
  t send-keys -t e2e p
  wait_until "the mode screen" row_holds 9 "Press <E> for elite mode"
}
