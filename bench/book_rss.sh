#!/usr/bin/env bash
# The peak memory (resident set) of the command line's largest jobs: books
# of 1,000 puzzles (30 random words each, in standard and large print, and
# 200 words each; 26 variants of 38 lists; the themes in turn; a web page),
# and a 4 MB word file of faulty lines.  Target: under 100 MB for each book.
#
#   bench/book_rss.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
gridgen="$build/bin/gridgen"
work=$(mktemp -d /tmp/gridgen-book-rss-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# peak LABEL ARGS...: the wall time and the peak resident set of one run.
peak() {
  local label=$1
  shift
  /usr/bin/time -f '%e %M' -o time.txt "$gridgen" "$@" >/dev/null 2>err.txt || true
  read -r seconds kb < <(tail -n 1 time.txt)
  printf '%-44s %6d MB peak RSS  %7.1f s  %s\n' "$label" $((kb / 1024)) "$seconds" \
    "$(tail -n 1 err.txt)"
}

peak "book, 1000 puzzles of 30 words" book --random 30 --count 1000 --seed 1 -o a.pdf
peak "book, 1000 puzzles of 30 words, large print" book --random 30 --count 1000 --seed 1 \
  --large-print -o b.pdf
peak "book, 1000 puzzles of 200 words" book --random 200 --count 1000 --seed 1 -o c.pdf
peak "book, 38 x 26 variants of 200 words" book --random 200 --count 38 --variants 26 \
  --seed 1 -o d.pdf
peak "book, 1000 puzzles of the themes in turn" book --themes all --count 1000 --seed 1 -o e.pdf
peak "book, 1000 puzzles of 30 words, web page" book --random 30 --count 1000 --seed 1 -o f.html

# 4 MB of lines that are each a fault: only the first 20 are kept.
awk 'BEGIN { for (k = 0; k < 340000; ++k) print "-not a word" }' >faults.txt
peak "make, a 4 MB word file of faulty lines" make faults.txt -o f.puz
echo "target: each book under 100 MB"
