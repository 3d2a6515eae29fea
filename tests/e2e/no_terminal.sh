#!/usr/bin/env bash
# Without a terminal on standard input both programs say so and end with exit code 1.
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for program in "$1" "$2"; do
  (cd "$work" && "$program" </dev/null >"$work/out" 2>"$work/err")
  code=$?
  name=$(basename "$program")
  [[ $code == 1 ]] || { echo "FAIL: $name ended with $code" >&2; exit 1; }
  grep -q "^$name: standard input is not a terminal" "$work/err" || { echo "FAIL: $name said '$(cat "$work/err")'" >&2; exit 1; }
  [[ ! -s $work/out ]] || { echo "FAIL: $name wrote to standard output" >&2; exit 1; }
done
echo "ok"
