#!/usr/bin/env bash
# The same over a club folder where a purge was killed in its archive writes: the
# restore settles the purge first (the archive cut back, the work file and the journal
# gone), and no course is ever both in the course file and in the archive.
source "$(dirname "$0")/tmux_helpers.bash"
source "$(dirname "$0")/restore_kills.bash"
lay_out_purge_cut_short
sweep_kills
