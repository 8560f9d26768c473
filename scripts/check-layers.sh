#!/usr/bin/env bash
# Checks that every include points down the layers:
#   platform/  includes only platform/
#   state/     includes only state/ and platform/
#   shell/     is the top: nothing in src/ outside shell/ (but main.cpp)
#              includes it (tests and benchmarks drive the main window).
#   and every subsystem folder includes only the folders below it, in the
#   order listed further down.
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
# The floors from the bottom up: a folder includes only itself and the
# folders before it.  (The norms sit below the diagrams, whose Q'(F')-ANOR
# diagram reads the CIPW norm, and the diagrams below the binary plots,
# whose options dialog redraws a diagram.)
order=(platform state dataset canvas operations symbols norms diagrams plots patterns
       import models modelwindows redraw output shell)
below=""
for dir in "${order[@]}"; do
  [ -d "src/$dir" ] || { report "src/$dir is in the floor list but not in src/"; continue; }
  while IFS= read -r line; do
    inc=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$line")
    case " $dir $below " in
      *" $inc "*) ;;
      *) report "$line (src/$dir may include only: $dir $below)" ;;
    esac
  done < <(grep -rHn '^#include "[a-z]*/' "src/$dir" || true)
  below="$below $dir"
done
for d in src/*/; do
  d=$(basename "$d")
  case " ${order[*]} " in *" $d "*) ;; *) report "src/$d has no floor in scripts/check-layers.sh" ;; esac
done
if [ "$bad" -ne 0 ]; then echo "layer check failed"; exit 1; fi
echo "layer check: every include points down"
