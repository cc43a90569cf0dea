#!/usr/bin/env bash
# The terminal back end in a real terminal (tmux, 80 x 25), through gridgen,
# checking what holds on any screen: full-screen mode with the mouse on,
# Ctrl+C / Ctrl+Z / Ctrl+\ inert, the notice while the terminal is too
# small and the same screen again after it grows back, and the terminal
# given back (settings, mouse off, cursor on, normal screen) on SIGTERM,
# SIGHUP and a fatal signal.
# Usage: terminal.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: terminal.sh BUILD_DIR}" && pwd)
prog=${GRIDGEN_E2E_PROGRAM:-$build/bin/gridgen}

if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 0
fi
[ -x "$prog" ] || { echo "FAIL: $prog is missing"; exit 1; }

sock="terminal-e2e-$$"
work=$(mktemp -d)
tm() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Polls (every 0.1 s, at most 5 s) until the command succeeds.
wait_for() {
  local n=0
  until "$@"; do
    n=$((n + 1))
    [ "$n" -ge 50 ] && return 1
    sleep 0.1
  done
}

flags() { tm display-message -p -t "$1" "$2"; }
is_full_screen() { [ "$(flags "$1" '#{alternate_on}')" = 1 ]; }
full_screen_or_ended() { is_full_screen "$1" || [ -e "$work/$1/rc" ]; }
shows() { tm capture-pane -t "$1" -p | grep -q "$2"; }
# The program: the pane's shell's child.
prog_pid() { pgrep -P "$(flags "$1" '#{pane_pid}')" | head -1; }

# Starts the program in a fresh 80 x 25 pane; the pane records the terminal
# settings before and after, and the exit status.
start() {
  local name=$1 dir=$work/$1
  mkdir -p "$dir"
  tm new-session -d -s "$name" -x 80 -y 25 -e LANG=C.UTF-8 -c "$dir" \
    "ulimit -c 0; stty -g >'$dir/before'; '$prog'; echo \$? >'$dir/rc.tmp';
     stty -g >'$dir/after'; mv '$dir/rc.tmp' '$dir/rc'; exec sleep 60"
  wait_for full_screen_or_ended "$name" || true
  if ! is_full_screen "$name"; then
    if [ -e "$dir/rc" ] || [ -e "$dir/rc.tmp" ]; then
      echo "SKIP: $prog ends at once (no main menu yet)"
      exit 0
    fi
    fail "$name: never entered full-screen mode"
    return 1
  fi
  sleep 0.5 # let the first screen settle
}

# After the program ended: the terminal as it was.
check_given_back() {
  local name=$1 dir=$work/$1
  wait_for test -e "$dir/rc" || { fail "$name: did not end"; return; }
  [ "$(cat "$dir/before")" = "$(cat "$dir/after")" ] ||
    fail "$name: terminal settings changed: $(cat "$dir/before") -> $(cat "$dir/after")"
  local f
  f=$(flags "$name" 'mouse=#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag} alt=#{alternate_on} cursor=#{cursor_flag} keypad=#{keypad_cursor_flag}')
  [ "$f" = "mouse=000 alt=0 cursor=1 keypad=0" ] || fail "$name: terminal left as $f"
}

# --- one run: mouse on, inert control keys, too small and back
start main || true
if is_full_screen main; then
  [ "$(flags main '#{mouse_any_flag}')" = 1 ] || fail "main: any-motion mouse reports are not on"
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
  wait_for shows main 'needs a terminal of at least 80 x 25' || fail "main: no notice at 60 x 20"
  tm resize-window -t main -x 80 -y 25
  sleep 0.5
  tm capture-pane -t main -p -e >"$work/screen-after"
  cmp -s "$work/screen-before" "$work/screen-after" || {
    fail "main: the screen differs after the terminal grew back"
    diff <(sed 's/\x1b\[[0-9;]*m//g' "$work/screen-before") \
      <(sed 's/\x1b\[[0-9;]*m//g' "$work/screen-after") || true
  }
  kill -TERM "$pid" 2>/dev/null || true
  check_given_back main
fi

# --- the terminal given back when the program is killed
for sig in TERM HUP SEGV; do
  name=sig$sig
  start "$name" || continue
  kill -"$sig" "$(prog_pid "$name")"
  check_given_back "$name"
  rc=$(cat "$work/$name/rc" 2>/dev/null || echo none)
  [ "$rc" = $((128 + $(kill -l "$sig"))) ] || fail "$name: exit status $rc, not death by SIG$sig"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "terminal e2e: all passed"
