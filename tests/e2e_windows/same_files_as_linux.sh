#!/usr/bin/env bash
# MODS.exe in a real console under Wine, in a tmux pane: set up from nothing with the
# same keys as on Linux, it starts MODC.exe in the same console, a course is added, and
# F2 ends it with exit code 0. The files written are byte for byte those that the Linux
# programs write for the same keys, and the console shows the same screens. A second
# MODC.exe in the same folder while the first runs is refused with error 70.
# Arguments: MODS.exe, then the folder of the Linux MODS and MODC.
source "$(dirname "$0")/../e2e/tmux_helpers.bash"
mods_exe=$(realpath "$1")
linux_programs=$(realpath "$2")
: "${WINEPREFIX:?a Wine prefix of the test run}"

# Row 0 stands for anywhere on the screen.
row_holds() {
  if (($1 == 0)); then t capture-pane -p -t e2e | grep -qF -- "$2"; else [[ $(row "$1") == *"$2"* ]]; fi
}
screen_text() { t capture-pane -p -t e2e | sed "s/ *$//; s/[0-9][0-9]:[0-9][0-9]:[0-9][0-9]/hh:mm:ss/g"; }
# The screen once the program has drawn all of it: the text waited for comes before the
# rest of its screen, so the screen counts once it shows the same twice in a row.
settled_screen() {
  local before now
  before=$(screen_text)
  for _ in $(seq 60); do
    sleep 0.25
    now=$(screen_text)
    [[ $now == "$before" ]] && break
    before=$now
  done
  printf '%s\n' "$now"
}

# The whole session, step by step: each key goes once its screen shows, as a key typed
# during a pause would end that pause and be taken by it. Every screen reached is kept
# in $work/screens-$1 for the comparison of the two machines.
run_session() {
  local name=$1 command=$2 folder=$work/club-$1
  mkdir -p "$folder"
  rm -f "$work/exit-status"
  : >"$work/screens-$name"
  local shell_command
  shell_command=$(printf 'cd %q && %s; echo $? >%q' "$folder" "$command" "$work/exit-status")
  t start-server \; set -g escape-time 0 \; set -g remain-on-exit on \; set -g default-terminal xterm-256color \; \
    new-session -d -s e2e -x 80 -y 25 -c "$folder" "$shell_command"
  local steps=(
    "|13|Press <C> to continue!"
    "${setup_steps[@]}"
    "c|10|Course Generator"
    "c|2|M G R ' S    M E N U"
    "a|2|A D D   N E W   R E C O R D S"
    "a|7|Please Enter Course I.D. #"
    "1 2 Enter|8|Please Enter Course Name"
    "P i n e Space V a l l e y Enter|0|Please Enter Course Location"
    "C l e m e n t o n Enter|19|accurate, and spelled correct (*Y or N)"
    "y|14|Press any key to continue."
    "x|2|M A I N   M E N U"
    "F2|12|All  Files  Have  Been  CLOSED !"
    "Enter|||"
  )
  local step keys at text
  for step in "${steps[@]}"; do
    IFS='|' read -r keys at text <<<"$step"
    # shellcheck disable=SC2086
    [[ -z $keys ]] || t send-keys -t e2e $keys
    [[ -z $at ]] || wait_until "$name: '$text' after '$keys'" row_holds "$at" "$text"
    [[ -z $at ]] || { settled_screen; echo "----"; } >>"$work/screens-$name"
  done
  wait_until "$name: the end of the programs" program_ended
  [[ $(exit_status) == 0 ]] || fail "$name: exit status $(exit_status)"
}

run_session linux "$(printf '%q' "$linux_programs/MODS")"
t kill-server
run_session windows "wine $(printf '%q' "$mods_exe")"
t kill-server
diff "$work/screens-linux" "$work/screens-windows" || fail "the screens differ"

# The same files, byte for byte: the settings and the course file with its new course
# (dated today on both), and nothing else; the folder lock's file went with MODC.exe.
[[ $(ls "$work/club-windows") == $(ls "$work/club-linux") ]] ||
  fail "the files differ: $(ls "$work/club-windows") against $(ls "$work/club-linux")"
for file in "$work"/club-linux/*; do
  cmp "$file" "$work/club-windows/${file##*/}" || fail "${file##*/} differs"
done
[[ $(wc -c <"$work/club-windows/ITEM.002") == 113 ]] || fail "no course in the course file"

# One course program at a time in a club folder: a second MODC.exe is refused with 70.
modc_exe=$(dirname "$mods_exe")/MODC.exe
cd "$work/club-windows"
rm -f "$work/exit-status"
t start-server \; set -g escape-time 0 \; set -g remain-on-exit on \; \
  new-session -d -s e2e -x 80 -y 25 "wine $(printf '%q' "$modc_exe"); echo \$? >$(printf '%q' "$work/exit-status")"
wait_until "the first MODC's main menu" row_holds 2 "M A I N   M E N U"
t new-session -d -s second -x 80 -y 25 "wine $(printf '%q' "$modc_exe")"
second_shows() { t capture-pane -p -t second | grep -qF -- "$1"; }
wait_until "the second MODC's error 70" second_shows "System/program has detected error #:  70"
t send-keys -t e2e F2
wait_until "the first MODC's WARNING screen" row_holds 12 "All  Files  Have  Been  CLOSED !"
t send-keys -t e2e Enter
wait_until "the end of the first MODC" program_ended
[[ $(exit_status) == 0 ]] || fail "the first MODC's exit status $(exit_status)"
cmp "$work/club-linux/ITEM.002" ITEM.002 || fail "the course file changed"
echo "ok"
