#!/usr/bin/env bash
# Starts a Windows test program under Wine as the machine's files see a user: Wine lets
# root write whatever the rights say, so as root the program runs as the user nobody,
# in a Wine prefix of nobody's own made for the run. Beside the usual drives it has a
# small drive X:, a memory disk of 64 KiB mounted for the run where the machine lets us
# mount, named to the program in TEEWISE_SMALL_DRIVE; where none can be mounted the
# program's full-drive tests say they were skipped. The program runs from a copy in
# that folder, and in it: the checkout may lie in a folder nobody cannot enter (a home
# folder of mode 0700, such as root's).
set -euo pipefail
program=$(realpath "$1")
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/teewise-bad-input.XXXXXX")
chmod 0755 "$work"
disk="$work/disk"
mkdir "$disk"
cp "$program" "$work/"
program="$work/$(basename "$program")"
as_user=()
if ((EUID == 0)); then
  as_user=(runuser -u nobody --)
  chown nobody: "$work"
fi
run() { "${as_user[@]}" env HOME="$work" WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$@"; }
finish() {
  run wineserver -k 2>/dev/null || true
  run wineserver -w 2>/dev/null || true
  umount "$disk" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
run wineboot --init >/dev/null 2>&1 || true
if mount -t tmpfs -o size=64k,mode=1777 tmpfs "$disk" 2>/dev/null; then
  ln -sfn "$disk" "$work/prefix/dosdevices/x:"
  export TEEWISE_SMALL_DRIVE='X:\'
else
  echo "no memory disk can be mounted here: the full-drive tests are skipped"
fi
cd "$work"
run TEEWISE_SMALL_DRIVE="${TEEWISE_SMALL_DRIVE:-}" wine "$program" "$@"
