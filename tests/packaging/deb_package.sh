#!/usr/bin/env bash
# Builds the Debian package of the build folder and checks it: its name and section, a dependency
# on the runtime package of every library the programs link and on the fonts, no development
# package among them, and the installed tree below /usr.
set -u
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

t0=$(date +%s%N)
cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack failed"; }
echo "package built in $(( ($(date +%s%N) - t0) / 1000000 )) ms"
debs=("$out"/zomlix_*.deb)
[ -f "${debs[0]}" ] || fail "no zomlix_*.deb made"
deb=${debs[0]}
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libc6 libstdc++6 libsdl2- libpng16- libjpeg libfreetype libfontconfig libvorbisidec fonts-dejavu-core; do
  [[ "$depends" == *"$package"* ]] || fail "no dependency on $package"
done
[[ "$depends" != *-dev* ]] || fail "a development package among the dependencies"
[ "$(dpkg-deb -f "$deb" Package)" = zomlix ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/zomlix ./usr/bin/zomlix-media ./usr/share/zomlix/media/global/icon.rc2 \
  ./usr/share/applications/com.quillmoth.Zomlix.desktop ./usr/share/metainfo/com.quillmoth.Zomlix.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/com.quillmoth.Zomlix.svg ./usr/share/man/man6/zomlix.6.gz; do
  grep -qxF "$f" <<<"$contents" || fail "$f not in the package"
done
outside=$(grep -v '^\./usr/' <<<"$contents" | grep -v '^\./$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
