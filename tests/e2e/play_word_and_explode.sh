#!/usr/bin/env bash
# Plays the real program like a player: solves a word with the mouse, lets the fuse count into
# points, then throws ten wrong letters at the next word until the bomb goes off, and watches the
# game-over sequence hand back to the title screen. The word list is replaced by one known word so
# the clicks can be scripted. Screenshots of every stage are kept when E2E_SHOTS names a folder.
set -u
exe=$1
closer=$2
work=$(mktemp -d)
. "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_install_game "$exe"
e2e_write_word_list $'cab A taxi, in short\r\n-\r\n'

count() { grep -c -- "\b$1\$" "$work/err"; }

ZOMLIX_START_SCREEN=5 e2e_launch
e2e_wait_log "Screen 5$"
sleep 2.5  # the tiles fly in one after the other
e2e_shot game-start

for letter in C A B; do
  # shellcheck disable=SC2046
  e2e_click $(e2e_cell $letter)
done
sleep 0.3
e2e_shot word-solved
[ "$(count 'Sound 2')" -eq 3 ] || fail "expected 3 good-choice sounds, got $(count 'Sound 2')"
[ "$(count 'Sound 1')" -eq 0 ] || fail "a right letter counted as wrong"

# The fuse is counted into points, then the next word follows after 3 s.
sleep 6
e2e_shot next-word
e2e_alive "after the first word"

# Ten wrong letters bring the fuse down to its last half second.
for _ in $(seq 1 10); do
  # shellcheck disable=SC2046
  e2e_click $(e2e_cell Z)
done
e2e_wait_log "\bSound 3$" 15000
# Every click is a wrong letter until the bomb goes off, and none is taken after it. Ten clicks
# leave the fuse its last seconds; on a heavily loaded machine the clicks come so slowly that the
# fuse may burn out before the tenth, so fewer count then.
wrong=$(count 'Sound 1')
before_bomb=$(sed -n '/\bSound 3$/q;/\bSound 1$/p' "$work/err" | wc -l)
[ "$wrong" -eq "$before_bomb" ] || fail "a wrong letter was taken after the bomb went off"
if [ "$wrong" -ne 10 ]; then
  [ "$wrong" -ge 5 ] || fail "expected 10 bad-choice sounds, got $wrong"
  echo "the fuse burnt out after $wrong wrong letters (slow machine)"
fi
t0=$(date +%s%N)
echo "the bomb went off"
sleep 1
e2e_shot explosion
# The fast key doubles the pace of the 20-second sequence.
xdotool keydown --window "$win" f
sleep 4.5
e2e_shot game-over
sleep 4.5
e2e_shot final-score
e2e_wait_log "Screen 3$" 90000
xdotool keyup --window "$win" f
echo "back on the title $(ms_since "$t0") ms after the explosion"
sleep 1
e2e_shot title-after-game

# The captions really showed: the game-over picture is not the playfield.
[ "$(e2e_pixel game-over 400 300)" != "$(e2e_pixel game-start 400 300)" ] || fail "no game-over picture"

timeout 5 "$closer" "Zomlix! - 1.0" || fail "could not send the close request"
e2e_wait_exit
