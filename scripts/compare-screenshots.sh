#!/usr/bin/env bash
# Compares every PNG the test runs wrote (screenshots/ and test-runs/ of a build folder) with a
# copy kept from an earlier run, byte for byte: a change that should not alter what the player
# sees is checked this way. Lists the pictures that differ or are missing on either side; exit
# code 1 when any does.
#   bash scripts/compare-screenshots.sh --keep BUILD_DIR COPY_DIR   keeps the pictures of a run
#   bash scripts/compare-screenshots.sh BUILD_DIR COPY_DIR          compares a later run with them
set -euo pipefail
keep=0
if [[ "${1:-}" == "--keep" ]]; then
  keep=1
  shift
fi
if [[ $# -ne 2 ]]; then
  echo "usage: $0 [--keep] BUILD_DIR COPY_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
copy=$2
list() { (cd "$1" && find screenshots test-runs -type f -name '*.png' 2>/dev/null | LC_ALL=C sort); }
if [[ $keep -eq 1 ]]; then
  mkdir -p "$copy"
  copy=$(cd "$copy" && pwd)
  (cd "$build" && list . | while IFS= read -r f; do
    mkdir -p "$copy/$(dirname "$f")"
    cp -p "$f" "$copy/$f"
  done)
  echo "kept $(list "$copy" | wc -l) pictures in $copy"
  exit 0
fi
copy=$(cd "$copy" && pwd)
status=0
same=0
differ=0
while IFS= read -r f; do
  if [[ ! -f "$build/$f" ]]; then
    echo "missing now: $f"
    status=1
  elif cmp -s "$copy/$f" "$build/$f"; then
    same=$((same + 1))
  else
    echo "differs: $f"
    differ=$((differ + 1))
    status=1
  fi
done < <(list "$copy")
while IFS= read -r f; do
  [[ -f "$copy/$f" ]] || { echo "new: $f"; status=1; }
done < <(list "$build")
echo "$same pictures identical, $differ differ"
exit $status
