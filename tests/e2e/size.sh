#!/usr/bin/env bash
# gridgen in terminals of other sizes (tmux):
# - 80 x 24, the default of most terminal emulators, runs: the main menu,
#   word entry, the view and the print dialog show every text, one blank
#   row left out;
# - a larger window centres the 80 x 25 screen, and VIEW PUZZLE uses the
#   whole window;
# - 80 x 23 is too small: the resize request (CSI 8 ; 25 ; 80 t), the
#   notice, and q ends it with the terminal's settings unchanged; with an
#   unsaved puzzle q does not end it, and the screen comes back when the
#   terminal is large enough again.
# Usage: size.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
e2e_init size "${1:-}"

# Every text of the list is on the screen.
shows_all() {
  local name=$1 t
  shift
  for t in "$@"; do
    shows "$name" "$t" || fail "$name: \"$t\" is not on the screen"
  done
}

# --- 80 x 24: every screen readable
E2E_ROWS=24 start s24 GRIDGEN_PRINTER= || true
if is_full_screen s24 && to_main_menu s24; then
  shows_all s24 "MAIN MENU" "<1> CREATE A NEW PUZZLE" "<0> QUIT" "PRESS <ENTER>." \
    "PRINTER: STANDARD" "QUALITY: DRAFT" "SORT:    ON" "PAPER:   SYSTEM" "PRINT TO:      A PDF HERE"
  tm send-keys -t s24 1
  step s24 "TYPE PUZZLE NAME" -l "ZOO" && tm send-keys -t s24 Enter
  step s24 "IS THE ABOVE NAME CORRECT?" 1
  for w in cat dog emu; do step s24 "TYPE WORD" -l "$w" && tm send-keys -t s24 Enter; done
  if wait_shows s24 "TYPE WORD #4"; then
    shows_all s24 "1 CAT" "3 EMU" "> TO EDIT A PREVIOUS WORD, <" "> TO QUIT:" "SCROLL WORD LIST:"
    type_in s24 "/"
  fi
  if step s24 "MAIN MENU" 6 && wait_shows s24 "<E> RETURN"; then
    shows_all s24 "ZOO" "<S> SOLUTION" "<W> WORD LIST"
    tm send-keys -t s24 e
  fi
  if step s24 "MAIN MENU" 4 && wait_shows s24 "HOW MANY COPIES?"; then
    shows_all s24 "TYPE 1 TO 99 AND PRESS <ENTER>, OR </> TO GET OUT"
    tm send-keys -t s24 Enter
    wait_shows s24 "SOLUTION PRINT?" && shows_all s24 "<0> = NO" "<1> = YES"
    tm send-keys -t s24 0
    wait_shows s24 "THE PRINTOUT WENT TO:" && shows_all s24 "*** PRESS ANY KEY ***"
    tm send-keys -t s24 Space
  fi
  kill -TERM "$(prog_pid s24)" 2>/dev/null || true
  check_given_back s24
fi

# --- 100 x 40: the screen in the middle, the view on the whole window
E2E_COLS=100 E2E_ROWS=40 start big || true
if is_full_screen big && to_main_menu big; then
  # The menu's title on row 3, its box from column 17 of the 80 x 25
  # screen: 7 rows down and 10 columns across here.
  line=$(screen big | grep -n 'MAIN MENU' | head -1)
  [ "${line%%:*}" = $((3 + 7)) ] || fail "big: the main menu is not centred down (line ${line%%:*})"
  screen big | grep 'MAIN MENU' | grep -q '^ \{26\}░' ||
    fail "big: the main menu is not centred across"
  tm send-keys -t big 1
  step big "TYPE PUZZLE NAME" -l "BIG" && tm send-keys -t big Enter
  step big "IS THE ABOVE NAME CORRECT?" 1
  step big "TYPE WORD" -l "cat" && tm send-keys -t big Enter
  step big "TYPE WORD #2" -l "/"
  if step big "MAIN MENU" 6 && wait_shows big "<E> RETURN"; then
    [ "$(screen big | sed -n 40p | grep -c '<E> RETURN')" = 1 ] ||
      fail "big: the view's keys are not on the window's last row"
    tm send-keys -t big e
    wait_shows big "MAIN MENU"
    line=$(screen big | grep -n 'MAIN MENU' | head -1)
    [ "${line%%:*}" = 10 ] || fail "big: after the view the menu is not centred again"
  fi
  kill -TERM "$(prog_pid big)" 2>/dev/null || true
  check_given_back big
fi

# --- started at 80 x 23: the request, the notice, q
dir=$work/small
mkdir -p "$dir/config"
tm new-session -d -s small -x 80 -y 23 -e LANG=C.UTF-8 -e "HOME=$dir" \
  -e "XDG_CONFIG_HOME=$dir/config" -e GRIDGEN_SEED=1 -c "$dir" \
  "sleep 0.5; stty -g >'$dir/before'; '$prog'; echo \$? >'$dir/rc.tmp';
   stty -g >'$dir/after'; mv '$dir/rc.tmp' '$dir/rc'; exec sleep 60"
tm set-option -t small status off >/dev/null
tm pipe-pane -t small "cat >'$dir/output'"
if wait_shows small "needs a terminal of at least 80 x 24"; then
  grep -qF $'\e[8;25;80t' "$dir/output" || fail "small: no resize request (CSI 8;25;80 t) was sent"
  shows small "or press q to quit" || fail "small: the notice does not say how to quit"
  tm send-keys -t small q
  check_given_back small
  [ "$(cat "$dir/rc" 2>/dev/null)" = 0 ] || fail "small: exit status $(cat "$dir/rc" 2>/dev/null), not 0"
fi

# --- an unsaved puzzle: q and Ctrl+C are refused until it is larger
start unsaved || true
if is_full_screen unsaved && to_main_menu unsaved; then
  tm send-keys -t unsaved 1
  wait_shows unsaved "TYPE PUZZLE NAME" && tm send-keys -t unsaved -l ZOO && tm send-keys -t unsaved Enter
  wait_shows unsaved "IS THE ABOVE NAME CORRECT?" && tm send-keys -t unsaved 1
  wait_shows unsaved "TYPE WORD #1" && tm send-keys -t unsaved -l "CAT" && tm send-keys -t unsaved Enter
  wait_shows unsaved "TYPE WORD #2" && tm send-keys -t unsaved -l "/"
  if wait_shows unsaved "MAIN MENU"; then
    tm resize-window -t unsaved -x 80 -y 23
    wait_shows unsaved "is not saved, so q does not quit"
    tm send-keys -t unsaved q C-c
    sleep 0.5
    alive unsaved || fail "unsaved: q ended the program with an unsaved puzzle"
    tm resize-window -t unsaved -x 80 -y 25
    wait_shows unsaved "MAIN MENU"
  fi
  kill -TERM "$(prog_pid unsaved)" 2>/dev/null || true
  check_given_back unsaved
fi

e2e_finish
