# LibreOffice headless for the tests of MODD's spreadsheet files: a private profile in
# the test's folder, so that runs beside each other share nothing, and conversions
# batched, as each start of LibreOffice costs seconds. Sourced after tmux_helpers.bash.

command -v soffice >/dev/null || {
  echo "SKIP: LibreOffice (soffice, from libreoffice-calc-nogui) is not installed" >&2
  exit 77
}
lo_profile="file://$work/libreoffice-profile"

# Converts the files after $2 into the format $1 (a LibreOffice filter name with its
# options), into the folder $2. Fails with LibreOffice's words when a file did not come out.
lo_convert() {
  local format=$1 into=$2
  shift 2
  mkdir -p "$into"
  soffice -env:UserInstallation="$lo_profile" --headless --norestore --convert-to "$format" --outdir "$into" "$@" \
    >"$work/soffice.log" 2>&1 || fail "LibreOffice failed: $(cat "$work/soffice.log")"
  local file
  for file in "$@"; do
    local stem
    stem=$(basename "${file%.*}")
    compgen -G "$into/$stem.*" >/dev/null || fail "LibreOffice made nothing of $file: $(cat "$work/soffice.log")"
  done
}

# LibreOffice's CSV of a sheet: UTF-8, comma separated, every text cell in quotes and
# numbers bare, as the sheet shows them.
lo_csv_format='csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true'

# The flat OpenDocument file $1 with the value of one number cell changed from $2 to $3,
# as a secretary's typing leaves it: its value and the text it shows.
edit_number_cell() {
  local file=$1 from=$2 to=$3
  grep -q "office:value=\"$from\"" "$file" || fail "no cell of value $from in $file"
  FROM=$from TO=$to perl -0777 -pi -e \
    's|office:value="\Q$ENV{FROM}\E"([^>]*)>\s*<text:p>[^<]*</text:p>|office:value="$ENV{TO}"$1><text:p>$ENV{TO}</text:p>|' "$file"
  grep -q "office:value=\"$to\"" "$file" || fail "the cell of $from was not changed in $file"
}
