#!/usr/bin/env bash
# The idle cost of MODC at its main menu under Wine against the Linux build: each waits
# at the menu in a tmux pane of its own for SECONDS seconds (the clock redraws once a
# second), and the processor time of everything that runs for it is taken: the program
# alone on Linux; under Wine the program, the Wine server and the console host, each
# told apart and summed. Arguments: MODC.exe, the Linux MODC, and, when given, the floor
# probe (wine_idle_floor.exe of bench/windows/: one wait and one console write a second),
# measured under Wine in the same way. Prints the shares of one processor and their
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

# Time on a processor of the processes, in microseconds, from /proc/<pid>/schedstat
# (nanoseconds; utime and stime tick in hundredths of a second and read 0 for a
# program this quiet).
run_time_of() {
  local sum=0 pid
  for pid in "$@"; do
    [[ -r /proc/$pid/schedstat ]] && sum=$((sum + $(awk '{print int($1 / 1000)}' "/proc/$pid/schedstat")))
  done
  echo "$sum"
}

# The processes matching a pattern; with `only_our_prefix` set, only those of our Wine
# prefix, since other Wine servers may run beside ours.
pids_matching() {
  local pid
  for pid in $(pgrep -f "$1"); do
    if [[ -n ${only_our_prefix:-} ]]; then
      tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    fi
    echo "$pid"
  done
}

# The system calls a second that the processes make, every thread of each, counted by
# strace over SECONDS seconds: a strace for each process, all at once.
system_calls_of() {
  local pid tid arguments
  for pid in "$@"; do
    arguments=()
    for tid in /proc/"$pid"/task/*; do arguments+=(-p "${tid##*/}"); done
    ((${#arguments[@]} > 0)) || continue
    timeout -s INT "$seconds" strace -c -q -o "$work/calls.$pid" "${arguments[@]}" 2>/dev/null &
  done
  wait
  cat "$work"/calls.* 2>/dev/null | awk -v seconds="$seconds" '$NF == "total" { calls += $4 }
    END { printf "%.1f\n", calls / seconds }'
  rm -f "$work"/calls.*
}

# Starts $1 at its main menu in a pane and prints, for each of the patterns after it,
# the share of one processor in millionths that the processes matching it
# take while the program waits there; then, for each, its system calls a second over
# as long again (apart, as strace slows what it watches).
idle_shares() {
  local command=$1
  shift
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
  local pattern pids before=() after=() i=0
  for pattern in "$@"; do
    mapfile -t pids < <(pids_matching "$pattern")
    before+=("$(run_time_of "${pids[@]}")")
  done
  sleep "$seconds"
  for pattern in "$@"; do
    mapfile -t pids < <(pids_matching "$pattern")
    after+=("$(run_time_of "${pids[@]}")")
  done
  local calls=()
  for pattern in "$@"; do
    mapfile -t pids < <(pids_matching "$pattern")
    calls+=("$(system_calls_of "${pids[@]}")")
  done
  t kill-server
  for pattern in "$@"; do
    echo $(((after[i] - before[i]) / seconds))
    i=$((i + 1))
  done
  printf '%s\n' "${calls[@]}"
}

percent() { awk "BEGIN { printf \"%.3f\", $1 / 10000 }"; }

mapfile -t linux_figures < <(idle_shares "$(printf '%q' "$modc")" "^$modc\$")
linux=${linux_figures[0]} linux_calls=${linux_figures[1]}
only_our_prefix=1
mapfile -t wine < <(idle_shares "wine $(printf '%q' "$modc_exe")" "MODC.exe" "wineserver" "conhost.exe")
wine_sum=$((wine[0] + wine[1] + wine[2]))
echo "info: system calls a second at the main menu, Linux: $linux_calls;" \
  "Wine: the program ${wine[3]}, Wine's server ${wine[4]}, its console host ${wine[5]}"
awk -v linux="$linux_calls" -v program="${wine[3]}" -v server="${wine[4]}" -v host="${wine[5]}" 'BEGIN {
  if (linux > 0) printf "info: system calls, Wine / Linux: %.1f with the server, %.1f with the console host too\n",
    (program + server) / linux, (program + server + host) / linux }'
echo "info: idle at the main menu, Linux: $(percent "$linux") % of one processor"
echo "info: idle at the main menu, Wine: $(percent "$wine_sum") % (the program $(percent "${wine[0]}") %," \
  "Wine's server $(percent "${wine[1]}") %, its console host $(percent "${wine[2]}") %)"
if ((linux > 0)); then
  echo "info: ratio Wine / Linux: $(awk "BEGIN { printf \"%.1f\", $wine_sum / $linux }")," \
    "the program alone: $(awk "BEGIN { printf \"%.1f\", ${wine[0]} / $linux }")"
else
  echo "info: ratio Wine / Linux: Linux took no measurable time in ${seconds} s"
fi
if [[ -n ${3:-} ]]; then
  floor_exe=$(realpath "$3")
  mapfile -t floor < <(idle_shares "wine $(printf '%q' "$floor_exe")" "${floor_exe##*/}" "wineserver" "conhost.exe")
  echo "info: the floor under Wine, a wait and a console write a second (${floor_exe##*/}): system calls a" \
    "second, the program ${floor[3]}, Wine's server ${floor[4]}, its console host ${floor[5]};" \
    "$(percent $((floor[0] + floor[1] + floor[2]))) % of one processor (the program $(percent "${floor[0]}") %)"
  awk -v linux="$linux_calls" -v program="${floor[3]}" -v server="${floor[4]}" 'BEGIN {
    if (linux > 0) printf "info: the floor'"'"'s system calls, program and server, over Linux MODC'"'"'s: %.1f\n",
      (program + server) / linux }'
fi
