#!/usr/bin/env bash
# Installs what is missing, builds Kalvora and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The program alone (with the data it needs beside it); scripts/test.sh
# builds the tests and the benchmarks in the same folder.
KALVORA_TARGET=kalvora bash scripts/build.sh build
exec ./build/kalvora "$@"
