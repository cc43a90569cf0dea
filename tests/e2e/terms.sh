#!/usr/bin/env bash
# Terminals other than tmux's own, in a real tmux pane:
# - TERM=vt100 with NO_COLOR: the solution of VIEW PUZZLE in reverse
#   video, the menu pointer's item too, and B and the space bar named and
#   taking the place of PgUp and PgDn in the help documents;
# - TERM=xterm, whose End tmux sends as ESC [ 4 ~: End in VIEW PUZZLE
#   scrolls to the end, and no digit of it reaches a menu.
# Usage: terms.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
e2e_init terms "${1:-}"

# Words enough for a grid taller than the 21 rows a view shows at once.
words() { grep -m 60 -E '^[a-z]{9,11}$' /usr/share/dict/words; }

# --- vt100 without colour
start mono TERM=vt100 NO_COLOR=1 || true
if started mono && to_main_menu mono; then
  # The pointer's item: reverse video (SGR 7) on <1> CREATE A NEW PUZZLE.
  tm capture-pane -t mono -p -e | grep 'CREATE A NEW PUZZLE' | grep -q $'\e\[[0-9;]*7m<' ||
    fail "mono: the menu pointer's item is not in reverse video"
  tm send-keys -t mono 1
  step mono "TYPE PUZZLE NAME" -l "ZOO" && tm send-keys -t mono Enter
  step mono "IS THE ABOVE NAME CORRECT?" 1
  for w in cat dog; do step mono "TYPE WORD" -l "$w" && tm send-keys -t mono Enter; done
  step mono "TYPE WORD #3" -l "/"
  if step mono "MAIN MENU" 6 && step mono "<S> SOLUTION" s && wait_shows mono "SOLUTION: ZOO"; then
    # Every letter of CAT and DOG in reverse video, and nothing else is.
    marked=$(tm capture-pane -t mono -p -e | grep -o $'\e\[[0-9;]*7m[A-Z]' | wc -l)
    [ "$marked" -eq 6 ] || fail "mono: $marked letters of the solution in reverse video, not 6"
    tm send-keys -t mono e
  fi
  # The help documents page by the space bar, and say so.
  if step mono "MAIN MENU" 7 && step mono "PROGRAM INFORMATION" 2 &&
    wait_shows mono "<SPACE BAR> SCROLL DOWN"; then
    before=$(screen mono | head -5)
    tm send-keys -t mono Space
    sleep 0.5
    [ "$(screen mono | head -5)" != "$before" ] || fail "mono: the space bar did not page on"
  fi
  kill -TERM "$(prog_pid mono)" 2>/dev/null || true
  check_given_back mono
fi

# --- xterm in tmux: End (skipped alone, so the section above still counts)
if [ ! -r /usr/share/dict/words ]; then
  echo "SKIP: end: no /usr/share/dict/words"
else
  mkdir -p "$work/end"
  words >"$work/end/animals.txt"
  (cd "$work/end" && "$prog" make --words animals.txt --seed 5 -o tall.puz) ||
    fail "the command line did not make tall.puz"
  start end TERM=xterm || true
  if is_full_screen end && to_main_menu end; then
    step end "MAIN MENU" 5 && step end "DISK STORAGE MENU:" 2 &&
      step end "Enter filename to load" -l tall && tm send-keys -t end Enter
    if step end "MAIN MENU" 6 && wait_shows end "ROWS 1 TO 21 OF"; then
      tm send-keys -t end End
      wait_shows end "<E> RETURN"
      sleep 0.5
      screen end | grep -q 'ROWS [0-9]* TO \([0-9]*\) OF \1$' ||
        fail "end: End did not scroll to the end"
      shows end "PROCEED TO PRINT" && fail "end: End reached a menu as a digit"
      shows end "HOW MANY COPIES" && fail "end: End reached a menu as a digit"
    else
      fail "end: the grid is not taller than the view"
    fi
    kill -TERM "$(prog_pid end)" 2>/dev/null || true
    check_given_back end
  fi
fi

e2e_finish
