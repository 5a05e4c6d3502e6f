#!/usr/bin/env bash
# Alt+Enter followed at once by pointer motion, ten times in a row: every switch replaces the window
# while motion for the old one is still waiting in the same event pass. The game must switch each
# time, keep running, end cleanly and (in the sanitizer build) report no memory error.
set -u
exe=$1
work=$(mktemp -d)
. "$(dirname "$0")/lib.sh"

e2e_start_x 1024x768x24
e2e_install_game "$exe"
e2e_launch
e2e_wait_log "Screen 2$"

t0=$(date +%s%N)
for i in $(seq 1 10); do
  old_win=$win old_w=$win_w
  # Keys as from the keyboard, to the window under the pointer; desktop coordinates for the motion,
  # since the window the key reaches is gone before the motion arrives.
  xdotool mousemove 500 400 key alt+Return mousemove 120 90 mousemove 300 200 mousemove 500 400
  start=$(date +%s%N)
  while :; do
    e2e_find_window
    [ "$win" != "$old_win" ] && [ "$win_w" != "$old_w" ] && break
    [ "$(ms_since "$start")" -lt 10000 ] || fail "switch $i did not replace the ${old_w}-wide window"
    sleep 0.05
  done
  e2e_alive "after switch $i"
done
echo "ten switches in $(ms_since "$t0") ms"
grep -qE "AddressSanitizer|runtime error" "$work/err" && fail "memory error reported"

timeout 5 "$2" "Zomlix! - 1.0" || fail "could not send the close request"
e2e_wait_exit
grep -qE "AddressSanitizer|runtime error" "$work/err" && fail "memory error reported"
exit 0
