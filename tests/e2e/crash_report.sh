#!/usr/bin/env bash
# The game faults on purpose while recording a demo: the "Fatal Error!" window appears, "Close Now"
# ends it, and crash.txt and the demo are in the state folder. Then, with a report server set to a
# local stand-in, "Send Report" and "Continue" deliver the form with the demo and the user's words
# attached. Last, a crashed game killed from outside takes its report window with it.
set -u
exe=$1
sink=$2
work=$(mktemp -d /tmp/zomlix-e2e-crash.XXXXXX)
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

e2e_start_x
unset VEXA_HEADLESS  # the report's windows are what this test looks at
export XDG_STATE_HOME=$work/state
e2e_install_game "$exe"
state="$XDG_STATE_HOME/Quillmoth/Zomlix"

# Waits for a top-level window with the exact title and makes it the focus for typed keys.
find_box() {
  local title=$1 start found=""
  start=$(date +%s%N)
  while [ "$(ms_since "$start")" -lt 15000 ]; do
    found=$(timeout 2 xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | tail -n 1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  [ -n "$found" ] || fail "no \"$title\" window within 15 s"
  win=$found
  # Bounded: without a window manager a focus change may never be confirmed.
  timeout 3 xdotool windowfocus --sync "$win" 2>/dev/null
  sleep 0.3
}

# A click at a point of the window; the press is held a moment, as a hand would.
click_at() {
  xdotool mousemove --window "$win" "$1" "$2"; sleep 0.1
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.1
}

# Waits for the crashed game to end; it must end by its fault (a non-zero status).
wait_crashed() {
  e2e_wait_end 20000 "still running 20 s after the report was closed"
  [ $e2e_rc -ne 0 ] || fail "the crashed game ended with status 0"
  echo "the crashed game ended with status $e2e_rc"
}

echo "--- without a report server: the report, Close Now"
"$game" -record -crash 2>>"$work/err" &
e2e_pid=$!
find_box "Fatal Error!"
e2e_shot fatal_error
# Without a report server there is no "Send Report": where it would be is the window's own grey.
[ "$(e2e_pixel fatal_error 50 280)" = "240,240,240" ] || fail "a button where no Send Report may be"
[ -s "$state/crash.txt" ] || fail "no crash.txt in $state"
head -1 "$state/crash.txt" | grep -q "^Exception: SIGSEGV" || fail "crash.txt does not name the signal"
grep -q "^Product: Zomlix!" "$state/crash.txt" || fail "crash.txt has no application block"
# Release builds too keep line tables: the game's own frames name their source lines.
grep -q "^    .*game/Main\.cpp line [0-9]" "$state/crash.txt" || fail "no source line of the game's frames in crash.txt"
demo=$(ls "$state"/*.dmo 2>/dev/null | head -n 1)
[ -s "$demo" ] || fail "no demo saved in $state"
click_at 200 280  # "Close Now", alone in the middle without a report server
wait_crashed

echo "--- with a report server: Send Report, Continue"
rm -f "$state/crash.txt" "$demo"
"$sink" serve "$work/port" "$work/body" 60 &
sink_pid=$!
for _ in $(seq 1 100); do [ -s "$work/port" ] && break; sleep 0.05; done
[ -s "$work/port" ] || fail "the report sink did not start"
mkdir -p "$XDG_CONFIG_HOME/Quillmoth/Zomlix"
printf '"CrashReportHost" = string:"127.0.0.1:%s"\n' "$(cat "$work/port")" > "$XDG_CONFIG_HOME/Quillmoth/Zomlix/settings.reg"
"$game" -record -crash 2>>"$work/err" &
e2e_pid=$!
find_box "Fatal Error!"
e2e_shot fatal_error_with_send
[ "$(e2e_pixel fatal_error_with_send 50 280)" = "212,212,212" ] || fail "no Send Report button"
click_at 100 280  # "Send Report"
find_box "Error Details"
xdotool mousemove --window "$win" 200 170 click 1
sleep 0.2
xdotool type --delay 20 "it broke"
sleep 0.3
e2e_shot error_details
click_at 100 280  # "Continue"
wait_crashed
wait "$sink_pid" || fail "the report server received nothing"
demo=$(ls "$state"/*.dmo 2>/dev/null | head -n 1)
"$sink" attached "$work/body" "$demo" || fail "the upload does not carry the demo"
grep -qa 'name="errortext"' "$work/body" || fail "the upload has no error text"
grep -qa 'it broke' "$work/body" || fail "the upload does not carry the user's text"
echo "--- the crashed game killed: its report window goes with it"
rm -f "$XDG_CONFIG_HOME/Quillmoth/Zomlix/settings.reg"
"$game" -crash 2>>"$work/err" &
e2e_pid=$!
find_box "Fatal Error!"
kill -9 "$e2e_pid"
wait "$e2e_pid" 2>/dev/null
e2e_pid=""
start=$(date +%s%N)
while timeout 2 xdotool search --onlyvisible --name '^Fatal Error!$' >/dev/null 2>&1; do
  [ "$(ms_since "$start")" -lt 5000 ] || fail "the report window outlived its game by 5 s"
  sleep 0.1
done
echo "PASS"
