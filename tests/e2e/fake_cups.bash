# A stand-in for CUPS on PATH ($work/bin) for the virtual printer's end-to-end tests,
# sourced after tmux_helpers.bash. lp keeps what it is given in $work/queue, numbered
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
