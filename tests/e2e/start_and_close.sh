#!/usr/bin/env bash
# Starts the game in a real window, checks its title, starts a second instance (which must leave at
# once), closes the window like a user would and checks the exit status and the run statistics.
set -u
game=$1
closer=$2
title="Zomlix! - 1.0"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export VEXA_DEBUG=1 VEXA_HEADLESS=1 SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
fail() { echo "FAIL: $*"; cat "$work/err1" 2>/dev/null | tail -20; kill -9 "${pid:-0}" 2>/dev/null; exit 1; }

"$game" 2>"$work/err1" &
pid=$!
start=$(date +%s%N)
found=""
while [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 2000 ]; do
  found=$(timeout 2 xdotool search --name "^${title}\$" 2>/dev/null | head -n 1)
  [ -n "$found" ] && break
  sleep 0.05
done
[ -n "$found" ] || fail "no window titled '$title' within 2 s"
echo "window $found appeared after $(( ($(date +%s%N) - start) / 1000000 )) ms"

# A second instance notifies the first and leaves at once.
t0=$(date +%s%N)
timeout 5 "$game" 2>"$work/err2"
rc2=$?
t2=$(( ($(date +%s%N) - t0) / 1000000 ))
[ $rc2 -eq 0 ] || fail "second instance exited with $rc2"
[ $t2 -lt 1500 ] || fail "second instance took $t2 ms"
kill -0 $pid 2>/dev/null || fail "first instance died"
echo "second instance left after $t2 ms"

sleep 0.5
timeout 5 "$closer" "$title" || fail "could not send the close request"
t0=$(date +%s%N)
for _ in $(seq 1 40); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.05
done
if kill -0 $pid 2>/dev/null; then kill -9 $pid; fail "still running 2 s after the close request"; fi
wait $pid
rc=$?
tc=$(( ($(date +%s%N) - t0) / 1000000 ))
[ $rc -eq 0 ] || fail "exit status $rc"
[ $tc -le 1000 ] || fail "took $tc ms to close"
for line in "Seconds       = " "Update Count  = " "Draw Count    = " "Sleep Count   = "; do
  grep -q "^$line" "$work/err1" || fail "missing statistics line '$line'"
done
updates=$(grep '^Update Count  = ' "$work/err1" | tr -dc '0-9')
[ "$updates" -gt 50 ] || fail "only $updates updates in a run of over half a second"
echo "closed with status 0 after $tc ms; $updates updates"
