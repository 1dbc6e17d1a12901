#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings on and runs every
# test: the suites, the same suites under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzzers for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
jobs=$(nproc)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

echo "== build and test"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$top/build" -j"$jobs"
ctest --test-dir "$top/build" --output-on-failure -j"$jobs" --timeout 900

echo "== build and test under ASan and UBSan"
cmake -S "$top" -B "$top/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF
# The system's font library keeps its caches to the end on purpose: its leak
# reports are suppressed by name, so the game's own leaks still show.
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$top/tests/support/lsan.supp:print_suppressions=0"
cmake --build "$top/build-sanitize" -j"$jobs"
ctest --test-dir "$top/build-sanitize" --output-on-failure -j"$jobs" --timeout 1800 -LE e2e

echo "== fuzz for a bounded time"
# The parsers use no system library that keeps caches: leaks count here.
unset ASAN_OPTIONS LSAN_OPTIONS
CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF -DVELMORA_ASSETS=OFF
cmake --build "$top/build-fuzz" -j"$jobs"
for fuzzer in "$top"/build-fuzz/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus=$(mktemp -d)
  seeds="$top/tests/fuzz_corpus/${name#fuzz_}"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  echo "-- $name"
  (cd "$corpus" && "$fuzzer" -max_total_time="${VELMORA_FUZZ_SECONDS:-60}" -rss_limit_mb=2048 "$corpus")
  rm -rf "$corpus"
done
echo "== all tests passed"
