#!/usr/bin/env bash
# MODD restore killed (SIGKILL) at each of its writes, renames, removals and flushes
# over a clean club folder: MODD check tells a restore pending, and after the next start
# (MODD backup, or MODC) the folder is as it was or the backup's, byte for byte, with no
# temporary name left, and the archive of what it held only beside the backup's files.
source "$(dirname "$0")/tmux_helpers.bash"
source "$(dirname "$0")/restore_kills.bash"
lay_out_clean
sweep_kills
