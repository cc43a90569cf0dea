#!/usr/bin/env bash
# File names as typed on Linux, in a real terminal (tmux): puzzle files the
# command line made load by their names as typed; "farm animals" saves as
# farm animals.puz; saving over a file asks first and NO leaves it as it
# was; the pick list loads by the arrows, newest first; "~" with words
# typed asks before throwing them away.
# Usage: files.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
e2e_init files "${1:-}"

mkdir -p "$work/f"
printf '# title: farm animals\ncow\npig\nhorse\n' >"$work/f/farm.txt"
printf 'because\nfriend\nice cream\n' >"$work/f/week.txt"
(cd "$work/f" && "$prog" make --words farm.txt --seed 3 -o farm.puz -o week3.puz &&
  sleep 1.1 && "$prog" make --words week.txt --seed 4 -o spelling.puz) ||
  fail "the command line did not make the puzzle files"

# Loads NAME by typing it in the disk storage menu; true when the main menu
# comes back without a failure.
load_typed() {
  step f "MAIN MENU" 5 && step f "DISK STORAGE MENU:" 2 &&
    step f "Enter filename to load" -l "$1" && tm send-keys -t f Enter &&
    wait_shows f "MAIN MENU" && ! shows f "Cannot load"
}

start f || true
if is_full_screen f && to_main_menu f; then
  # The command line's files, by their names as typed.
  load_typed farm || fail "f: farm did not load"
  step f "MAIN MENU" 6 && wait_shows f "FARM ANIMALS" || fail "f: not the farm puzzle"
  tm send-keys -t f e
  load_typed week3 || fail "f: week3 did not load"

  # The pick list: newest first, Down and Enter take the second.
  if step f "MAIN MENU" 5 && step f "DISK STORAGE MENU:" 2 &&
    wait_shows f "NEWEST FIRST"; then
    screen f | grep -q '^ *1 spelling.puz' || fail "f: the newest file is not first"
    tm send-keys -t f Down Down Enter
    wait_shows f "MAIN MENU"
    step f "MAIN MENU" 6 && wait_shows f "FARM ANIMALS" || fail "f: Down Down did not take farm.puz"
    tm send-keys -t f e
  fi

  # Save as "farm animals": the name as typed, blank and all.
  if step f "MAIN MENU" 5 && step f "DISK STORAGE MENU:" 1 &&
    step f "Enter filename to save" -l "farm animals"; then
    tm send-keys -t f Enter
    wait_shows f "farm animals.puz saved." || fail "f: not saved as farm animals.puz"
    [ -f "$work/f/farm animals.puz" ] || fail "f: no file farm animals.puz"
    tm send-keys -t f Space
  fi

  # Over an existing name: asked, NO first; Enter keeps the file.
  before=$(md5sum <"$work/f/week3.puz")
  if step f "MAIN MENU" 5 && step f "DISK STORAGE MENU:" 1 &&
    step f "Enter filename to save" -l "week3"; then
    tm send-keys -t f Enter
    wait_shows f "REPLACE week3.puz?" || fail "f: no question before replacing week3.puz"
    screen f | grep -q -- '-> <0> = NO' || fail "f: NO is not under the pointer"
    tm send-keys -t f Enter
    step f "Enter filename to save" /
    wait_shows f "MAIN MENU"
    [ "$(md5sum <"$work/f/week3.puz")" = "$before" ] || fail "f: week3.puz changed"
  fi

  # "~" with words typed asks before throwing them away; NO keeps them.
  if step f "MAIN MENU" 1; then
    shows f "PROCEED TO CREATE" && tm send-keys -t f 1
    step f "TYPE PUZZLE NAME" -l "ZOO" && tm send-keys -t f Enter
    step f "IS THE ABOVE NAME CORRECT?" 1
    for w in cat dog emu; do step f "TYPE WORD" -l "$w" && tm send-keys -t f Enter; done
    step f "3 EMU" -l "~"
    wait_shows f "DISCARD THE 3 WORDS TYPED?" || fail "f: ~ did not ask"
    tm send-keys -t f Enter
    wait_shows f "TYPE WORD #4" || fail "f: NO did not keep the words"
    shows f "3 EMU" || fail "f: the words are gone"
  fi
  kill -TERM "$(prog_pid f)" 2>/dev/null || true
  check_given_back f
fi

e2e_finish
