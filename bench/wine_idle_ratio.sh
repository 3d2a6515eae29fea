#!/usr/bin/env bash
# The idle cost of MODC at its main menu under Wine against the Linux build: each waits
# at the menu in a tmux pane of its own for SECONDS seconds (the clock redraws once a
# second), and the processor time of everything that runs for it is summed: the program
# alone on Linux; under Wine the program, the Wine server and the console host too.
# Arguments: MODC.exe, the Linux MODC. Prints both shares of one processor and their
# ratio; run it with a Wine prefix in WINEPREFIX (tools/with-wine-prefix does that).
set -euo pipefail
modc_exe=$(realpath "$1")
modc=$(realpath "$2")
seconds=${SECONDS_IDLE:-20}
: "${WINEPREFIX:?a Wine prefix}"
socket="teewise-idle-$$"
work=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
t() { tmux -u -L "$socket" -f /dev/null "$@"; }
hz=$(getconf CLK_TCK)

ticks_of() {
  local sum=0 pid
  for pid in "$@"; do
    [[ -r /proc/$pid/stat ]] && sum=$((sum + $(awk '{print $14 + $15}' "/proc/$pid/stat")))
  done
  echo "$sum"
}

# Share of one processor, in per mille, that the processes matching $2 take while $1
# waits at its main menu.
idle_share() {
  local command=$1 pattern=$2
  t start-server \; set -g escape-time 0 \; new-session -d -s idle -x 80 -y 25 -c "$work" "$command"
  local deadline=$((SECONDS + 30))
  until t capture-pane -p -t idle | grep -qF "F L A S H"; do
    ((SECONDS < deadline)) || { echo "no error window from $command" >&2; exit 1; }
    sleep 0.2
  done
  t send-keys -t idle x
  until t capture-pane -p -t idle | grep -qF "M A I N   M E N U"; do
    ((SECONDS < deadline)) || { echo "no main menu from $command" >&2; exit 1; }
    sleep 0.2
  done
  sleep 2
  local pids before after
  mapfile -t pids < <(pgrep -f "$pattern")
  before=$(ticks_of "${pids[@]}")
  sleep "$seconds"
  after=$(ticks_of "${pids[@]}")
  t kill-server
  echo $(((after - before) * 1000 / (hz * seconds)))
}

linux=$(idle_share "$(printf '%q' "$modc")" "^$modc\$")
wine=$(idle_share "wine $(printf '%q' "$modc_exe")" "MODC.exe|wineserver|conhost.exe")
echo "info: idle at the main menu, Linux: ${linux} per mille of one processor"
echo "info: idle at the main menu, Wine (program, server and console): ${wine} per mille"
if ((linux > 0)); then
  echo "info: ratio Wine / Linux: $(awk "BEGIN { printf \"%.1f\", $wine / $linux }")"
else
  echo "info: ratio Wine / Linux: Linux took less than one tick in ${seconds} s"
fi
