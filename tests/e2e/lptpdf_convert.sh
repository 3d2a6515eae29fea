#!/usr/bin/env bash
# LPTPDF on a collected printer file: from the file or from standard input, on the paper
# of the locale unless told, and the exit codes of what it cannot do.
set -uo pipefail
lptpdf=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
page_size() { pdfinfo "$1" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p'; }

cd "$work" || exit 1
printf '\033@\033M\r\n The TEEWISE\r\n\033@\033\017\r\n Second\r\n' >LPT1

# Without -o the PDF is LPT1.pdf; LC_ALL over LC_PAPER over LANG names the paper.
env -u LC_ALL -u LC_PAPER LANG=en_US.UTF-8 "$lptpdf" 2>err || fail "LPTPDF ended with $?: $(cat err)"
[[ $(page_size LPT1.pdf) == "612 792" ]] || fail "en_US paper: $(page_size LPT1.pdf)"
[[ $(pdfinfo LPT1.pdf | sed -n 's/^Pages: *//p') == 2 ]] || fail "not a sheet a listing"
grep -q "2 listings, 2 pages on Letter" err || fail "it said: $(cat err)"
env -u LC_ALL LC_PAPER=en_GB.UTF-8 LANG=en_US.UTF-8 "$lptpdf" - -o gb.pdf <LPT1 || fail "from standard input: $?"
[[ $(page_size gb.pdf) == "595.276 841.89" ]] || fail "en_GB paper: $(page_size gb.pdf)"
LC_ALL=de_DE.UTF-8 "$lptpdf" --paper letter LPT1 -o - >out.pdf || fail "to standard output: $?"
[[ $(page_size out.pdf) == "612 792" ]] || fail "--paper letter: $(page_size out.pdf)"
[[ $(pdftotext out.pdf - | head -1) == "The TEEWISE" ]] || fail "the text: $(pdftotext out.pdf - | head -1)"

# A code the printer does not know (the bell) is skipped and counted, one as well as many.
printf '\033@ONE\007\r\n' | "$lptpdf" - -o bell.pdf 2>err || fail "a bell: $?"
grep -q "1 listing, 1 page on .* (1 code skipped)$" err || fail "it said: $(cat err)"
printf '\033@ONE\007\007\r\n' | "$lptpdf" - -o bells.pdf 2>err || fail "two bells: $?"
grep -q "1 listing, 1 page on .* (2 codes skipped)$" err || fail "it said: $(cat err)"

# Nothing but codes: nothing to print. A file that is not there. A line it cannot use.
printf '\033@\r\n' | "$lptpdf" - -o none.pdf 2>err
[[ $? == 1 && ! -s none.pdf ]] || fail "codes alone made a PDF"
grep -q "nothing to print" err || fail "it said: $(cat err)"
"$lptpdf" missing -o x.pdf 2>err
[[ $? == 1 ]] && grep -q "cannot read missing: No such file or directory" err || fail "a missing file: $(cat err)"
"$lptpdf" --paper legal 2>err
[[ $? == 2 ]] && grep -q "^Usage: LPTPDF" err || fail "a wrong option: $(cat err)"
echo "ok"
