#!/usr/bin/env bash
# Quick hands and the keyboard with the real program: the logo is skipped with Escape, 20 taps on
# grid letters, each pressed and released within a few milliseconds, pick 20 letters, and the
# next word is typed to its end. The word list is one known word of twelve letters.
set -u
exe=$1
closer=$2
work=$(mktemp -d)
. "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_install_game "$exe"
e2e_write_word_list $'abcdefghijkl The first twelve letters\r\n-\r\n'

count() { grep -c -- "\b$1\$" "$work/err"; }
wait_count() {
  local pattern=$1 want=$2 start
  start=$(date +%s%N)
  while [ "$(count "$pattern")" -lt "$want" ]; do
    [ "$(ms_since "$start")" -lt 10000 ] || fail "expected $want '$pattern', got $(count "$pattern")"
    sleep 0.05
  done
}

e2e_launch
e2e_wait_log "Screen 2$"
sleep 0.5
xdotool key --window "$win" Escape
e2e_wait_log "Screen 3$" 5000
echo "Escape skipped the logo"
sleep 3.5  # the menu buttons fly in
# shellcheck disable=SC2046
e2e_click 115 50
e2e_wait_log "Screen 5$"
sleep 2

# Eight wrong letters, then the twelve of the word: each a tap shorter than an update.
for letter in M N O P Q R S T A B C D E F G H I J K L; do
  # shellcheck disable=SC2046
  p=$(e2e_map $(e2e_cell $letter))
  # shellcheck disable=SC2086
  xdotool mousemove --window "$win" $p mousedown 1 sleep 0.003 mouseup 1
  sleep 0.03
done
wait_count 'Sound 2' 12
sleep 0.3
e2e_shot tapped
[ "$(count 'Sound 1')" -eq 8 ] || fail "expected 8 bad-choice sounds, got $(count 'Sound 1')"
[ "$(count 'Sound 2')" -eq 12 ] || fail "expected 12 good-choice sounds, got $(count 'Sound 2')"
echo "20 taps picked 20 letters"

# The fuse is counted into points, then the same word comes again after 3 s: typed this time.
sleep 5
xdotool type --window "$win" --delay 40 "abcdefghijkl"
wait_count 'Sound 2' 24
sleep 0.3
e2e_shot typed
[ "$(count 'Sound 1')" -eq 8 ] || fail "a typed letter of the word counted as wrong"
echo "the typed word was played to its end"

timeout 5 "$closer" "Zomlix! - 1.0" || fail "could not send the close request"
e2e_wait_exit
