#!/usr/bin/env bash
# Times a puzzle book made on the command line: 100 puzzles of 30 random
# words and their 100 answer keys in one PDF.  Target: under 1 s of wall
# time for the whole run.
#
#   bench/book_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
gridgen="$build/bin/gridgen"
work=$(mktemp -d /tmp/gridgen-book-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

times=()
for ((k = 1; k <= runs; ++k)); do
  start=$(date +%s%N)
  "$gridgen" book --random 30 --count 100 --seed "$k" -o book.pdf
  end=$(date +%s%N)
  times+=("$(((end - start) / 1000000))")
done

pages=$(pdfinfo book.pdf 2>/dev/null | awk '/^Pages:/ { print $2 }')
sorted=$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')
echo "book --random 30 --count 100: ${pages:-?} pages, $(stat -c %s book.pdf) bytes"
echo "wall time over $runs runs (ms): $sorted"
echo "median: $median ms (target: under 1000 ms)"
