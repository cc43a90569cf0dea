#!/usr/bin/env bash
# gridgen started in a terminal of 80 x 24 (tmux): it asks the terminal to
# resize itself to 80 x 25 (CSI 8 ; 25 ; 80 t), shows the size notice, and
# q ends it with the terminal's settings unchanged.  With an unsaved
# puzzle the notice says so and q does not end it; the screen comes back
# when the terminal is large enough again.
# Usage: size.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
e2e_init size "${1:-}"

# --- started at 80 x 24: the request, the notice, q
dir=$work/small
mkdir -p "$dir/config"
tm new-session -d -s small -x 80 -y 24 -e LANG=C.UTF-8 -e "HOME=$dir" \
  -e "XDG_CONFIG_HOME=$dir/config" -e GRIDGEN_SEED=1 -c "$dir" \
  "sleep 0.5; stty -g >'$dir/before'; '$prog'; echo \$? >'$dir/rc.tmp';
   stty -g >'$dir/after'; mv '$dir/rc.tmp' '$dir/rc'; exec sleep 60"
tm set-option -t small status off >/dev/null
tm pipe-pane -t small "cat >'$dir/output'"
if wait_shows small "needs a terminal of at least 80 x 25"; then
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
    tm resize-window -t unsaved -x 80 -y 24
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
