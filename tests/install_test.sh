#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program from there, headless, for a
# few seconds, from / and away from the source tree: it must find its world data through its own install
# layout, and without that data it must fail rather than read the source tree's.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
bindir="$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")"
datadir="$(sed -n 's/^CMAKE_INSTALL_DATADIR:[A-Z]*=//p' "$build/CMakeCache.txt")"
exe="$prefix/${bindir:-bin}/starboat"
for f in "${bindir:-bin}/starboat" "${datadir:-share}/starboat/assets/world/ship.json" \
         share/applications/starboat.desktop share/metainfo/org.starboat.starboat.metainfo.xml \
         share/icons/hicolor/48x48/apps/starboat.png share/icons/hicolor/64x64/apps/starboat.png \
         share/icons/hicolor/128x128/apps/starboat.png share/icons/hicolor/256x256/apps/starboat.png \
         share/icons/hicolor/scalable/apps/starboat.svg share/man/man6/starboat.6.gz \
         share/doc/starboat/copyright share/doc/starboat/changelog.gz; do
  [ -e "$prefix/$f" ] || { echo "missing $f"; exit 1; }
done
# Each icon is the size its folder says (the PNG header's width and height).
for size in 48 64 128 256; do
  dims="$(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/${size}x${size}/apps/starboat.png" | tr -s ' ')"
  want="$(printf ' 0 0 %d %d 0 0 %d %d' $((size / 256)) $((size % 256)) $((size / 256)) $((size % 256)))"
  [ "$dims" = "$want" ] || { echo "icon ${size}: header says$dims"; exit 1; }
done
zcat "$prefix/share/man/man6/starboat.6.gz" | grep -q '^\.SH EXIT STATUS' || { echo "man page lacks EXIT STATUS"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/starboat.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.starboat.starboat.metainfo.xml" >/dev/null ||
    { appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.starboat.starboat.metainfo.xml"; exit 1; }
fi
version="$("$exe" --version)"
case "$version" in "starboat "[0-9]*.[0-9]*.[0-9]*) ;; *) echo "--version printed: $version"; exit 1 ;; esac
zcat "$prefix/share/man/man6/starboat.6.gz" | grep -q "Starboat ${version#starboat }" ||
  { echo "man page does not name version ${version#starboat }"; exit 1; }

cd /
env -u STARBOAT_ASSETS "$exe" --headless --seconds 5 --seed 1 --data-dir "$prefix/data" \
  --device-id install-test --state "$prefix/state.json"
grep -q '"saveDataPo"' "$prefix/state.json"
assets="$prefix/${datadir:-share}/starboat/assets"
grep -q "world data from $assets" "$prefix/data/starboat.log" ||
  { echo "the installed program did not read its own data:"; cat "$prefix/data/starboat.log"; exit 1; }

# Without its own data the installed program says so and stops; it never falls back to the source tree.
mv "$assets" "$assets.away"
if env -u STARBOAT_ASSETS "$exe" --headless --seconds 1 --seed 1 --data-dir "$prefix/data2" \
     --device-id install-test >"$prefix/out.txt" 2>&1; then
  echo "the installed program ran without its data:"; cat "$prefix/out.txt"; exit 1
fi
if grep -q "$(dirname "$build")" "$prefix/data2/starboat.log" 2>/dev/null; then
  echo "the installed program read the source tree:"; cat "$prefix/data2/starboat.log"; exit 1
fi
echo "installed program ran from $prefix"
