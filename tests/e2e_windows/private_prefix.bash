# Sourced after ../e2e/tmux_helpers.bash by a test that needs Windows' printers of its own:
# a Wine prefix of the test's own, so that its printers are no other test's, and no print
# server's queues come in (a socket that is not there), whatever runs on the machine. Its
# server is stopped before the work folder goes.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" CUPS_SERVER=$work/no-cups.sock
eval "helpers_$(declare -f cleanup)"
cleanup() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  helpers_cleanup
}
wineboot --init >/dev/null 2>&1 || true

# Whether PostScript document $1, which Wine's spooler writes to a printer's port after
# the program's document has ended (on a busy machine well after), is there and whole,
# its last line (%%EOF) written.
document_whole() { [[ -s $1 && $(tail -c 6 "$1") == "%%EOF" ]]; }
