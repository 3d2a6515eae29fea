#!/usr/bin/env bash
# The course program's first frame, which it writes whole over the blank screen, and
# the same screen drawn again by ncurses' own update from nothing (as it is once the
# program is continued after a stop) hold the same cells: each character with its
# colours and attributes as the terminal took them, on terminals of 256 colours, of 8
# with bold for the bright ones, and of none. The time of day is left out, as a second
# may pass between the two.
source "$(dirname "$0")/tmux_helpers.bash"
modc=$1
club_folder=$4

"$club_folder" "$work" 52 || fail "the club folder could not be laid out"

screen_holds() { t capture-pane -p -t e2e | grep -q "$1"; }
stopped() { [[ $(ps -o stat= -p "$(program_pid)") == T* ]]; }
row_holds() { [[ $(row "$1") == *"$2"* ]]; }
# Every cell of the screen with the sequences that give its colours and attributes.
cells() { t capture-pane -p -e -t e2e | sed -E 's/[0-9]{1,2}:[0-9]{2}:[0-9]{2}/hh:mm:ss/g' >"$1"; }
same_cells() { cells "$work/again" && /usr/bin/python3 "$(dirname "$0")/screen_cells.py" "$work/first" "$work/again" >"$work/differences"; }

check_type() {
  local type=$1
  # A server of its own for each type: a new one on the socket of the one just ended
  # may find it still going away.
  socket="$base_socket-$type"
  t start-server \; set -g escape-time 0 \; set -g default-terminal "$type" \; \
    new-session -d -s e2e -x 80 -y 25 -c "$work" -e "LSAN_OPTIONS=${LSAN_OPTIONS:-}" \
    "env -i PATH=/usr/bin:/bin TERM=$type LC_ALL=C.UTF-8 LSAN_OPTIONS=${LSAN_OPTIONS:-} PS1='$ ' bash --norc --noprofile -i"
  wait_until "the shell's prompt" screen_holds '^\$'
  t send-keys -t e2e "$(printf '%q' "$modc")" Enter
  wait_until "$type: the main menu" row_holds 2 "M A I N   M E N U"
  # The frame is written in one piece; the clock's next tick may follow.
  cells "$work/first"
  grep -q 'Course Generator' "$work/first" || fail "$type: the main menu is not whole"

  kill -s TSTP "$(program_pid)"
  wait_until "$type: the program to stop" stopped
  wait_until "$type: the alternate screen to be left" alternate_screen_left
  t send-keys -t e2e "fg" Enter
  local deadline=$((SECONDS + 15))
  until same_cells || ((SECONDS >= deadline)); do sleep 0.05; done
  same_cells || fail "$type: the screen drawn again differs from the first frame: $(cat "$work/differences")"

  t send-keys -t e2e F2
  wait_until "$type: the WARNING screen" screen_holds WARNING
  t send-keys -t e2e x
  wait_until "$type: the program's end" alternate_screen_left
  t kill-server
}

base_socket=$socket
for type in xterm-256color xterm linux xterm-mono; do check_type "$type"; done
echo "ok"
