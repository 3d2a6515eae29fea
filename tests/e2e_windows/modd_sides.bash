# Sourced by a test that runs MODD.exe and the Linux MODD side by side, each in a club
# folder of its own: $windows and $linux, the programs $modd_exe and $linux_programs/MODD.

# Runs MODD ($1: windows or linux) in its club folder with the rest as arguments; its
# exit status in $status, its standard output and error in $work/SIDE.out and .err.
modd() {
  local side=$1
  shift
  status=0
  if [[ $side == windows ]]; then
    (cd "$windows" && wine "$modd_exe" "$@") >"$work/$side.out" 2>"$work/$side.err" || status=$?
  else
    (cd "$linux" && "$linux_programs/MODD" "$@") >"$work/$side.out" 2>"$work/$side.err" || status=$?
  fi
}
# The same command on both, with the same status, output and messages.
alike() {
  modd linux "$@"
  local linux_status=$status
  modd windows "$@"
  [[ $status == "$linux_status" ]] || fail "MODD $* exited $status on Windows, $linux_status on Linux: $(cat "$work/windows.err")"
  cmp -s "$work/linux.out" "$work/windows.out" || fail "MODD $* wrote otherwise: $(diff "$work/linux.out" "$work/windows.out")"
  cmp -s "$work/linux.err" "$work/windows.err" || fail "MODD $* said otherwise: $(diff "$work/linux.err" "$work/windows.err")"
}
