#!/usr/bin/env bash
# The golden outputs: what gridgen makes for the fixed matrix of
# tests/golden/cases, byte for byte.
#   scripts/regolden.sh [GRIDGEN]          writes them anew into tests/golden/
#   scripts/regolden.sh --check [GRIDGEN]  compares; on a difference, prints
#                                          a short diff naming each file, exit 1
# GRIDGEN is the program (default build/bin/gridgen).  Regenerate only on
# purpose, when what the program makes is meant to change, and say why in
# the commit.
set -euo pipefail

check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
root=$(cd "$(dirname "$0")/.." && pwd)
prog=$(realpath "${1:-$root/build/bin/gridgen}")
golden=$root/tests/golden
[ -x "$prog" ] || {
  echo "regolden: no program at $prog (build first)" >&2
  exit 2
}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# No setting of the user's may reach the outputs.
unset GRIDGEN_SEED GRIDGEN_PAPER GRIDGEN_SHEET GRIDGEN_PRINTER NO_COLOR
export LC_ALL=C.UTF-8 HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config"

# Printer bytes as text: backslash and every byte outside printable ASCII
# and LF as \xNN, so that a diff reads them.
escape() {
  perl -pe 's/\\/\\x5C/g; s/([^\x20-\x7E\n])/sprintf("\\x%02X", ord $1)/ge'
}

# run CASE_DIR ARGS...: the program in the case's folder, failing loudly.
run() {
  local dir=$1
  shift
  if ! (cd "$dir" && "$prog" "$@") >"$out/stdout" 2>"$out/stderr"; then
    echo "regolden: gridgen $* failed:" >&2
    cat "$out/stderr" >&2
    exit 2
  fi
}

while IFS='|' read -r name options outputs; do
  name=${name%%#*}
  name=${name//[[:space:]]/}
  [ -z "$name" ] && continue
  read -ra opts <<<"$options"
  dir=$out/cases/$name
  mkdir -p "$dir"
  ln -s "$golden/lists" "$dir/lists"
  for o in $outputs; do
    case $o in
    puz) run "$dir" make "${opts[@]}" -o puzzle.puz ;;
    txt) run "$dir" make "${opts[@]}" -o export.txt ;;
    json) run "$dir" make "${opts[@]}" -o puzzle.json ;;
    html) run "$dir" make "${opts[@]}" -o page.html ;;
    jshow)
      GRIDGEN_SEED=1 run "$dir" show puzzle.json --solution
      cp "$out/stdout" "$dir/json-solution.txt"
      ;;
    prn[0-4] | prn[0-4]lq)
      n=${o:3:1}
      lq=()
      file=p$n.prn
      if [ "${o:4}" = lq ]; then
        lq=(--letter-quality)
        file=p$n-lq.prn
      fi
      run "$dir" make "${opts[@]}" --printer "$n" "${lq[@]}" -o "$file"
      escape <"$dir/$file" >"$dir/$file.esc"
      rm "$dir/$file"
      ;;
    show)
      GRIDGEN_SEED=1 run "$dir" show puzzle.puz
      cp "$out/stdout" "$dir/show.txt"
      GRIDGEN_SEED=1 run "$dir" show puzzle.puz --solution
      cp "$out/stdout" "$dir/solution.txt"
      ;;
    print) GRIDGEN_SEED=1 run "$dir" print puzzle.puz -o print.txt ;;
    pdf)
      run "$dir" make "${opts[@]}" --paper a4 -o sheet.pdf
      pdftotext -raw "$dir/sheet.pdf" "$dir/sheet.txt"
      rm "$dir/sheet.pdf"
      ;;
    *)
      echo "regolden: $name: unknown output $o" >&2
      exit 2
      ;;
    esac
  done
  rm "$dir/lists"
done <"$golden/cases"

if [ "$check" = 0 ]; then
  rm -rf "$golden/out"
  cp -r "$out/cases" "$golden/out"
  echo "regolden: wrote $(find "$golden/out" -type f | wc -l) files into tests/golden/out/"
  exit 0
fi

# Every file made and every file expected, each difference shown short.
status=0
while read -r rel; do
  want=$golden/out/$rel got=$out/cases/$rel
  if [ ! -e "$want" ]; then
    echo "golden: tests/golden/out/$rel: made, but not expected"
    status=1
  elif [ ! -e "$got" ]; then
    echo "golden: tests/golden/out/$rel: expected, but not made"
    status=1
  elif ! cmp -s "$want" "$got"; then
    echo "golden: tests/golden/out/$rel differs (- expected, + made):"
    { diff -u --text "$want" "$got" || true; } | sed -n '3,22p'
    status=1
  fi
done < <({
  (cd "$golden/out" && find . -type f)
  (cd "$out/cases" && find . -type f)
} | sort -u | sed 's|^\./||')
if [ "$status" != 0 ]; then
  echo "golden: what gridgen makes has changed.  If the change is meant, run"
  echo "golden: scripts/regolden.sh and commit tests/golden/ with the reason."
fi
exit "$status"
