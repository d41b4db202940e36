#!/usr/bin/env bash
# Fuzzes the save loader and the script driver: scripts/fuzz.sh BUILD_DIR SECONDS
# Builds fuzz_load and fuzz_script with clang in BUILD_DIR, runs each for SECONDS on a working copy of its
# corpus (fuzz/corpus, fuzz/corpus-script), and fails when either finds a crash. Crash inputs and the
# working corpora stay inside BUILD_DIR.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-build-fuzz}"
SECONDS_TO_RUN="${2:-20}"
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSB_FUZZ=ON \
  -DSB_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target fuzz_load fuzz_script -j "${JOBS:-$(nproc)}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The script target builds a game with a window-less renderer and no sound.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

failed=0
run_target() {  # NAME CORPUS MAX_LEN
  local name="$1" corpus="$2" max_len="$3"
  local work="$BUILD/fuzz-work/$name"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  cp "$ROOT/$corpus"/* "$work/corpus/"
  echo "fuzz: running $name for ${SECONDS_TO_RUN}s (artifacts in $work/artifacts)"
  local status=0
  (cd "$work" && "$BUILD/$name" -max_total_time="$SECONDS_TO_RUN" -max_len="$max_len" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/fuzz.log" 2>&1) || status=$?
  tail -n 15 "$work/fuzz.log"
  if [ "$status" -ne 0 ] || compgen -G "$work/artifacts/*" >/dev/null; then
    echo "fuzz: $name FAILED (exit $status); inputs kept in $work/artifacts, full log in $work/fuzz.log" >&2
    ls -l "$work/artifacts" >&2 || true
    failed=1
  fi
}

run_target fuzz_load fuzz/corpus 65536
run_target fuzz_script fuzz/corpus-script 4096
if [ "$failed" -ne 0 ]; then exit 1; fi
echo "fuzz: no crash found"
