# Helpers for the sweeps that kill MODD restore with SIGKILL at each of its writes,
# renames, removals and flushes (strace's fault injection), then run MODD check and the
# next start (MODD backup, or MODC in a real terminal), and hold the folder to being as
# it was or the backup's, byte for byte. Sourced by the test scripts after
# tmux_helpers.bash, whose $work is the club folder of each run.

modc=$1
club_folder=$4
modd=$5

command -v strace >/dev/null || { echo "strace is not installed: cannot inject the kills" >&2; exit 77; }
strace -f -o /dev/null true 2>/dev/null || { echo "strace cannot trace here (ptrace refused)" >&2; exit 77; }
command -v python3 >/dev/null || { echo "python3 is not installed" >&2; exit 77; }

# The leak checker does not work under ptrace, and a killed process has no end to check.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

aux=$(mktemp -d)
trap 'cleanup; rm -rf "$aux"' EXIT
mkdir "$aux/store" "$aux/elsewhere" "$aux/base"

# One course record: identifier, date, name, location, mark, six tees, no correction,
# every rating 70.0.
record() {
  printf '%-4s%-10s%-34s%-34s%s' "$1" "12-22-2026" "$2" "BEAUFORT, SC" "$3"
  printf '\x06\x00\x00\x00\x00\x00'
  printf '\x00\x00\x8c\x42%.0s' 1 2 3 4 5 6
}

# The purge's journal for an archive of $1 bytes: the length and its complement, low
# byte first.
journal() {
  python3 -c 'import struct,sys; n=int(sys.argv[1]); sys.stdout.buffer.write(struct.pack("<QQ", n, ~n & (2**64-1)))' "$1"
}

# The names and sums of a folder's files but its archives, the lock's file and the
# terminal's exit status: any name left over shows.
manifest() {
  (cd "$1" && for name in *; do
    case $name in TEEWISE-* | TEEWISE.LCK | exit-status) continue ;; esac
    sha256sum -- "$name"
  done)
}

club_manifest() { manifest "$1" | grep ' ITEM\.' || true; }

# Whether a course's identifier is both in the course file and in the archive.
course_twice() {
  python3 - "$1" <<'EOF'
import sys, os
def ids(path):
    if not os.path.exists(path): return set()
    data = open(path, 'rb').read()
    return {data[i:i + 4] for i in range(0, len(data) - len(data) % 113, 113)}
folder = sys.argv[1]
sys.exit(0 if ids(folder + '/ITEM.002') & ids(folder + '/ITEM.990') else 1)
EOF
}

# The backup restored: other courses, the same settings, a club file the folder lacks.
make_backup() {
  local folder=$aux/backed-up
  mkdir "$folder"
  cp "$aux/base/ITEM.003" "$folder/"
  { record 6 FOXTROT ' '; record 7 GOLF ' '; } >"$folder/ITEM.002"
  record 8 HOTEL '*' >"$folder/ITEM.990"
  echo "a club file the folder lacks" >"$folder/ITEM.101"
  (cd "$folder" && "$modd" backup "$aux/store") >/dev/null || fail "the backup to restore was not taken"
  backup=$(ls "$aux/store")
}

# A clean club folder: settings, courses, the archive, a club file the backup lacks.
lay_out_clean() {
  "$club_folder" "$aux/base" 5
  record 0 ZULU '*' >"$aux/base/ITEM.990"
  echo "a club file the backup does not hold" >"$aux/base/ITEM.100"
  echo "not the club's" >"$aux/base/notes.txt"
}

# The same with a purge killed in its archive writes: two marked courses appended to
# the archive, the kept ones in the work file, the journal of the archive's old length.
lay_out_purge_cut_short() {
  lay_out_clean
  { record 3 CHARLIE '*'; record 2 BRAVO ' '; record 1 ALPHA '*'; } >"$aux/base/ITEM.002"
  journal "$(wc -c <"$aux/base/ITEM.990")" >"$aux/base/ITEM.021"
  { record 1 ALPHA '*'; record 3 CHARLIE '*'; } >>"$aux/base/ITEM.990"
  record 2 BRAVO ' ' >"$aux/base/ITEM.020"
}

clear_work() { find "$work" -mindepth 1 -delete; }

# The folder as it was (once the next start has settled what it holds) and as the
# backup's, each by a clean run over a copy.
learn_stages() {
  clear_work
  cp -a "$aux/base/." "$work/"
  (cd "$work" && "$modd" backup "$aux/elsewhere") >/dev/null || fail "the folder could not be settled"
  manifest "$work" >"$aux/old"
  club_manifest "$work" >"$aux/old-club"
  ! course_twice "$work" || fail "the settled folder has a course twice"
  clear_work
  cp -a "$aux/base/." "$work/"
  (cd "$work" && "$modd" restore "$aux/store/$backup") >/dev/null || fail "the clean restore failed"
  manifest "$work" >"$aux/new"
  ! cmp -s "$aux/old" "$aux/new" || fail "the backup's files are the folder's"
}

# The number of calls of $1 that a clean restore makes.
calls_of() {
  clear_work
  cp -a "$aux/base/." "$work/"
  (cd "$work" && strace -f -o "$aux/trace" -e trace="$1" "$modd" restore "$aux/store/$backup") >/dev/null 2>&1 ||
    fail "the traced restore failed"
  grep -c " $1(" "$aux/trace" || true
}

# MODC started in a real terminal over $work, to its main menu and out by F2.
modc_start() {
  start_program "$modc" xterm-256color
  wait_until "the main menu" row_holds 2 "M A I N   M E N U"
  t send-keys -t e2e F2
  wait_until "the WARNING screen" row_holds 12 "All  Files  Have  Been  CLOSED !"
  t send-keys -t e2e Enter
  wait_until "the end of MODC" program_ended
  t kill-server
}

row_holds() { [[ $(row "$1") == *"$2"* ]]; }

pending_told=0

# The restore killed at call $2 of $1, the check, the next start (MODC when $3 is
# "modc"), and the folder held to its two stages.
kill_at() {
  local call=$1 nth=$2 next=$3 where="SIGKILL at $1 $2"
  clear_work
  cp -a "$aux/base/." "$work/"
  local status=0
  # The shell's own word of the kill goes with the rest.
  { (cd "$work" && strace -f -o /dev/null -e trace="$call" -e inject="$call:signal=SIGKILL:when=$nth" \
    "$modd" restore "$aux/store/$backup") >/dev/null 2>&1; } 2>/dev/null || status=$?
  [[ $status == 137 ]] || fail "$where: the restore ended with $status, not by the kill"
  status=0
  (cd "$work" && "$modd" check) >"$aux/check" 2>&1 || status=$?
  if [[ -e $work/ITEM.022 ]]; then
    [[ $status == 1 ]] || fail "$where: the check exited $status with a restore pending"
    grep -q '^ITEM.022: is the record of a restore ' "$aux/check" || fail "$where: the check said: $(cat "$aux/check")"
    pending_told=$((pending_told + 1))
  fi
  if [[ -e $work/ITEM.021 ]]; then
    [[ $status == 1 ]] || fail "$where: the check exited $status with a purge pending"
    grep -q '^ITEM.021: is the journal of a purge cut short' "$aux/check" || fail "$where: the check said: $(cat "$aux/check")"
  fi
  if [[ $next == modc ]]; then
    modc_start
  else
    (cd "$work" && "$modd" backup "$aux/elsewhere") >/dev/null 2>"$aux/err" || fail "$where: MODD backup: $(cat "$aux/err")"
  fi
  manifest "$work" >"$aux/now"
  ! course_twice "$work" || fail "$where: a course is in the course file and in the archive"
  local kept
  kept=$(cd "$work" && ls -d TEEWISE-* 2>/dev/null || true)
  if cmp -s "$aux/now" "$aux/old"; then
    [[ -z $kept ]] || fail "$where: the folder is as it was, but $kept is left"
  elif cmp -s "$aux/now" "$aux/new"; then
    [[ $kept == TEEWISE-*.tar.gz && $kept != *' '* ]] || fail "$where: the archive of what the folder held: '$kept'"
    rm -rf "$aux/kept" && mkdir "$aux/kept" && tar -xzf "$work/$kept" -C "$aux/kept"
    club_manifest "$aux/kept" | cmp -s - "$aux/old-club" || fail "$where: $kept does not hold the folder as it was"
  else
    fail "$where: the folder is neither as it was nor the backup's: $(diff "$aux/old" "$aux/now" | tr '\n' ' ')"
  fi
}

# Every kill point of the restore over the folder in $aux/base; MODC is the next start
# at every third.
sweep_kills() {
  make_backup
  learn_stages
  local point=0
  for call in write renameat2 unlinkat fsync; do
    local calls
    calls=$(calls_of "$call")
    ((calls > 0)) || fail "the restore makes no $call"
    for ((nth = 1; nth <= calls; ++nth)); do
      point=$((point + 1))
      kill_at "$call" "$nth" "$( ((point % 3 == 0)) && echo modc || echo modd)"
    done
  done
  ((pending_told >= 4)) || fail "only $pending_told kills left a restore pending"
  echo "ok: $point kill points, $pending_told with a restore pending"
}
