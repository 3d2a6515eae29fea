#!/usr/bin/env bash
# MODD beside a MODC that works in the same club folder, in a real terminal: the import
# is refused with error 70 and a clear message, and so are the backup and the restore,
# while the check still reads the folder; once MODC has ended all go through, and a
# damaged course file is restored from the backup byte for byte. Then an import onto a
# disk that is full (a small tmpfs, where the machine lets us mount one) fails with
# error 61 and leaves the course file as it was.
source "$(dirname "$0")/tmux_helpers.bash"
modc=$1
modd=$5

row_holds() { [[ $(row "$1") == *"$2"* ]]; }

printf 'identifier,name,location,RED\r\n7,SEVEN,PLACE,71.5\r\n' >"$work/in.csv"

start_program "$modc" xterm-256color
wait_until "the error window" row_holds 10 "System/program has detected error #:  53"
t send-keys -t e2e x
wait_until "the main menu" row_holds 2 "M A I N   M E N U"

status=0
(cd "$work" && "$modd" import in.csv) >"$work/out" 2>"$work/err" || status=$?
[[ $status == 70 ]] || fail "import beside MODC exited $status: $(cat "$work/err")"
[[ $(cat "$work/err") == "MODD: the club folder is in use by another program of the suite; try again when it has ended: nothing imported (error 70)" ]] ||
  fail "import beside MODC said: $(cat "$work/err")"
[[ ! -s $work/ITEM.002 ]] || fail "the import beside MODC wrote the course file"

status=0
(cd "$work" && "$modd" backup) >"$work/out" 2>"$work/err" || status=$?
[[ $status == 70 ]] || fail "backup beside MODC exited $status: $(cat "$work/err")"
! ls "$work"/TEEWISE-*.tar.gz >/dev/null 2>&1 || fail "a backup was written beside MODC"

status=0
(cd "$work" && "$modd" restore /nowhere/TEEWISE-2026-12-23-180509.tar.gz) >"$work/out" 2>"$work/err" || status=$?
[[ $status == 70 ]] || fail "restore beside MODC exited $status: $(cat "$work/err")"
[[ $(cat "$work/err") == "MODD: the club folder is in use by another program of the suite; try again when it has ended: nothing restored (error 70)" ]] ||
  fail "restore beside MODC said: $(cat "$work/err")"

status=0
(cd "$work" && "$modd" check) >"$work/out" 2>"$work/err" || status=$?
[[ $status == 1 ]] || fail "check beside MODC exited $status"
grep -qx 'ITEM.002: 0 courses' "$work/out" || fail "check beside MODC said: $(cat "$work/out")"

t send-keys -t e2e F2
wait_until "the WARNING screen" row_holds 12 "All  Files  Have  Been  CLOSED !"
t send-keys -t e2e Enter
wait_until "the end of MODC" program_ended

(cd "$work" && "$modd" import in.csv) >"$work/out" 2>"$work/err" || fail "import after MODC: $(cat "$work/err")"
[[ $(stat -c %s "$work/ITEM.002") == 113 ]] || fail "the course file holds $(stat -c %s "$work/ITEM.002") bytes"
(cd "$work" && "$modd" backup) >"$work/out" 2>"$work/err" || fail "backup after MODC: $(cat "$work/err")"
archive=$(ls "$work"/TEEWISE-*.tar.gz)
[[ $(tar -tzf "$archive") == "ITEM.002" ]] || fail "the archive holds: $(tar -tzf "$archive")"

kept=$(md5sum <"$work/ITEM.002")
printf 'damaged' >"$work/ITEM.002"
(cd "$work" && "$modd" restore "$archive") >"$work/out" 2>"$work/err" || fail "restore after MODC: $(cat "$work/err")"
[[ $(md5sum <"$work/ITEM.002") == "$kept" ]] || fail "the restore did not give the course file back"
[[ $(ls "$work"/TEEWISE-*.tar.gz | wc -l) == 2 ]] || fail "no archive of what the restore replaced: $(ls "$work")"

disk="$work/disk"
mkdir "$disk"
if mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
  trap 'umount "$disk" 2>/dev/null || true; cleanup' EXIT
  cp "$work/ITEM.002" "$work/in.csv" "$disk/"
  printf 'identifier,name,location\r\n8,EIGHT,PLACE\r\n' >"$disk/in.csv"
  dd if=/dev/zero of="$disk/filler" bs=1k 2>/dev/null || true
  before=$(md5sum <"$disk/ITEM.002")
  status=0
  (cd "$disk" && "$modd" import in.csv) >"$work/out" 2>"$work/err" || status=$?
  [[ $status == 61 ]] || fail "import onto a full disk exited $status: $(cat "$work/err")"
  [[ $(md5sum <"$disk/ITEM.002") == "$before" ]] || fail "the import onto a full disk changed the course file"
  [[ $(ls "$disk") == $'ITEM.002\nTEEWISE.LCK\nfiller\nin.csv' ]] || fail "left on the full disk: $(ls "$disk")"
  umount "$disk"
else
  echo "no tmpfs can be mounted here: the full disk is left to the unit tests"
fi
echo "ok"
