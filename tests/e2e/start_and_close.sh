#!/usr/bin/env bash
# Starts the game in a real window on a private X server, checks its title, starts a second instance
# (which must leave at once), closes the window like a user would and checks the exit status and the
# run statistics. Times are printed; the limits are generous because shared machines stall.
set -u
game=$1
closer=$2
title="Zomlix! - 1.0"
work=$(mktemp -d)
. "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_launch

# A second instance notifies the first and leaves at once.
t0=$(date +%s%N)
timeout 10 "$game" 2>"$work/err2"
rc2=$?
[ $rc2 -eq 0 ] || fail "second instance exited with $rc2"
e2e_alive "after the second instance"
echo "second instance left after $(ms_since "$t0") ms"

# Let the game run a moment before the close request, as a player would.
sleep 1
timeout 5 "$closer" "$title" || fail "could not send the close request"
e2e_wait_exit
for line in "Seconds       = " "Update Count  = " "Draw Count    = " "Sleep Count   = "; do
  grep -q "^$line" "$work/err" || fail "missing statistics line '$line'"
done
updates=$(grep '^Update Count  = ' "$work/err" | tr -dc '0-9')
[ "$updates" -gt 0 ] || fail "no updates ran"
echo "$updates updates"
