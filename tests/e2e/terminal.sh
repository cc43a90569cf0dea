#!/usr/bin/env bash
# The terminal back end in a real terminal (tmux, 80 x 25), through gridgen,
# checking what holds on any screen: full-screen mode, mouse reports only
# once the mouse is chosen,
# Ctrl+C / Ctrl+Z / Ctrl+\ inert, the notice while the terminal is too
# small and the same screen again after it grows back, and the terminal
# given back (settings, mouse off, cursor on, normal screen) on SIGTERM,
# SIGHUP, a fatal signal and the others that end a program (SIGPIPE,
# SIGUSR1, SIGALRM and more).  The first screen is enough for all of it;
# screens.sh does the same at the menus and in the entry fields.
# Usage: terminal.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
e2e_init terminal "${1:-}"

# --- one run: mouse on, inert control keys, too small and back
start main || true
if is_full_screen main; then
  # The mouse question: no mouse reports until the mouse is chosen.
  [ "$(flags main '#{mouse_any_flag}#{mouse_standard_flag}')" = 00 ] ||
    fail "main: mouse reports are on before the mouse was chosen"
  pid=$(prog_pid main)
  tm send-keys -t main C-c 'C-\' C-z
  sleep 0.5
  if ! kill -0 "$pid" 2>/dev/null; then
    fail "main: Ctrl+C, Ctrl+\\ or Ctrl+Z ended the program"
  elif grep -q '^State:.*T' "/proc/$pid/status"; then
    fail "main: Ctrl+Z stopped the program"
    kill -CONT "$pid"
  fi
  tm capture-pane -t main -p -e >"$work/screen-before"
  tm resize-window -t main -x 60 -y 20
  wait_for shows main 'needs a terminal of at least 80 x 24' || fail "main: no notice at 60 x 20"
  tm resize-window -t main -x 80 -y 25
  sleep 0.5
  tm capture-pane -t main -p -e >"$work/screen-after"
  cmp -s "$work/screen-before" "$work/screen-after" || {
    fail "main: the screen differs after the terminal grew back"
    show_diff "$work/screen-before" "$work/screen-after"
  }
  # Mouse YES: any-motion reports on from then.
  tm send-keys -t main 1
  wait_shows main "*** PRESS ANY KEY ***" || true
  [ "$(flags main '#{mouse_any_flag}')" = 1 ] || fail "main: any-motion mouse reports are not on"
  kill -TERM "$pid" 2>/dev/null || true
  check_given_back main
fi

# --- the terminal given back when the program is killed, by any signal
# that ends it
for sig in TERM HUP SEGV PIPE USR1 ALRM USR2 XFSZ RTMIN+3; do
  name=sig$sig
  start "$name" || continue
  kill_and_check "$name" "$sig"
done

# --- a signal ignored when the program started (nohup, trap '') stays
# ignored: it neither ends the program nor upsets the terminal
dir=$work/ignored
mkdir -p "$dir"
tm new-session -d -s ignored -x 80 -y 25 -e LANG=C.UTF-8 -e "HOME=$dir" -e GRIDGEN_SEED=1 \
  -e "GRIDGEN_PRINTER=raw:$dir/printer.out" -c "$dir" \
  "ulimit -c 0; trap '' USR2; stty -g >'$dir/before'; '$prog'; echo \$? >'$dir/rc.tmp';
   stty -g >'$dir/after'; mv '$dir/rc.tmp' '$dir/rc'; exec sleep 60"
tm set-option -t ignored status off >/dev/null
if wait_for is_full_screen ignored; then
  sleep 0.5
  kill -USR2 "$(prog_pid ignored)"
  sleep 0.5
  alive ignored || fail "ignored: SIGUSR2, ignored at the start, ended the program"
  is_full_screen ignored || fail "ignored: SIGUSR2 left the full screen"
  kill_and_check ignored TERM
else
  fail "ignored: never entered full-screen mode"
fi

e2e_finish
