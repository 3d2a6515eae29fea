#!/usr/bin/env bash
# One lock for a club folder across the systems: the Linux MODC and MODC.exe under Wine
# in the same folder, each in a tmux pane of its own. Whichever comes first, the second
# gets error 70; the import, backup and restore of the Linux MODD beside MODC.exe, and
# of MODD.exe beside either MODC, exit 70 and change nothing, while the check still
# reads the folder; MODC.exe killed frees the lock for the Linux programs. The
# lock's file stays in the folder, empty.
# Arguments: MODS.exe, then the folder of the Linux MODS, MODC and MODD.
source "$(dirname "$0")/../e2e/tmux_helpers.bash"
mods_exe=$(realpath "$1")
linux_programs=$(realpath "$2")
modc_exe=$(dirname "$mods_exe")/MODC.exe
modd_exe=$(dirname "$mods_exe")/MODD.exe
: "${WINEPREFIX:?a Wine prefix of the test run}"

club=$work/club
mkdir -p "$club"
printf 'identifier,name,location\r\n7,SEVEN,PLACE\r\n' >"$club/in.csv"

shows() { t capture-pane -p -t "$1" | grep -qF -- "$2"; }
ended() { [[ -s $work/status-$1 ]]; }
# Starts `command` in the club folder in a session named `name`; its exit status goes to
# $work/status-NAME.
start_in() {
  rm -f "$work/status-$1"
  t new-session -d -s "$1" -x 80 -y 25 -c "$club" "$2; echo \$? >$(printf '%q' "$work/status-$1")"
}
linux_modc() { start_in "$1" "$(printf '%q' "$linux_programs/MODC")"; }
windows_modc() { start_in "$1" "wine $(printf '%q' "$modc_exe")"; }
# A course program in a folder without settings: past the error 53 of its start, to the
# main menu or to the error 70 of the locked folder.
past_settings() {
  wait_until "$1's error 53" shows "$1" "System/program has detected error #:  53"
  t send-keys -t "$1" x
}
to_main_menu() {
  past_settings "$1"
  wait_until "$1's main menu" shows "$1" "M A I N   M E N U"
}
refused_with_70() {
  past_settings "$1"
  wait_until "$1's error 70" shows "$1" "System/program has detected error #:  70"
}
end_modc() {
  t send-keys -t "$1" F2
  wait_until "$1's WARNING screen" shows "$1" "All  Files  Have  Been  CLOSED !"
  t send-keys -t "$1" Enter
  wait_until "the end of $1" ended "$1"
  [[ $(cat "$work/status-$1") == 0 ]] || fail "$1 exited $(cat "$work/status-$1")"
}
modd() {
  status=0
  (cd "$club" && "$linux_programs/MODD" "$@") >"$work/out" 2>"$work/err" || status=$?
}
modd_exe() {
  status=0
  (cd "$club" && wine "$modd_exe" "$@") >"$work/out" 2>"$work/err" || status=$?
}
# MODD.exe's import, backup and restore beside a course program ($1) that holds the
# lock: each exits 70 with the command's own line, and the folder stays as it was.
modd_exe_refused() {
  local before
  before=$(cd "$club" && ls -l --time-style=+%s.%N && cat ITEM.002 2>/dev/null | md5sum)
  local command outcome
  for command in "import in.csv|nothing imported" "backup|no backup taken" "restore TEEWISE-2026-12-23-180509.zip|nothing restored"; do
    outcome=${command#*|}
    # shellcheck disable=SC2086
    modd_exe ${command%|*}
    [[ $status == 70 ]] || fail "MODD.exe ${command%|*} beside $1 exited $status: $(cat "$work/err")"
    [[ $(cat "$work/err") == "MODD: the club folder is in use by another program of the suite; try again when it has ended: $outcome (error 70)" ]] ||
      fail "MODD.exe ${command%|*} beside $1 said: $(cat "$work/err")"
  done
  [[ $(cd "$club" && ls -l --time-style=+%s.%N && cat ITEM.002 2>/dev/null | md5sum) == "$before" ]] ||
    fail "MODD.exe beside $1 changed the folder"
  modd_exe check
  grep -qx 'ITEM.002: 0 courses' "$work/out" || fail "MODD.exe's check beside $1 said: $(cat "$work/out")"
}

t start-server \; set -g escape-time 0 \; set -g remain-on-exit on

linux_modc linux
to_main_menu linux
modd_exe_refused "the Linux MODC"
windows_modc windows
refused_with_70 windows
end_modc windows
end_modc linux

windows_modc windows
to_main_menu windows
linux_modc linux
refused_with_70 linux
end_modc linux

cp "$club/ITEM.002" "$work/course-file-before"
modd import in.csv
[[ $status == 70 ]] || fail "import beside MODC.exe exited $status: $(cat "$work/err")"
[[ $(cat "$work/err") == "MODD: the club folder is in use by another program of the suite; try again when it has ended: nothing imported (error 70)" ]] ||
  fail "import beside MODC.exe said: $(cat "$work/err")"
cmp -s "$club/ITEM.002" "$work/course-file-before" || fail "the import beside MODC.exe changed the course file"
modd backup
[[ $status == 70 ]] || fail "backup beside MODC.exe exited $status: $(cat "$work/err")"
! ls "$club"/TEEWISE-*.tar.gz >/dev/null 2>&1 || fail "a backup was written beside MODC.exe"
modd check
grep -qx 'ITEM.002: 0 courses' "$work/out" || fail "check beside MODC.exe said: $(cat "$work/out")"
modd_exe_refused MODC.exe
[[ $(ls "$club") == $'ITEM.002\nTEEWISE.LCK\nin.csv' ]] || fail "the folder holds: $(ls "$club")"

# Killed, as the task manager or a power button ends a program: Wine's server gives
# its lock up with it, once it has seen the program end.
holder=$(ps -o pid= --ppid "$(t display -p -t windows '#{pane_pid}')" | tr -d ' ')
[[ -n $holder ]] || fail "no process of MODC.exe"
kill -KILL "$holder"
wait_until "the end of the killed MODC.exe" ended windows
wait_until "Wine's server to give the killed MODC.exe's lock up" lock_byte_free "$club/TEEWISE.LCK"
modd import in.csv
[[ $status == 0 ]] || fail "import after MODC.exe was killed exited $status: $(cat "$work/err")"
[[ $(wc -c <"$club/ITEM.002") == 113 ]] || fail "the import added no course"
linux_modc linux
to_main_menu linux
end_modc linux

[[ -f $club/TEEWISE.LCK && ! -s $club/TEEWISE.LCK ]] || fail "the lock file is gone or holds bytes"
echo "ok"
