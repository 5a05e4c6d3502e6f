#!/usr/bin/env bash
# The game faults on purpose while recording a demo: the "Fatal Error!" window appears, "Close Now"
# ends it, and crash.txt and the demo are in the state folder. Then, with a report server set to a
# local stand-in, "Send Report" and "Continue" deliver the form with the demo attached.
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
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  sleep 0.3
}

# Waits for the crashed game to end; it must end by its fault (a non-zero status).
wait_crashed() {
  local start rc
  start=$(date +%s%N)
  while kill -0 "$e2e_pid" 2>/dev/null && [ "$(ms_since "$start")" -lt 20000 ]; do sleep 0.05; done
  kill -0 "$e2e_pid" 2>/dev/null && fail "still running 20 s after the report was closed"
  wait "$e2e_pid"
  rc=$?
  e2e_pid=""
  [ $rc -ne 0 ] || fail "the crashed game ended with status 0"
  echo "the crashed game ended with status $rc"
}

echo "--- without a report server: the report, Close Now"
"$game" -record -crash 2>>"$work/err" &
e2e_pid=$!
find_box "Fatal Error!"
e2e_shot fatal_error
[ -s "$state/crash.txt" ] || fail "no crash.txt in $state"
head -1 "$state/crash.txt" | grep -q "^Exception: SIGSEGV" || fail "crash.txt does not name the signal"
grep -q "^Product: Zomlix!" "$state/crash.txt" || fail "crash.txt has no application block"
demo=$(ls "$state"/*.dmo 2>/dev/null | head -n 1)
[ -s "$demo" ] || fail "no demo saved in $state"
xdotool key --window "$win" Escape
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
xdotool key --window "$win" Return
find_box "Error Details"
e2e_shot error_details
xdotool key --window "$win" Return
wait_crashed
wait "$sink_pid" || fail "the report server received nothing"
demo=$(ls "$state"/*.dmo 2>/dev/null | head -n 1)
"$sink" attached "$work/body" "$demo" || fail "the upload does not carry the demo"
grep -qa 'name="errortext"' "$work/body" || fail "the upload has no error text"
echo "PASS"
