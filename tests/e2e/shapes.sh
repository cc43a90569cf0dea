#!/usr/bin/env bash
# A heart with a secret message in the menus, in a real terminal (tmux,
# 80 x 25): made by the command line where it makes shapes (else the
# heart of tests/fixtures/), loaded from its document by the disk menu,
# shown in VIEW PUZZLE and its solution with only the heart's cells, a
# word found in play by keys, saved again byte for byte.
# Usage: shapes.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
e2e_init shapes "${1:-}"
fixtures=$(cd "$(dirname "$0")/../fixtures" && pwd)

WORDS="cow horse sheep goat pig duck hen llama donkey turkey goose rabbit pony calf lamb rooster
tractor barn"
MESSAGE="HAPPY FARMING"

mkdir -p "$work/heart"
if "$prog" make --help 2>&1 | grep -q -- '--shape'; then
  # shellcheck disable=SC2086 # one word a line
  printf '%s\n' $WORDS >"$work/make.txt"
  (cd "$work" && "$prog" make --words make.txt --title "Farm animals" --shape heart \
    --message "$MESSAGE" --seed 1 --quiet -o heart/heart.json) ||
    fail "the command line did not make heart.json"
else
  cp "$fixtures/heart.json" "$work/heart/heart.json"
fi

# The heart as the document has it: its size, the cells of its mask, the
# message, and the keys (tmux names) that walk play's cursor from the
# first cell of the top row to the first word's first letter, Enter,
# then to its last letter, Enter; the cursor skips cells outside the
# shape.  "COLS ROWS WORDS", then the mask rows, then the keys.
python3 - "$work/heart/heart.json" >"$work/plan" <<'EOF'
import collections, json, sys
d = json.load(open(sys.argv[1]))
cols, rows = d["columns"], d["rows"]
mask = d["mask"] or ["#" * cols] * rows
inside = lambda x, y: 1 <= x <= cols and 1 <= y <= rows
cell = lambda x, y: inside(x, y) and mask[y - 1][x - 1] == "#"
moves = {"Right": (1, 0), "Left": (-1, 0), "Down": (0, 1), "Up": (0, -1)}
def step(at, d):
    x, y = at
    while True:
        x, y = x + d[0], y + d[1]
        if not inside(x, y):
            return at
        if cell(x, y):
            return (x, y)
def path(a, b):
    seen, todo = {a: []}, collections.deque([a])
    while todo:
        at = todo.popleft()
        if at == b:
            return seen[at]
        for name, d in moves.items():
            nxt = step(at, d)
            if nxt not in seen:
                seen[nxt] = seen[at] + [name]
                todo.append(nxt)
    raise SystemExit("no way to %s" % (b,))
names = {"across": (1, 0), "back": (-1, 0), "down": (0, 1), "up": (0, -1),
         "down-right": (1, 1), "up-left": (-1, -1), "up-right": (1, -1), "down-left": (-1, 1)}
w = d["words"][0]
dx, dy = names[w["direction"]]
first = (w["x"], w["y"])
last = (w["x"] + (w["length"] - 1) * dx, w["y"] + (w["length"] - 1) * dy)
start = (min(x for x in range(1, cols + 1) if cell(x, 1)), 1)
print(cols, rows, len(d["words"]))
for row in mask:
    print(row)
print(" ".join(path(start, first) + ["Enter"] + path(first, last) + ["Enter"]))
EOF
read -r cols rows nwords <"$work/plan"
keys=$(tail -1 "$work/plan")
if [ "$cols" -gt 25 ] || [ "$rows" -gt 21 ]; then
  fail "the heart ($cols x $rows) is not for one screen"
fi

# Row y of the grid as VIEW shows it (centred, three columns a cell): the
# heart's cells hold letters, every other cell is blank.
view_row_ok() {
  local y=$2 line x0 x c
  line=$(screen "$1" | sed -n "$((y + 2))p")
  x0=$(((80 - (3 * cols - 2)) / 2 + 1))
  for ((x = 1; x <= cols; x++)); do
    c=${line:$((x0 - 1 + 3 * (x - 1))):1}
    if [ "${mask_rows[$((y - 1))]:$((x - 1)):1}" = "#" ]; then
      [[ $c =~ [A-Z] ]] || return 1
    else
      [ "$c" = " " ] || [ -z "$c" ] || return 1
    fi
  done
}
mapfile -t mask_rows < <(sed -n "2,$((rows + 1))p" "$work/plan")

if start heart; then
  to_main_menu heart &&
    step heart "MAIN MENU" 5 && step heart "DISK STORAGE MENU:" 2 &&
    wait_shows heart "heart.json" &&
    step heart "Enter filename to load (.puz or .json)" -l heart && tm send-keys -t heart Enter
  step heart "MAIN MENU" 6
  if wait_shows heart "THE LEFTOVER LETTERS SPELL A SECRET MESSAGE"; then
    for ((y = 1; y <= rows; y++)); do
      view_row_ok heart "$y" || fail "VIEW: grid row $y is not the heart's: $(screen heart | sed -n "$((y + 2))p")"
    done
    tm send-keys -t heart s
    wait_shows heart "SECRET MESSAGE: $MESSAGE" && wait_shows heart "SOLUTION: "
    for ((y = 1; y <= rows; y++)); do
      view_row_ok heart "$y" || fail "solution: grid row $y is not the heart's"
    done
    # The message's letters in light cyan (96) in the grid's rows.
    snapshot heart | sed -n "3,$((rows + 2))p" >"$work/solution"
    [ "$(grep -o $'\e\\[96m[A-Z]' "$work/solution" | wc -l)" = 12 ] ||
      fail "solution: not the 12 letters of $MESSAGE tinted"
    tm send-keys -t heart s
    wait_shows heart "THE LEFTOVER LETTERS SPELL A SECRET MESSAGE"
    tm send-keys -t heart p
    if wait_shows heart "0 OF $nwords FOUND"; then
      # shellcheck disable=SC2086 # one key name a word
      tm send-keys -t heart $keys
      wait_shows heart "1 OF $nwords FOUND" || fail "play: the first word was not found"
      tm send-keys -t heart e
    fi
  fi
  step heart "MAIN MENU" 5 && step heart "DISK STORAGE MENU:" 1 &&
    step heart "Enter filename to save (.json is added)" -l again && tm send-keys -t heart Enter
  if wait_shows heart "again.json saved."; then
    wait_shows heart "SAVED AS A PUZZLE DOCUMENT (.json)"
    cmp -s "$work/heart/heart.json" "$work/heart/again.json" ||
      fail "save: again.json is not the document loaded"
    tm send-keys -t heart x
  fi
  step heart "MAIN MENU" 0
  check_given_back heart
fi

e2e_finish
