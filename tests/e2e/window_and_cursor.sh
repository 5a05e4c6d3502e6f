#!/usr/bin/env bash
# The cursor and the window under a real X server:
# - over a title button the built-in hand (32 x 32, hot spot 11,4) shows, elsewhere it does not;
# - Alt+Enter followed at once by pointer motion, ten times in a row: every switch replaces the
#   window while motion for the old one still waits in the same event pass. The game must switch
#   each time, keep running, end cleanly and (in the sanitizer build) report no memory error;
# - the hand still shows over the button in the last window;
# - started as a screensaver, the game keeps running while its window appears under a still pointer
#   and through two small moves, and ends at a key.
set -u
exe=$1 closer=$2 shape=$3
work=$(mktemp -d)
. "$(dirname "$0")/lib.sh"

e2e_start_x 1024x768x24
e2e_install_game "$exe"
export ZOMLIX_START_SCREEN=3
e2e_launch
e2e_wait_log "Screen 3$"

HAND="32x32 11,4"
# Waits until the cursor over board point (x, y) is (or, with "not", is not) the hand.
expect_cursor() {
  local want=$1 x=$2 y=$3 start now wiggle=0
  start=$(date +%s%N)
  while :; do
    # A pointer standing still sends nothing: move it by a pixel each time, in case the button
    # arrived under it.
    e2e_move $((x + wiggle)) "$y"
    wiggle=$((1 - wiggle))
    now=$("$shape")
    if [ "$want" = hand ] && [ "$now" = "$HAND" ]; then break; fi
    if [ "$want" = not ] && [ -n "$now" ] && [ "$now" != "$HAND" ]; then break; fi
    [ "$(ms_since "$start")" -lt 8000 ] || fail "cursor at $x,$y is '$now', wanted $want hand"
    e2e_alive "waiting for the cursor"
    sleep 0.1
  done
  echo "cursor at $x,$y: $now"
}
PLAY="115 50" EMPTY="700 300"
# shellcheck disable=SC2086
{ expect_cursor hand $PLAY; expect_cursor not $EMPTY; }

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
# shellcheck disable=SC2086
expect_cursor hand $PLAY
grep -qE "AddressSanitizer|runtime error" "$work/err" && fail "memory error reported"

timeout 5 "$closer" "Zomlix! - 1.0" || fail "could not send the close request"
e2e_wait_exit
grep -qE "AddressSanitizer|runtime error" "$work/err" && fail "memory error reported"

# The pointer stands where the window will appear: keys reach the window under it.
xdotool mousemove 500 400
e2e_launch -screensaver
sleep 1
xdotool mousemove 501 400
sleep 0.2
xdotool mousemove 502 401
sleep 1
e2e_alive "a screensaver ended without the user's input"
xdotool key a
e2e_wait_exit
grep -qE "AddressSanitizer|runtime error" "$work/err" && fail "memory error reported"
exit 0
