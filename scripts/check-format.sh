#!/usr/bin/env bash
# Checks that every C++ file of the tree follows .clang-format (the tree was
# formatted whole once, so a file that differs is one a change left
# unformatted).  Prints each such file and fails when there is one.
# Format a change with `git clang-format` (or `clang-format -i FILE`).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format check: clang-format is not installed (scripts/install-deps.sh installs it)"; exit 1; }
bad=0
while IFS= read -r f; do
  if ! out=$(clang-format --dry-run -Werror "$f" 2>&1); then
    echo "format check: $f differs from .clang-format"
    # the first report whole, so a clang-format that cannot run says why
    [ "$bad" -eq 0 ] && printf '%s\n' "$out" | head -5
    bad=1
  fi
done < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench -name '*.cpp' -o -name '*.h')
if [ "$bad" -ne 0 ]; then echo "format check failed (clang-format -i the files above)"; exit 1; fi
echo "format check: every file follows .clang-format"
