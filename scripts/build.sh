#!/usr/bin/env bash
# Configures and builds Kalvora into build/ (or the folder given as $1; the
# other arguments go to the configuration).  Everything is built, unless
# KALVORA_TARGET names the one target to build (scripts/run.sh builds the
# program alone).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$dir" -j"$(nproc)" ${KALVORA_TARGET:+--target "$KALVORA_TARGET"}
