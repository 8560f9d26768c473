#!/usr/bin/env bash
# Installs what is missing, builds Kalvora and runs every test: once in a
# normal build, once more built with AddressSanitizer and
# UndefinedBehaviorSanitizer.  Any failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

bash scripts/check-layers.sh
bash scripts/check-format.sh

echo "== build and test =="
bash scripts/build.sh build
(cd build && ctest --output-on-failure -j"$jobs")

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer =="
# (the build lists the tests by running them, so leak checks wait for ctest)
ASAN_OPTIONS=detect_leaks=0 bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DKALVORA_SANITIZE=ON -DKALVORA_BENCH=OFF
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Computation tests run with leak detection; the window tests without it,
# because Qt's platform plugins and font caches keep allocations until exit.
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 ctest --output-on-failure -j"$jobs" -L core)
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$jobs" -L ui)
echo "All tests passed."
