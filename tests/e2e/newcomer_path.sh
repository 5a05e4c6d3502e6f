#!/usr/bin/env bash
# A newcomer's first session with the real program, driven by mouse and keyboard:
# logo -> title -> help -> title -> options (both sliders moved, full screen on and off again)
# -> credits -> title -> play -> quit -> title -> exit. The settings must then hold the new
# volumes, and the next start must use them. Screenshots of every stage are kept when E2E_SHOTS
# names a folder.
set -u
exe=$1
work=$(mktemp -d)
. "$(dirname "$0")/lib.sh"

e2e_start_x 1024x768x24
e2e_install_game "$exe"

screens() { grep -oE 'Screen [0-9]+$' "$work/err" | tr -dc '0-9\n' | paste -sd' '; }
# Waits for the n-th screen switch of this run and checks where it went.
expect_screen() {
  local n=$1 id=$2 start
  start=$(date +%s%N)
  while [ "$(grep -cE 'Screen [0-9]+$' "$work/err")" -lt "$n" ]; do
    [ "$(ms_since "$start")" -lt 30000 ] || fail "screen switch $n (to $id) did not come; so far: $(screens)"
    e2e_alive "waiting for screen $id"
    sleep 0.05
  done
  [ "$(grep -oE 'Screen [0-9]+$' "$work/err" | sed -n "${n}p")" = "Screen $id" ] ||
    fail "switch $n went to the wrong screen: $(screens)"
}
settings_value() {
  local file
  # The game's own key, not a subkey below it (the 3D test keeps its results in one).
  file=$(find "$work/config" -name settings.reg -not -path '*/Test3D/*' | head -n 1)
  [ -n "$file" ] || fail "no settings file written"
  local hex
  hex=$(grep -E "^\"?$1\"? = dword:" "$file" | head -n 1 | sed 's/.*dword://')
  [ -n "$hex" ] || fail "no number $1 in the settings"
  echo $(( 16#$hex ))
}
# Title menu buttons, once they have flown in.
PLAY="115 50" HELP="115 120" OPTIONS="115 190" EXIT="115 260"
DONE="695 556"
# Options dialog at (200,125): slider tracks at y 210 and 280 from x 273, 245 wide, 20-pixel thumbs.
CHECKBOX="285 337" CREDITS="400 400" CLOSE="400 438"
thumb_x() { echo $(( 273 + (245 - 20) * $1 / 100 + 10 )); }

e2e_launch
e2e_wait_log "Screen 2$"
# The fast key doubles the logo's pace; the window has the keyboard focus.
xdotool keydown --window "$win" f
sleep 2
e2e_shot logo
expect_screen 2 3
xdotool keyup --window "$win" f
sleep 4
e2e_shot title
# shellcheck disable=SC2086
{
  e2e_click $HELP;                 expect_screen 3 6; sleep 1.5; e2e_shot help
  e2e_click $DONE;                 expect_screen 4 3; sleep 4
  e2e_click $OPTIONS;              sleep 0.5
  e2e_drag "$(thumb_x 85)" 220 "$(( $(thumb_x 85) - 90 ))" 220
  e2e_drag "$(thumb_x 85)" 290 "$(( $(thumb_x 85) + 60 ))" 290
  e2e_click $CHECKBOX;             sleep 0.3; e2e_shot options
  e2e_click $CLOSE;                sleep 1.5
}
e2e_find_window
[ "$win_w" -eq 1024 ] && [ "$win_h" -eq 768 ] || fail "full screen gave a ${win_w}x${win_h} window"
echo "full screen: ${win_w}x${win_h}"
e2e_shot full-screen
# shellcheck disable=SC2086
{
  e2e_click $OPTIONS;              sleep 0.5
  e2e_click $CHECKBOX;             sleep 0.3
  e2e_click $CLOSE;                sleep 1.5
}
e2e_find_window
[ "$win_w" -eq 800 ] && [ "$win_h" -eq 600 ] || fail "windowed mode gave a ${win_w}x${win_h} window"
# shellcheck disable=SC2086
{
  e2e_click $OPTIONS;              sleep 0.5
  e2e_click $CREDITS;              expect_screen 5 8; sleep 1; e2e_shot credits
  e2e_click $DONE;                 expect_screen 6 3; sleep 4
  e2e_click $PLAY;                 expect_screen 7 5; sleep 2; e2e_shot game
  e2e_click 740 575;               expect_screen 8 3; sleep 4
  e2e_click $EXIT
}
e2e_wait_exit
echo "screens: $(screens)"

music=$(settings_value MusicVolume)
sfx=$(settings_value SfxVolume)
echo "stored volumes: music $music, effects $sfx"
[ "$music" -ge 40 ] && [ "$music" -le 50 ] || fail "music volume $music, expected about 45"
[ "$sfx" -eq 100 ] || fail "effects volume $sfx, expected 100"
[ "$(settings_value ScreenMode)" = 0 ] || fail "the window mode was not stored"

# The next start reads them: the music thumb is found where the stored volume puts it.
: >"$work/err"
ZOMLIX_START_SCREEN=3 e2e_launch
e2e_wait_log "Screen 3$"
sleep 4
# shellcheck disable=SC2086
e2e_click $OPTIONS
sleep 0.5
e2e_drag "$(thumb_x "$music")" 220 "$(( $(thumb_x "$music") - 300 ))" 220
e2e_shot options-again
# shellcheck disable=SC2086
e2e_click $CLOSE
sleep 0.5
# shellcheck disable=SC2086
e2e_click $EXIT
e2e_wait_exit
[ "$(settings_value MusicVolume)" = 0 ] || fail "the thumb was not where the stored volume $music puts it"
echo "the second start used the stored volumes"
