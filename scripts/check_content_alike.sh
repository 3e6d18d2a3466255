#!/usr/bin/env bash
# Checks that the game content comes out byte for byte the same from run to run and whichever
# compiler built the content generator: the generator of the g++ build folder runs twice, one
# built with clang++ in a second build folder (only the generator and the libraries it links)
# runs once, and every produced file and group is compared. Exits non-zero on any difference.
# Usage: scripts/check_content_alike.sh BUILD_GCC BUILD_CLANG
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
gcc_build=${1:?usage: check_content_alike.sh BUILD_GCC BUILD_CLANG}
clang_build=${2:?usage: check_content_alike.sh BUILD_GCC BUILD_CLANG}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "error: clang++ is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi

cmake --build "$gcc_build" --target make_content -j2 >/dev/null
# The minimal configuration needs neither Qt nor SDL; only the generator's target is built.
cmake -S "$top" -B "$clang_build" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DVEXIL_SANITIZE_ONLY=ON >/dev/null
cmake --build "$clang_build" --target make_content -j2 >/dev/null

output=$(mktemp -d)
trap 'rm -rf "$output"' EXIT

# generate NAME BUILD: the generator of BUILD writes the unpacked tree and the program folder's
# groups and files under $output/NAME.
generate() {
  "$2/tools/make_content" "$top/content" "$output/$1/content" "$output/$1/game"
}
generate gcc "$gcc_build"
generate gcc-again "$gcc_build"
generate clang "$clang_build"

failed=0
# same A B WHAT: every file under $output/A and $output/B is the same, none missing on either side.
same() {
  local differences
  if differences=$(cd "$output" && diff -rq "$1" "$2"); then
    echo "content alike: $3 ($(find "$output/$1" -type f | wc -l) files)"
  else
    echo "content differs: $3 ($(printf '%s\n' "$differences" | wc -l) files):"
    printf '%s\n' "$differences" | sed 's/^/  /'
    failed=1
  fi
}
same gcc gcc-again "two runs of the g++ build"
same gcc clang "the g++ and the clang++ builds"
exit $failed
