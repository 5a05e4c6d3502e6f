#!/usr/bin/env bash
# CPU share of the running game under a private Xvfb, read from /proc over a fixed time:
#   bench/game_cpu.sh path/to/zomlix [title|play|gameover] [seconds]
# title: the title screen at rest; play: a word on the board, the fuse burning, no input;
# gameover: ten wrong letters, then the explosion and the game-over sequence.
# Prints the CPU share of one core, the frames drawn per second, CPU milliseconds per drawn frame
# and the peak resident memory. The machine's other load shows in the figures: compare runs made
# one after the other, and repeat.
set -u
exe=${1:?usage: game_cpu.sh path/to/zomlix [title|play|gameover] [seconds]}
mode=${2:-title}
seconds=${3:-20}
work=$(mktemp -d)
. "$(dirname "$0")/../tests/e2e/lib.sh"

e2e_start_x
e2e_install_game "$exe"
case $mode in
  title) screen=3 ;;
  play|gameover) screen=5; e2e_write_word_list $'cab A taxi, in short\r\n-\r\n' ;;
  *) fail "unknown mode $mode" ;;
esac
ZOMLIX_START_SCREEN=$screen e2e_launch
e2e_wait_log "Screen $screen\$"
sleep 3  # the screen's opening movement
if [ "$mode" = gameover ]; then
  for _ in $(seq 1 11); do e2e_click 205 393; done  # Z, a wrong letter, until the bomb goes off
  e2e_wait_log "\bSound 3$" 15000
fi

ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$e2e_pid/stat"; }
c0=$(cpu); t0=$(date +%s%N)
sleep "$seconds"
c1=$(cpu); t1=$(date +%s%N)
peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$e2e_pid/status")
# The close request a user's click on the window's close box sends; the run statistics follow.
closer=$(dirname "$exe")/xwindow_close
timeout 5 "$closer" "Zomlix! - 1.0" 2>/dev/null || kill "$e2e_pid"
for _ in $(seq 1 100); do kill -0 "$e2e_pid" 2>/dev/null || break; sleep 0.05; done
wait "$e2e_pid" 2>/dev/null
e2e_pid=""
run_stat() { awk -F'= ' -v k="$1" 'index($0, k) == 1 { gsub(/\r/, "", $2); print $2 }' "$work/err"; }
run_s=$(run_stat Seconds)
draw_n=$(run_stat "Draw Count")
awk -v c="$((c1 - c0))" -v hz="$ticks" -v ns="$((t1 - t0))" -v d="${draw_n:-0}" -v s="${run_s:-0}" \
    -v peak="$peak" -v mode="$mode" 'BEGIN {
  cpu_s = c / hz; wall = ns / 1e9; fps = s > 0 ? d / s : 0
  printf "%s: %.1f%% of a core over %.0f s, %.1f frames drawn per second (whole run)", mode, 100 * cpu_s / wall, wall, fps
  if (fps > 0) printf ", %.2f ms CPU per drawn frame", 1000 * cpu_s / wall / fps
  printf ", peak memory %.1f MB\n", peak / 1024 }'
