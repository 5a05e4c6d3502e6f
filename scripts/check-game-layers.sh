#!/usr/bin/env bash
# Checks that every game folder includes only itself and the folders below it, so the game keeps
# one direction of dependency:  core <- resources, anim <- data, scene <- screens <- GameApp/Main.
# Prints each offending include and exits 1 when there is one.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
declare -A allowed=(
  [core]="core"
  [resources]="core resources"
  [anim]="core anim"
  [data]="core resources data"
  [scene]="core resources anim scene"
  [screens]="core resources anim data scene screens"
)
status=0
for folder in "${!allowed[@]}"; do
  for dir in "$root/game/$folder" "$root/tests/game/$folder"; do
    [ -d "$dir" ] || continue
    while IFS= read -r hit; do
      file=${hit%%:*}
      target=$(sed -E 's/.*#include "(tests\/)?game\/([^"]*)".*/\2/' <<<"${hit#*:*:}")
      case "$target" in
        */*) sub=${target%%/*} ;;
        *) sub=top ;;   # game/GameApp.h and the like
      esac
      if [[ " ${allowed[$folder]} " != *" $sub "* ]]; then
        echo "$file: game/$folder must not include $target" >&2
        status=1
      fi
    done < <(grep -rnE '#include "(tests/)?game/' "$dir" --include='*.h' --include='*.cpp' || true)
  done
done
exit $status
