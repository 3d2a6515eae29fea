# Helpers for the end-to-end tests: a program of the suite in its own tmux server, in
# an 80 x 25 window, in a temporary folder. Sourced by the test scripts.
set -euo pipefail
export LC_ALL=C.UTF-8

socket="teewise-e2e-$$-${RANDOM}"
work=$(mktemp -d)
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

t() { tmux -u -L "$socket" -f /dev/null "$@"; }

fail() {
  echo "FAIL: $*" >&2
  if t has-session -t e2e 2>/dev/null; then
    echo "--- the screen:" >&2
    t capture-pane -p -t e2e >&2 || true
  fi
  exit 1
}

# Starts program $1 with terminal type $2 in a fresh session "e2e", in a window of 80
# columns and $3 rows (25 when not given). A shell around it writes its exit status to
# a file: tmux now and then fails to reap a pane's process, and then never learns its
# status. The pane stays after the end, so that its last screen can be read.
start_program() {
  rm -f "$work/exit-status"
  local command
  command=$(printf '%q; echo $? >%q' "$1" "$work/exit-status")
  t start-server \; set -g escape-time 0 \; set -g remain-on-exit on \; set -g default-terminal "$2" \; \
    new-session -d -s e2e -x 80 -y "${3:-25}" -c "$work" -e "LSAN_OPTIONS=${LSAN_OPTIONS:-}" "$command"
}

# The program's process id: the child of the shell in the pane.
program_pid() { ps -o pid= --ppid "$(pane '#{pane_pid}')" | tr -d ' '; }

pane() { t display -p -t e2e "$1"; }
row() { t capture-pane -p -t e2e | sed -n "${1}p" | sed 's/ *$//'; }

# Polls until the command succeeds; the deadline (60 seconds, or wait_seconds) is only
# for a program that hangs: on a busy machine, or in Wine's first start of a prefix, a
# program may take tens of seconds over what takes it a moment alone.
wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + ${wait_seconds:-60}))
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.05
  done
}

program_ended() { [[ -s $work/exit-status ]]; }

# Whether no program holds a lock on the folder lock's byte (the first) of file $1. A
# lock that a server holds for its client (Wine's for a Windows program, Samba's for a
# machine on the network) goes once the server has seen its client end, which on a
# busy machine is a while after the client's process is gone.
lock_byte_free() {
  python3 - "$1" <<'PYTHON'
import fcntl, os, struct, sys
layout = 'hhqqi4x'  # struct flock: type, whence, start, length, pid
descriptor = os.open(sys.argv[1], os.O_RDWR)
asked = struct.pack(layout, fcntl.F_WRLCK, os.SEEK_SET, 0, 1, 0)
sys.exit(0 if struct.unpack(layout, fcntl.fcntl(descriptor, fcntl.F_GETLK, asked))[0] == fcntl.F_UNLCK else 1)
PYTHON
}

# From the main menu of the course program in session e2e, prints the listing of type $1
# (e or c) and waits for the main menu, which comes back once the listing has been sent.
print_listing() {
  row_contains() { [[ $(row "$1") == *"$2"* ]]; }
  t send-keys -t e2e c
  wait_until "the manager's menu" row_contains 2 "M G R ' S    M E N U"
  t send-keys -t e2e p
  wait_until "the mode screen" row_contains 9 "Press <E> for elite mode"
  t send-keys -t e2e "$1"
  wait_until "the main menu after the listing" row_contains 2 "M A I N   M E N U"
}
exit_status() { cat "$work/exit-status"; }
alternate_screen_left() { [[ $(pane '#{alternate_on}') == 0 ]]; }
row_is() { [[ $(row "$1") == "$2" ]]; }

# "foreground background" as 256-colour numbers in effect at the first `glyph` of row
# `row`, read from the escape sequences of capture-pane -e (which carry their state
# from one line on to the next).
colours_at() {
  local line prefix code fg=default bg=default
  line=$(t capture-pane -p -e -t e2e | sed -n "${1}p")
  prefix=${line%%"$2"*}
  [[ $prefix != "$line" ]] || fail "no $2 on row $1"
  prefix="$(t capture-pane -p -e -t e2e | head -n $(($1 - 1)))$prefix"
  while read -r code; do
    code=${code#$'\e['}
    code=${code%m}
    local -a parts
    IFS=';' read -r -a parts <<<"$code"
    local i=0
    ((${#parts[@]} > 0)) || parts=(0)
    while ((i < ${#parts[@]})); do
      case ${parts[i]} in
        0 | '') fg=default bg=default ;;
        39) fg=default ;;
        49) bg=default ;;
        38) fg=${parts[i + 2]}; i=$((i + 2)) ;;
        48) bg=${parts[i + 2]}; i=$((i + 2)) ;;
      esac
      i=$((i + 1))
    done
  done < <(grep -o $'\e\[[0-9;]*m' <<<"$prefix" || true)
  echo "$fg $bg"
}

repeat() { local s="" i; for ((i = 0; i < $2; i++)); do s+=$1; done; printf '%s' "$s"; }

# A setup from the first-run window to the suite menu, each step as "keys|row|text": the
# keys, then the row and the text that shows once they have been taken.
# Enter answers every question but the printer model (G) and the access key (K).
setup_steps=(
  "c|3|Use Numeric Keys To Select Graphic Device"
  "Enter|5|Please enter the ABBREVIATION you wish to use"
  "Enter|7|Please enter a NAME that you wish"
  "Enter|9|Please enter a LOCATION that you wish"
  "Enter|11|Do You Wish 9/18 Hole Course Length ?"
  "Enter|13|Please Enter Your Course Rating"
  "Enter|5|Use Alpha Keys To Select Printer Device"
  "g Enter|15|Is this printer CONNECTED to your system"
  "Enter|17|What comments do you wish to display for"
  "Enter|19|Select your System Access Key:"
  "k Enter|5|System Choices For Your TEEWISE Program:"
  "y|10|Start-up Module"
)
