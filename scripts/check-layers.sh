#!/usr/bin/env bash
# Checks that every include points down the layers:
#   platform/  includes only platform/
#   state/     includes only state/ and platform/
#   shell/     is the top: nothing in src/ outside shell/ (but main.cpp)
#              includes it (tests and benchmarks drive the main window).
# Prints each include that breaks a rule and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=0
report() { echo "layer check: $1"; bad=1; }
while IFS= read -r line; do report "$line"; done < <(
  grep -Hn '^#include "' src/platform/* | grep -v '#include "platform/' || true)
while IFS= read -r line; do report "$line"; done < <(
  grep -Hn '^#include "' src/state/* | grep -v '#include "\(state\|platform\)/' || true)
while IFS= read -r line; do report "$line"; done < <(
  grep -rHn '^#include "shell/' src | grep -v '^src/shell/\|^src/main.cpp:' || true)
if [ "$bad" -ne 0 ]; then echo "layer check failed"; exit 1; fi
echo "layer check: every include points down"
