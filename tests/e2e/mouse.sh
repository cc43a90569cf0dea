#!/usr/bin/env bash
# The mouse in a real terminal (tmux, 80 x 25): answered NO, the terminal
# gets no mouse reports at all; answered YES, a click that a real tmux
# client reads from its own terminal runs the item under it, picks a file
# of the load list, and answers PRESS ANY KEY.
# Usage: mouse.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
e2e_init mouse "${1:-}"

# --- mouse NO: reporting off at the main menu, and after the program
start nomouse || true
if is_full_screen nomouse; then
  wait_shows nomouse "DO YOU WISH TO USE IT" && tm send-keys -t nomouse 2
  wait_shows nomouse "*** PRESS ANY KEY ***" && tm send-keys -t nomouse Space
  if wait_shows nomouse "MAIN MENU"; then
    f=$(flags nomouse '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}')
    [ "$f" = 000 ] || fail "nomouse: mouse reports are on ($f) with the mouse answered NO"
    shows nomouse "POINT TO OPTION WITH MOUSE" && fail "nomouse: the mouse hint shows"
  fi
  tm send-keys -t nomouse 0
  check_given_back nomouse
fi

# --- a click from a real tmux client attached to the pane
start click || true
if is_full_screen click && to_main_menu click; then
  attach_outer click
  if wait_for oshows "MAIN MENU"; then
    # Press and release of the left button on row 11, column 30 (SGR):
    # "<7> IMPORTANT INFORMATION"; the pointer is on item 1.
    outer send-keys -t outer -l $'\e[<0;30;11M'
    outer send-keys -t outer -l $'\e[<0;30;11m'
    wait_for shows click "PROGRAM INFORMATION" || {
      fail "click: the click on item 7 did not open the information menu"
      screen click | sed 's/^/    | /'
    }
    # PRESS ANY KEY, answered by a click anywhere.
    tm send-keys -t click 0
    if step click "MAIN MENU" 8 && step click "SPECIAL FEATURES:" 3 &&
      step click "CHOOSE WORD SIZE:" 1 && step click "SPECIAL FEATURES:" 3 &&
      wait_for oshows "AUTOMATIC WORD LIST TURNED OFF.  PRESS ANY KEY"; then
      outer send-keys -t outer -l $'\e[<0;40;20M'
      outer send-keys -t outer -l $'\e[<0;40;20m'
      wait_shows click "SPECIAL FEATURES:" || fail "click: a click did not answer PRESS ANY KEY"
      tm send-keys -t click 0
    fi
    # A file of the load list, by a click on its row (row 4: the second).
    # (A load takes the mouse setting of the file: off, for these.)
    # Titled apart, so that the view tells which of the two was loaded.
    printf 'cow\npig\n' >"$work/click/w.txt"
    (cd "$work/click" && "$prog" make --words w.txt --seed 1 --title FIRST -o first.puz &&
      sleep 1.1 && "$prog" make --words w.txt --seed 2 --title SECOND -o second.puz)
    if step click "MAIN MENU" 5 && step click "DISK STORAGE MENU:" 2 &&
      wait_for oshows "first.puz"; then
      outer send-keys -t outer -l $'\e[<0;10;4M'
      outer send-keys -t outer -l $'\e[<0;10;4m'
      wait_shows click "MAIN MENU" || fail "click: the click on first.puz loaded nothing"
      shows click "Cannot load" && fail "click: the click on first.puz did not load it"
      if step click "MAIN MENU" 6 && wait_shows click "<E> RETURN"; then
        shows click "FIRST" || fail "click: the click on first.puz loaded another file"
        tm send-keys -t click e
      fi
      step click "MAIN MENU" 0
    fi
  else
    fail "click: the attached client shows no main menu"
  fi
  outer kill-server >/dev/null 2>&1 || true
  kill -TERM "$(prog_pid click)" 2>/dev/null || true
  check_given_back click
fi

e2e_finish
