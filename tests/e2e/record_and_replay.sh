#!/usr/bin/env bash
# Records a short game played with the mouse under a real X server, then replays the demo without
# a display at full speed: the replay must play the same sounds and screens at the same moments,
# end at the same update with the same picture, and leave the same player data file behind.
set -u
exe=$(realpath "$1")
closer=$(realpath "$2")
work=$(mktemp -d)
. "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_install_game "$exe"
# Two words: which comes first is the shuffle's choice, so the replay must shuffle alike.
e2e_write_word_list $'cab A taxi, in short\r\n-\r\nbad Not good\r\n-\r\n'

# What both runs must agree on: sounds, screens, the end line and the update total.
story() { grep -E '^(Sound [0-9]+|Screen [0-9]+|Demo end: .*|Update Count .*)$' "$1" | tr -d '\r'; }
export XDG_STATE_HOME=$work/state

cd "$work" || fail "no work folder"
t0=$(date +%s%N)
ZOMLIX_START_SCREEN=5 e2e_launch -record -demofile=run.dmo
e2e_wait_log "Screen 5$"
sleep 2
# A typed letter is input like a click: recorded and replayed alike.
xdotool type --window "$win" z
for letter in X A B C D; do
  # shellcheck disable=SC2046
  e2e_move $(e2e_cell $letter); sleep 0.1
  # Held long enough for a frame to see it even on a busy machine.
  xdotool mousedown 1; sleep 0.2; xdotool mouseup 1; sleep 0.1
done
sleep 0.5
timeout 5 "$closer" "Zomlix! - 1.0" || fail "could not send the close request"
e2e_wait_exit
cp "$work/err" "$work/err-recorded"
echo "recorded in $(ms_since "$t0") ms"
[ -s "$work/run.dmo" ] || fail "no demo file was written"
cp -r "$work/data" "$work/data-recorded"
[ "$(story "$work/err" | grep -c '^Sound [12]$')" -ge 3 ] || fail "the clicks did not count"
[ "$(story "$work/err" | grep -c '^Sound 1$')" -ge 2 ] || fail "the typed letter did not count"

# The replay: no display, no window, fast-forwarded to the end of the stream.
t0=$(date +%s%N)
: >"$work/err"
SDL_VIDEODRIVER=dummy ZOMLIX_START_SCREEN=5 timeout 60 "$game" -play -demofile=run.dmo -demofast -demoexit \
  2>>"$work/err" || fail "the replay failed (status $?)"
echo "replayed in $(ms_since "$t0") ms"
cp "$work/err" "$work/err-replay"

diff <(story "$work/err-recorded") <(story "$work/err-replay") >"$work/story.diff" ||
  { cat "$work/story.diff"; fail "the replay told another story"; }
diff -r "$work/data-recorded" "$work/data" || fail "the replay left another player data file"
story "$work/err-replay" | tail -n 2
