#!/usr/bin/env bash
# Starts the game in a real window on a private X server, checks its title, starts a second instance
# (which must leave at once), closes the window like a user would and checks the exit status and the
# run statistics. Times are printed; the limits are generous because shared machines stall.
set -u
game=$1
closer=$2
title="Zomlix! - 1.0"
work=$(mktemp -d)
pid=""
xpid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; tail -20 "$work/err1" 2>/dev/null; exit 1; }
ms_since() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }

# Xvfb picks a free display itself and tells us which: no race with other servers on the machine.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(tr -dc '0-9' < "$work/display")"

export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export VEXA_DEBUG=1 VEXA_HEADLESS=1 SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

"$game" 2>"$work/err1" &
pid=$!
start=$(date +%s%N)
found=""
while [ "$(ms_since "$start")" -lt 10000 ]; do
  found=$(timeout 2 xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
  [ -n "$found" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the game exited before its window appeared"
  sleep 0.05
done
[ -n "$found" ] || fail "no window titled '$title' within 10 s"
echo "window $found appeared after $(ms_since "$start") ms"

# A second instance notifies the first and leaves at once.
t0=$(date +%s%N)
timeout 10 "$game" 2>"$work/err2"
rc2=$?
[ $rc2 -eq 0 ] || fail "second instance exited with $rc2"
kill -0 "$pid" 2>/dev/null || fail "first instance died"
echo "second instance left after $(ms_since "$t0") ms"

# Let the game run a moment before the close request, as a player would.
sleep 1
timeout 5 "$closer" "$title" || fail "could not send the close request"
t0=$(date +%s%N)
while kill -0 "$pid" 2>/dev/null && [ "$(ms_since "$t0")" -lt 10000 ]; do sleep 0.02; done
kill -0 "$pid" 2>/dev/null && fail "still running 10 s after the close request"
wait "$pid"
rc=$?
pid=""
[ $rc -eq 0 ] || fail "exit status $rc"
echo "closed with status 0 after $(ms_since "$t0") ms"
for line in "Seconds       = " "Update Count  = " "Draw Count    = " "Sleep Count   = "; do
  grep -q "^$line" "$work/err1" || fail "missing statistics line '$line'"
done
updates=$(grep '^Update Count  = ' "$work/err1" | tr -dc '0-9')
[ "$updates" -gt 0 ] || fail "no updates ran"
echo "$updates updates"
