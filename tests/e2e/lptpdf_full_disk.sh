#!/usr/bin/env bash
# The serving printer on a disk that fills up: the club folder on a small file system of
# its own (a tmpfs), filled to the last byte, and a listing sent larger than the pipe
# holds. The printer stays up, says once that it stops reading, and the program sending
# waits as at a printer that is not ready; once room is made the printer says so, reads
# on, and prints the listing whole, once.
source "$(dirname "$0")/tmux_helpers.bash"
lptpdf=$3

skip() {
  echo "SKIP: $*" >&2
  exit 77
}
club=$work/club
mkdir -p "$club" "$work/out"
mount -t tmpfs -o size=8m,mode=0755 tmpfs "$club" 2>/dev/null || skip "no small file system can be mounted here (not root)"
eval "tmux_$(declare -f cleanup)"
cleanup() {
  [[ -z ${writer:-} ]] || kill "$writer" 2>/dev/null || true
  [[ -z ${server:-} ]] || kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  umount "$club" 2>/dev/null || umount -l "$club" 2>/dev/null || true
  tmux_cleanup
}
fail_log() {
  fail "$1
--- the printer's log:
$(cat "$work/log" 2>/dev/null)"
}

# 24,000 lines of 132 characters (about 3.2 MB): more than the pipe and the printer's
# own buffer hold, a mebibyte each.
lines=24000
awk -v n="$lines" 'BEGIN { printf "\033@\017"; for (i = 1; i <= n; i++) printf "LINE %06d %s\r\n", i, sprintf("%120s", "X") }' \
  >"$work/listing"

cd "$club"
"$lptpdf" --serve --to "$work/out" --quiet 1 LPT1 >>"$work/log" 2>&1 &
server=$!
serves() { [[ -p $club/LPT1 ]] && grep -q ' serving LPT1' "$work/log"; }
wait_until "the printer's pipe" serves
# The disk filled to its last byte.
dd if=/dev/zero of="$club/filler" bs=4k 2>/dev/null || true
cat "$work/listing" >"$club/LPT1" &
writer=$!
stopped_reading() { grep -q 'No space left on device: the printer is not read until there is room' "$work/log"; }
wait_until "the printer to stop reading" stopped_reading
# Still up, the program still sending, as the pipe is not read.
kill -0 "$server" 2>/dev/null || fail_log "the printer ended on the full disk"
sleep_polls=0
until ((sleep_polls >= 20)); do
  kill -0 "$writer" 2>/dev/null || fail_log "the listing went into a pipe that is not read"
  sleep 0.05
  sleep_polls=$((sleep_polls + 1))
done

rm -f "$club/filler"
reads_on() { grep -q 'the spool has room again: reading on' "$work/log"; }
wait_until "the printer to read on" reads_on
wait "$writer" || fail_log "the listing could not be sent"
writer=
printed() { grep -q ' job 1: .* written to ' "$work/log"; }
wait_seconds=60 wait_until "the listing's PDF" printed
kill -TERM "$server"
status=0
wait "$server" || status=$?
server=
((status == 0)) || fail_log "the printer ended with $status"
(($(grep -c 'the printer is not read until there is room' "$work/log") == 1)) || fail_log "the full disk is logged more than once"
mapfile -t pdfs < <(ls "$work/out")
((${#pdfs[@]} == 1)) || fail_log "the folder holds ${pdfs[*]}"
# Every line once, in order.
pdftotext "$work/out/${pdfs[0]}" - | grep -o 'LINE [0-9]\{6\}' >"$work/printed" || true
seq -f 'LINE %06g' 1 "$lines" | cmp -s - "$work/printed" ||
  fail_log "the PDF holds $(wc -l <"$work/printed") lines, not each of $lines once in order"
[[ ! -e $club/LPT1 && ! -e $club/LPT1.spool ]] || fail_log "the printer left $(ls "$club")"
echo "ok"
