# Shared pieces of the end-to-end scripts: a private X server, a private copy of the game with its
# media, player-like input through xdotool and screenshots. Source it after setting `work`.
# Times are printed; limits are generous because shared machines stall.

e2e_pid=""
e2e_xpid=""
e2e_cleanup() {
  [ -n "$e2e_pid" ] && kill -9 "$e2e_pid" 2>/dev/null
  [ -n "$e2e_xpid" ] && kill "$e2e_xpid" 2>/dev/null
  if [ -n "${E2E_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*"; tail -30 "$work/err" 2>/dev/null; exit 1; }
ms_since() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }

# Xvfb picks a free display itself and tells us which: no race with other servers on the machine.
e2e_start_x() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  e2e_xpid=$!
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(tr -dc '0-9' < "$work/display")"
  export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
  export XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache
  export VEXA_DEBUG=1 VEXA_HEADLESS=1 SDL_AUDIODRIVER=dummy
  unset SDL_VIDEODRIVER
}

# A private copy of the program beside its own media folder, so a test may change the media.
e2e_install_game() {
  local exe=$1
  mkdir -p "$work/game"
  cp "$exe" "$work/game/zomlix"
  cp -r "$(dirname "$exe")/media" "$work/game/media" || fail "no media folder beside $exe"
  game="$work/game/zomlix"
}

# Writes the word list in its stored form: every byte scrambled with 0x3B.
e2e_write_word_list() {
  printf '%s' "$1" | perl -pe 's/(.)/chr(ord($1) ^ 0x3B)/gse' > "$work/game/media/level1/wordlist.fb"
}

# Finds the game's visible window (a screen-mode switch replaces it) and its size. A loaded
# machine can take many seconds to map it, hence the generous wait.
e2e_find_window() {
  local start found=""
  start=$(date +%s%N)
  while [ "$(ms_since "$start")" -lt 30000 ]; do
    found=$(timeout 2 xdotool search --onlyvisible --name "^Zomlix! - 1.0\$" 2>/dev/null | tail -n 1)
    [ -n "$found" ] && break
    kill -0 "$e2e_pid" 2>/dev/null || fail "the game exited while its window was looked for"
    sleep 0.05
  done
  [ -n "$found" ] || fail "no game window within 30 s"
  win=$found
  eval "$(xdotool getwindowgeometry --shell "$win" | grep -E '^(WIDTH|HEIGHT)=')"
  win_w=$WIDTH win_h=$HEIGHT
}

e2e_launch() {
  "$game" "$@" 2>>"$work/err" &
  e2e_pid=$!
  local start
  start=$(date +%s%N)
  e2e_find_window
  echo "window appeared after $(ms_since "$start") ms"
}

# Board coordinates (800 x 600) to window coordinates: the picture is scaled to fit and centred.
e2e_map() {
  awk -v x="$1" -v y="$2" -v w="$win_w" -v h="$win_h" 'BEGIN {
    s = w / 800; if (h / 600 < s) s = h / 600
    printf "%d %d\n", (w - 800 * s) / 2 + x * s, (h - 600 * s) / 2 + y * s }'
}

# The middle of a letter's cell on the play screen's grid, in board coordinates (9 cells of 30 x 29
# pixels per row from 10, 350).
e2e_cell() {
  local i=$(( $(printf '%d' "'$1") - 65 ))
  echo "$(( 25 + 30 * (i % 9) )) $(( 364 + 29 * (i / 9) ))"
}

e2e_alive() { kill -0 "$e2e_pid" 2>/dev/null || fail "the game died ($1)"; }

# Pointer actions in window coordinates. The press is held a few frames, as a hand would.
e2e_move() {
  local p
  p=$(e2e_map "$1" "$2")
  # shellcheck disable=SC2086
  xdotool mousemove --window "$win" $p
}
e2e_click() {
  e2e_move "$1" "$2"; sleep 0.08
  xdotool mousedown 1; sleep 0.08; xdotool mouseup 1; sleep 0.08
}
e2e_drag() {
  e2e_move "$1" "$2"; sleep 0.08
  xdotool mousedown 1; sleep 0.08
  e2e_move "$3" "$4"; sleep 0.08
  e2e_move "$3" "$4"; sleep 0.08
  xdotool mouseup 1; sleep 0.08
}

# Saves the game's window as a PNG under the work folder (and to $E2E_SHOTS when set).
e2e_shot() {
  import -window "${win:-root}" "$work/$1.png" 2>/dev/null || fail "screenshot $1 failed"
  if [ -n "${E2E_SHOTS:-}" ]; then mkdir -p "$E2E_SHOTS"; cp "$work/$1.png" "$E2E_SHOTS/"; fi
}

# The colour of one pixel of the screen as "r,g,b" (0..255).
e2e_pixel() {
  convert "$work/$1.png" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

# Waits until the debug output holds a line matching the pattern.
e2e_wait_log() {
  local pattern=$1 limit=${2:-20000} start
  start=$(date +%s%N)
  while ! grep -q -- "$pattern" "$work/err"; do
    [ "$(ms_since "$start")" -lt "$limit" ] || fail "no '$pattern' in the debug output within $limit ms"
    e2e_alive "waiting for '$pattern'"
    sleep 0.05
  done
}

# Waits up to $1 ms for the game to end (failing with $2 if it does not) and puts its exit status
# in e2e_rc.
e2e_wait_end() {
  local start
  start=$(date +%s%N)
  while kill -0 "$e2e_pid" 2>/dev/null && [ "$(ms_since "$start")" -lt "$1" ]; do sleep 0.05; done
  kill -0 "$e2e_pid" 2>/dev/null && fail "$2"
  wait "$e2e_pid"
  e2e_rc=$?
  e2e_pid=""
}

e2e_wait_exit() {
  local start
  start=$(date +%s%N)
  e2e_wait_end 30000 "still running 30 s after it was asked to end"
  [ $e2e_rc -eq 0 ] || fail "exit status $e2e_rc"
  echo "ended with status 0 after $(ms_since "$start") ms"
}
