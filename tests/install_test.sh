#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program from there, headless, for a
# few seconds, away from the source tree: it must find its world data beside itself.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/starboat share/starboat/assets/world/ship.json share/applications/starboat.desktop \
         share/icons/hicolor/128x128/apps/starboat.png share/man/man6/starboat.6; do
  [ -e "$prefix/$f" ] || { echo "missing $f"; exit 1; }
done
cd "$prefix"
env -u STARBOAT_ASSETS "$prefix/bin/starboat" --headless --seconds 5 --seed 1 --data-dir "$prefix/data" \
  --device-id install-test --state "$prefix/state.json"
grep -q '"saveDataPo"' "$prefix/state.json"
grep -q "world data from $prefix/share/starboat/assets" "$prefix/data/starboat.log" ||
  { echo "the installed program did not read its own data:"; cat "$prefix/data/starboat.log"; exit 1; }
echo "installed program ran from $prefix"
