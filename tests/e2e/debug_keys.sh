#!/usr/bin/env bash
# The developer keys in a real window: F11 saves a screenshot equal to the window's picture, F3 puts
# the frame rate in the bottom-right corner, Shift+F11 dumps every live image with its page.
# Times are printed; the limits are generous because shared machines stall.
set -u
game=$1
closer=$2
title="Zomlix! - 1.0"
work=$(mktemp -d)
. "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_install_game "$game"
state="$XDG_STATE_HOME/Quillmoth/Zomlix"

# The help screen stands still once its wipe has opened, so two pictures of it can be compared.
ZOMLIX_START_SCREEN=6 e2e_launch
e2e_wait_log "Screen 6$"
sleep 1.5

# A key goes to the window under the pointer's focus, as a player's would.
key() { xdotool key --window "$win" "$1"; }

key F11
e2e_wait_log "Screenshot: $state/_screenshots/image1.png" 5000
e2e_shot window
shot="$state/_screenshots/image1.png"
size=$(identify -format '%wx%h' "$shot")
[ "$size" = "800x600" ] || fail "screenshot is $size"
# Compare the file with the window's own picture (the window shows it unscaled at 800 x 600).
differ=$(compare -metric AE -fuzz 3% "$shot" "$work/window.png" null: 2>&1 | cut -d' ' -f1)
echo "screenshot differs from the window in $differ pixels"
[ "${differ%%.*}" -lt 200 ] 2>/dev/null || fail "screenshot and window differ in $differ pixels"
key F11
e2e_wait_log "Screenshot: $state/_screenshots/image2.png" 5000

# F3: the frame rate appears as light text in a dark box 10 pixels from the bottom-right corner.
key F3
sleep 1.6
e2e_shot fps
if [ -n "${E2E_SHOTS:-}" ]; then cp "$work/fps.png" "$E2E_SHOTS/"; fi
convert "$work/fps.png" -crop 80x24+710+566 +repage "$work/corner.png"
dark=$(convert "$work/corner.png" -fx 'intensity<0.1?1:0' -format '%[fx:int(mean*w*h)]' info:)
light=$(convert "$work/corner.png" -fx 'intensity>0.6?1:0' -format '%[fx:int(mean*w*h)]' info:)
echo "overlay corner: $dark dark and $light light pixels"
[ "$dark" -gt 300 ] || fail "no dark overlay box in the corner"
[ "$light" -gt 20 ] || fail "no text in the overlay box"
key F3

# Shift+F11: one PNG and one thumbnail per image listed on the page.
key shift+F11
e2e_wait_log "Image dump: " 20000
grep -q "Image dump: -1 " "$work/err" && fail "the dump failed"
pngs=$(ls "$state/_dump" | grep -c '^img[0-9]\{4\}\.png$')
thumbs=$(ls "$state/_dump" | grep -c '^thumb[0-9]\{4\}\.jpg$')
rows=$(grep -o '<TR><TD><A HREF=img' "$state/_dump/imagelist.html" | wc -l)
reported=$(grep -o 'Image dump: [0-9]*' "$work/err" | tr -dc '0-9')
echo "dump: $pngs images, $thumbs thumbnails, $rows rows, $reported reported"
[ "$pngs" -gt 10 ] || fail "only $pngs images dumped"
[ "$pngs" -eq "$thumbs" ] && [ "$pngs" -eq "$rows" ] && [ "$pngs" -eq "$reported" ] || fail "dump files and page disagree"
grep -q '^<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>Total Image Allocation: [0-9,]* bytes<BR>' \
  "$state/_dump/imagelist.html" || fail "page heading"
identify "$state/_dump/img0000.png" >/dev/null 2>&1 || fail "img0000.png is no picture"
identify "$state/_dump/thumb0000.jpg" >/dev/null 2>&1 || fail "thumb0000.jpg is no picture"

e2e_alive "after the debug keys"
timeout 5 "$closer" "$title" || fail "could not send the close request"
e2e_wait_exit
