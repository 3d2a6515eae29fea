#!/usr/bin/env bash
# The setup program under Wine, in a Wine prefix made for this run. With /S it puts the
# programs and their manuals into Program Files\TEEWISE, a Start-menu shortcut "TEEWISE"
# that starts MODS.exe in the club folder (Documents\TEEWISE) in a console of 80 x 25
# with the DOS colours, and the uninstall entry
# with the version of the build; the installed MODS.exe starts there to its first-run
# window. A second setup over the first, given another club folder with /CLUB=, keeps
# the program folder and moves the shortcut. The uninstaller then takes away the
# programs, the shortcut and the entry, and leaves both club folders as they were.
# Arguments: the setup program, the MODS.exe it holds, the version of the build.
source "$(dirname "$0")/../e2e/tmux_helpers.bash"
setup=$(realpath "$1")
built=$(dirname "$(realpath "$2")")
version=$3
shortcut_fields=$(dirname "$0")/shortcut_fields.pl

# A home of the run's own as well: Wine links the user's Documents to the home folder,
# and the setup makes the club folder there.
export HOME=$work/home WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"
finish() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  cleanup
}
trap finish EXIT
wineboot --init >/dev/null 2>&1 || true

drive_c=$WINEPREFIX/drive_c
programs="$drive_c/Program Files/TEEWISE"
for folder in "$drive_c"/users/*; do [[ ${folder##*/} == Public ]] || profile=$folder; done
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/TEEWISE.lnk"
default_club="$profile/Documents/TEEWISE"
windows_profile="C:\\users\\${profile##*/}"
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\TEEWISE'

# The value of the uninstall entry named, as reg.exe shows it; nothing when there is none.
entry_value() { wine reg query "$entry" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"; }
shortcut_field() { perl "$shortcut_fields" "$shortcut" | sed -n "s/^$1 //p"; }
# Every file of a folder with its bytes' digest, for a look before and after.
contents() { (cd "$1" && find . -type f -exec sha256sum {} + | sort); }

wine "$setup" /S || fail "the setup program ended with $?"
for file in MODS.exe MODC.exe MODD.exe README.TXT MODS.TXT MODC.TXT MODD.TXT Uninstall.exe; do
  [[ -f $programs/$file ]] || fail "no $file in Program Files\\TEEWISE: $(ls "$programs" 2>&1)"
done
for program in MODS.exe MODC.exe MODD.exe; do cmp "$built/$program" "$programs/$program" || fail "$program is not the built one"; done
[[ $(entry_value DisplayVersion) == "$version" ]] || fail "the uninstall entry's version is '$(entry_value DisplayVersion)'"
[[ -f $shortcut ]] || fail "no shortcut TEEWISE in the Start menu"
[[ $(shortcut_field target) == 'C:\Program Files\TEEWISE\MODS.exe' ]] || fail "the shortcut starts $(shortcut_field target)"
[[ $(shortcut_field folder) == "$windows_profile\\Documents\\TEEWISE" ]] ||
  fail "the shortcut starts in $(shortcut_field folder)"
[[ -d $default_club && -z $(ls -A "$default_club") ]] || fail "no empty club folder Documents\\TEEWISE"
# The console the shortcut opens: the DOS screen's size, its colours, a font with boxes.
dos_console() {
  [[ $(shortcut_field buffer) == 80x25 && $(shortcut_field window) == 80x25 && $(shortcut_field font) == Consolas &&
    $(shortcut_field colours) == "000000 0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA 555555 5555FF 55FF55 55FFFF FF5555 FF55FF FFFF55 FFFFFF" ]]
}
dos_console || fail "the shortcut's console is not the DOS screen: $(perl "$shortcut_fields" "$shortcut")"

# The installed MODS.exe in the shortcut's folder, in a console of 80 x 25: the first
# run's window, and Q ends it with nothing written.
rm -f "$work/exit-status"
t start-server \; set -g escape-time 0 \; set -g remain-on-exit on \; set -g default-terminal xterm-256color \; \
  new-session -d -s e2e -x 80 -y 25 -c "$default_club" \
  "wine 'C:\\Program Files\\TEEWISE\\MODS.exe'; echo \$? >$(printf '%q' "$work/exit-status")"
row_shows() { [[ $(row "$1") == *"$2"* ]]; }
wait_until "the first-run window of the installed MODS.exe" row_shows 13 "Press <C> to continue!"
t send-keys -t e2e q
wait_until "the end of MODS.exe" program_ended
[[ $(exit_status) == 0 ]] || fail "MODS.exe ended with $(exit_status)"
t kill-server
[[ -z $(ls -A "$default_club") ]] || fail "MODS.exe left $(ls -A "$default_club") after Q"

# The club's files, in the first club folder and in the one the second setup is given.
other_club=$drive_c/GOLFCLUB
mkdir -p "$other_club"
for club in "$default_club" "$other_club"; do
  printf 'course %s\r\n' "$club" >"$club/ITEM.002"
  printf '"scrambled settings"\r\n' >"$club/ITEM.003"
  printf '\033@listing\r\n' >"$club/LPT1-OUT.PRN"
  printf 'the secretary'\''s notes\r\n' >"$club/notes.txt"
done
before_default=$(contents "$default_club")
before_other=$(contents "$other_club")

wine "$setup" /S '/CLUB=C:\GOLFCLUB' || fail "the second setup ended with $?"
[[ $(shortcut_field folder) == 'C:\GOLFCLUB' ]] || fail "the second shortcut starts in $(shortcut_field folder)"
dos_console || fail "the second shortcut's console is not the DOS screen: $(perl "$shortcut_fields" "$shortcut")"
[[ $(entry_value ClubFolder) == 'C:\GOLFCLUB' ]] || fail "the entry's club folder is '$(entry_value ClubFolder)'"
[[ $(entry_value InstallLocation) == 'C:\Program Files\TEEWISE' ]] ||
  fail "the second setup installed into '$(entry_value InstallLocation)'"

# The uninstaller runs on from a copy of itself; the prefix's server ends with it.
wine "$programs/Uninstall.exe" /S || fail "the uninstaller ended with $?"
wineserver -w
[[ ! -e $programs ]] || fail "Program Files\\TEEWISE is still there: $(ls -A "$programs")"
[[ ! -e $shortcut ]] || fail "the shortcut is still there"
[[ -z $(entry_value DisplayName) ]] || fail "the uninstall entry is still there"
[[ $(contents "$default_club") == "$before_default" ]] || fail "the uninstaller changed Documents\\TEEWISE"
[[ $(contents "$other_club") == "$before_other" ]] || fail "the uninstaller changed C:\\GOLFCLUB"
echo "ok"
