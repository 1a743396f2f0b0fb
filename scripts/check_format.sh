#!/usr/bin/env bash
# Checks that the C++ lines changed since BASE follow .clang-format; lines
# nobody touched keep their layout, so older code is never reformatted in
# passing. BASE is the first argument, else the merge base with origin/main
# or main, else the parent of HEAD; a clone with one commit checks nothing.
# Exit 1 with the diff that clang-format would apply.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=$(command -v git-clang-format || command -v git-clang-format-14 || true)
if [[ -z "$formatter" ]]; then
  echo "check_format: git-clang-format is missing (apt-get install clang-format)" >&2
  exit 2
fi
base=${1:-}
if [[ -z "$base" ]]; then
  for ref in origin/main main; do
    if git rev-parse -q --verify "$ref" >/dev/null && [[ $(git rev-parse "$ref") != $(git rev-parse HEAD) ]]; then
      base=$(git merge-base HEAD "$ref")
      break
    fi
  done
fi
if [[ -z "$base" ]]; then
  base=$(git rev-parse -q --verify HEAD~1 || true)
fi
if [[ -z "$base" ]]; then
  echo "check_format: no earlier commit to compare with; nothing to check"
  exit 0
fi
diff=$("$formatter" --binary "$(command -v clang-format || command -v clang-format-14)" --diff "$base" \
         --extensions cpp,h -- src tests bench fuzz || true)
if [[ -z "$diff" || "$diff" == "no modified files to format" || "$diff" == *"did not modify any files"* ]]; then
  echo "check_format: changed lines since ${base:0:12} follow .clang-format"
  exit 0
fi
echo "$diff"
echo "check_format: the lines above do not follow .clang-format (fix with git clang-format $base)" >&2
exit 1
