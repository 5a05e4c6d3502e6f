#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the installed layout and validates the
# desktop entry, metainfo and man page, then moves the whole tree elsewhere (an install must not
# depend on its prefix), makes it read-only and runs the installed game from an unrelated folder
# with private XDG folders: the title screen shows with the game's window icon, a polite close
# ends it, and nothing was written anywhere but the XDG folders.
set -u
build=$1
closer=$2
app_id=com.quillmoth.Zomlix
top=$(mktemp -d)
work=$top/test
mkdir -p "$work"
. "$(dirname "$0")/lib.sh"
trap 'e2e_cleanup; chmod -R u+w "$top" 2>/dev/null; rm -rf "$top"' EXIT

t0=$(date +%s%N)
cmake --install "$build" --prefix "$top/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }
echo "installed in $(ms_since "$t0") ms"

# Exactly these files and folders, nothing else.
expected=(bin/zomlix bin/zomlix-media share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml
  share/man/man6/zomlix.6.gz share/icons/hicolor/scalable/apps/$app_id.svg)
for size in 16 22 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png"); done
for f in "${expected[@]}"; do [ -f "$top/prefix/$f" ] || fail "missing $f"; done
extra=$(cd "$top/prefix" && find . -type f | sed 's|^\./||' | grep -v '^share/zomlix/media/' | sort |
  comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[ -z "$extra" ] || fail "unexpected files installed: $extra"
[ -f "$top/prefix/share/zomlix/media/global/icon.rc2" ] || fail "no media below share/zomlix"
for size in 16 48 256; do
  got=$(identify -format '%wx%h' "$top/prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png")
  [ "$got" = "${size}x$size" ] || fail "the ${size}px icon is $got"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$top/prefix/share/applications/$app_id.desktop" || fail "desktop entry does not validate"
else echo "desktop-file-validate missing: desktop entry not validated"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$top/prefix/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "metainfo does not validate"; }
else echo "appstreamcli missing: metainfo not validated"; fi
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$top/prefix/share/man/man6/zomlix.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man page warnings: $warnings"

# The same tree under another prefix, read-only, run from an empty folder.
mv "$top/prefix" "$top/moved"
chmod -R a-w "$top/moved"
listing() { (cd "$top/moved" && find . -printf '%p %s %T@ %m\n' | sort); }
before=$(listing)
mkdir -p "$top/elsewhere" "$top/home" "$top/xdg"
echo mine > "$top/elsewhere/mem_leaks.txt"
touch "$top/stamp"
sleep 1

e2e_start_x
export HOME=$top/home XDG_RUNTIME_DIR=$top/xdg/run XDG_CONFIG_HOME=$top/xdg/config XDG_DATA_HOME=$top/xdg/data \
  XDG_STATE_HOME=$top/xdg/state XDG_CACHE_HOME=$top/xdg/cache ZOMLIX_START_SCREEN=3
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_STATE_HOME/Quillmoth/Zomlix"
chmod 700 "$XDG_RUNTIME_DIR"
# The stale leak report is removed from the state folder; a file of that name where the game was
# started belongs to someone else.
echo old > "$XDG_STATE_HOME/Quillmoth/Zomlix/mem_leaks.txt"
unset ZOMLIX_DATA_DIR
game=$top/moved/bin/zomlix
cd "$top/elsewhere" || fail "no folder to start from"
e2e_launch
e2e_wait_log "^Screen 3" 20000
sleep 1.5
e2e_alive "on the title screen"
e2e_shot title
# A title picture, not a black or empty window: many colours, some of them bright.
colours=$(convert "$work/title.png" -format '%k' info:)
bright=$(convert "$work/title.png" -colorspace Gray -format '%[fx:int(100*maxima)]' info:)
[ "$colours" -gt 1000 ] && [ "$bright" -gt 50 ] || fail "title screen not shown ($colours colours, brightest $bright%)"
icon=$(xprop -id "$win" _NET_WM_ICON | head -c 100)
[[ "$icon" == *"Icon (128 x 128)"* ]] || fail "window icon missing: $icon"

timeout 5 "$closer" "Zomlix! - 1.0" || fail "could not send the close request"
e2e_wait_exit

[ "$before" = "$(listing)" ] || fail "the install tree changed"
[ "$(ls -A "$top/elsewhere")" = mem_leaks.txt ] && [ "$(cat "$top/elsewhere/mem_leaks.txt")" = mine ] ||
  fail "the folder the game was started from changed: $(ls -A "$top/elsewhere")"
[ ! -e "$XDG_STATE_HOME/Quillmoth/Zomlix/mem_leaks.txt" ] || fail "the stale leak report was kept"
[ -z "$(ls -A "$top/home")" ] || fail "files written in the home folder: $(cd "$top/home" && find . | head)"
outside=$(find "$top" -newer "$top/stamp" ! -type d ! -path "$top/xdg/*" ! -path "$work/*")
[ -z "$outside" ] || fail "files written outside the XDG folders: $outside"
[ -f "$XDG_CONFIG_HOME/Quillmoth/Zomlix/settings.reg" ] || fail "settings not in \$XDG_CONFIG_HOME"
[ -f "$XDG_DATA_HOME/Quillmoth/Lanternfall.cfg" ] || fail "player data not in \$XDG_DATA_HOME"
[ -d "$XDG_CACHE_HOME/Quillmoth/Zomlix/cached" ] || fail "decoded sounds not in \$XDG_CACHE_HOME"
echo "installed game ran from $top/moved; written: $(cd "$top/xdg" && find . -type f | grep -v mesa_shader | sort | tr '\n' ' ')"
