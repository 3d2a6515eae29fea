#!/usr/bin/env bash
# The folder lock over a network share: a Samba server in a network namespace of its
# own shares a club folder, and an SMB client there locks the first byte of TEEWISE.LCK
# as a Windows machine's MODC.exe does with LockFileEx. Samba holds that lock as a POSIX
# lock on the server's file: while it stands, MODD backup and MODC on the server get
# error 70; while MODC runs there, the client's lock is refused (0xc0000055, lock not
# granted), and granted once MODC has ended. Skipped where the machine has no Samba, no
# SMB client library or no network namespaces.
source "$(dirname "$0")/tmux_helpers.bash"
modc=$1
modd=$5
python=/usr/bin/python3

if ! command -v smbd >/dev/null || ! command -v smbclient >/dev/null ||
  ! "$python" -c 'import impacket' 2>/dev/null; then
  echo "no Samba or no impacket here: skipped"
  exit 77
fi
# Namespaces are named machine-wide: the name is this run's alone.
namespace="teewise-smb-$$-${RANDOM}"
if ! ip netns add "$namespace" 2>/dev/null; then
  echo "no network namespace can be made here: skipped"
  exit 77
fi
server=$work/server
finish() {
  # The server's whole session, whether or not it has written its pid file yet.
  if [[ -n ${smbd:-} ]]; then kill -TERM -- "-$smbd" 2>/dev/null || true; fi
  ip netns del "$namespace" 2>/dev/null || true
  cleanup
}
trap finish EXIT
mkdir -p "$server"/{priv,lock,state,cache,log} "$work/club"
cat >"$server/smb.conf" <<CONF
[global]
  interfaces = 127.0.0.1
  bind interfaces only = yes
  smb ports = 445
  private dir = $server/priv
  lock directory = $server/lock
  state directory = $server/state
  cache directory = $server/cache
  pid directory = $server
  log file = $server/log/smbd
  map to guest = Bad User
  guest account = root
  server min protocol = SMB2
  load printers = no
  printcap name = /dev/null
  disable spoolss = yes
[club]
  path = $work/club
  read only = no
  guest ok = yes
  force user = root
  posix locking = yes
CONF
in_namespace() { ip netns exec "$namespace" "$@"; }
in_namespace ip link set lo up
# A session of its own: when it ends, smbd signals its whole process group.
setsid ip netns exec "$namespace" smbd --foreground --no-process-group -s "$server/smb.conf" </dev/null >"$server/smbd.out" 2>&1 &
smbd=$!
serving() { in_namespace smbclient -N -s "$server/smb.conf" //127.0.0.1/club -c ls >/dev/null 2>&1; }
wait_until "the Samba server" serving

# The client holds its lock while its standard input, a pipe, stays open. Its answer is
# a whole line of its standard output; what Python says on its standard error (a warning
# of a library) is no answer.
client_answered() { grep -qE '^(granted|refused .*)$' "$work/client-$1" || ! kill -0 "$client" 2>/dev/null; }
start_client() {
  mkfifo "$work/hold-$1"
  in_namespace "$python" "$(dirname "$0")/smb_lock.py" <"$work/hold-$1" >"$work/client-$1" 2>"$work/client-$1.err" &
  client=$!
  exec {holding}>"$work/hold-$1"
  wait_until "the SMB client's answer" client_answered "$1"
  [[ -s $work/client-$1 ]] || fail "the SMB client ended without an answer: $(cat "$work/client-$1.err")"
}
client_ended() { ! kill -0 "$client" 2>/dev/null; }
# Ends the client, and where it was granted its lock waits until Samba has let the lock
# go: it does once it has seen the client's connection end, which on a busy machine may
# take a while.
let_go() {
  exec {holding}>&-
  wait_until "the end of the SMB client" client_ended
  if [[ $(cat "$work/client-$1") == granted ]]; then wait_until "the SMB client's lock to be let go" lock_byte_free "$work/club/TEEWISE.LCK"; fi
}

start_client first
[[ $(cat "$work/client-first") == granted ]] || fail "the SMB client was refused: $(cat "$work/client-first")"
status=0
(cd "$work/club" && "$modd" backup) >"$work/out" 2>"$work/err" || status=$?
[[ $status == 70 ]] || fail "MODD backup beside the SMB client's lock exited $status: $(cat "$work/err")"
row_holds() { [[ $(row "$1") == *"$2"* ]]; }
# MODC in the shared folder, past the error 53 of a folder without settings.
start_modc() {
  rm -f "$work/exit-status"
  t start-server \; set -g escape-time 0 \; set -g remain-on-exit on \; \
    new-session -d -s e2e -x 80 -y 25 -c "$work/club" "$(printf '%q; echo $? >%q' "$modc" "$work/exit-status")"
  wait_until "MODC's error 53" row_holds 10 "System/program has detected error #:  53"
  t send-keys -t e2e x
}
start_modc
wait_until "MODC's error 70 beside the SMB client" row_holds 10 "System/program has detected error #:  70"
t kill-server
let_go first

start_modc
wait_until "MODC's main menu" row_holds 2 "M A I N   M E N U"
start_client beside
[[ $(cat "$work/client-beside") == "refused 0xc0000055" ]] ||
  fail "the SMB client beside MODC said: $(cat "$work/client-beside")"
let_go beside
t send-keys -t e2e F2
wait_until "the WARNING screen" row_holds 12 "All  Files  Have  Been  CLOSED !"
t send-keys -t e2e Enter
wait_until "the end of MODC" program_ended
start_client after
[[ $(cat "$work/client-after") == granted ]] || fail "the SMB client after MODC said: $(cat "$work/client-after")"
let_go after
echo "ok"
