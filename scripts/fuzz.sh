#!/usr/bin/env bash
# Fuzzes the save loader: scripts/fuzz.sh BUILD_DIR SECONDS
# Builds fuzz_load with clang in BUILD_DIR, runs it for SECONDS on a working copy of fuzz/corpus, and
# fails when it finds a crash. Crash inputs and the working corpus stay inside BUILD_DIR.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-build-fuzz}"
SECONDS_TO_RUN="${2:-20}"
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSB_FUZZ=ON \
  -DSB_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target fuzz_load -j "$(nproc)"

WORK="$BUILD/fuzz-work"
rm -rf "$WORK"
mkdir -p "$WORK/corpus" "$WORK/artifacts"
cp "$ROOT"/fuzz/corpus/* "$WORK/corpus/"

echo "fuzz: running fuzz_load for ${SECONDS_TO_RUN}s (artifacts in $WORK/artifacts)"
cd "$WORK"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
"$BUILD/fuzz_load" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$WORK/artifacts/" "$WORK/corpus" >"$WORK/fuzz.log" 2>&1 || status=$?
tail -n 15 "$WORK/fuzz.log"
if [ "$status" -ne 0 ] || compgen -G "$WORK/artifacts/*" >/dev/null; then
  echo "fuzz: FAILED (exit $status); inputs kept in $WORK/artifacts, full log in $WORK/fuzz.log" >&2
  ls -l "$WORK/artifacts" >&2 || true
  exit 1
fi
echo "fuzz: no crash found"
