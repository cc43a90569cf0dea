#!/usr/bin/env bash
# startnote in a real terminal (tmux, 80 x 25): the 20 rows exactly, any key
# ends it with status 0, the terminal settings come back unchanged and no
# byte of the key is left for the shell.
# Usage: startnote.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: startnote.sh BUILD_DIR}" && pwd)
prog=$build/bin/startnote

[ -x "$prog" ] || { echo "FAIL: $prog is missing"; exit 1; }

# Without a terminal: no clearing sequence, the same text, and a clean end
# whether input is empty, a pipe or closed.
out=$(printf 'x' | timeout 5 "$prog") || { echo "FAIL: with piped input: status $?"; exit 1; }
[ "${out:0:6}" = "To run" ] || { echo "FAIL: output to a pipe starts with '${out:0:6}'"; exit 1; }
timeout 5 "$prog" </dev/null >/dev/null || { echo "FAIL: with empty input: status $?"; exit 1; }
timeout 5 "$prog" <&- >/dev/null || { echo "FAIL: with input closed: status $?"; exit 1; }
echo "ok: no terminal"

# The terminal cases share the tmux set-up of the other scripts.
# shellcheck source=tests/e2e/lib.bash
source "$(dirname "$0")/lib.bash"
GRIDGEN_E2E_PROGRAM=$prog e2e_init startnote "$build"

expected=$work/expected
cat >"$expected" <<'TEXT'
To run this program from a diskette drive:
    1) Boot with your DOS diskette.
    2) When you see A:, remove the DOS diskette.
    3) Place the Program Disk in drive A:.
    4) Type GO and press <ENTER>.


To install the program onto a hard drive, follow these steps:
    1) When you see C>, place the Program Disk in diskette drive.
    2) If diskette drive is A:, goto step 4
    3) If diskette drive is B:, type ASSIGN A=B and press <ENTER>.
    4) Type A:INSTALL and press <ENTER>.
    5) If diskette drive is B:, type ASSIGN and <ENTER>.


To run the program from a hard drive:
    1) Type CD C:\DAZAVUVO and press <ENTER>.
    2) Type GO and press <ENTER>.

                                *** PRESS ANY KEY ***
TEXT

shows_key_line() { tm capture-pane -t "$1" -p 2>/dev/null | grep -q 'PRESS ANY KEY'; }

# One run: start startnote in a fresh pane, check the screen, press the key
# (tmux key names, several for a key sequence sent as one), check the end.
run_case() {
  local name=$1
  shift
  local dir=$work/$name before_failures=$failures
  mkdir -p "$dir"
  # The pane: settings before, startnote, its status, settings after, then
  # whatever input is still pending (read for 0.3 s) and the settings put back.
  tm new-session -d -s "$name" -x 80 -y 25 \
    "stty -g >'$dir/before'; '$prog'; echo \$? >'$dir/rc.tmp'; stty -g >'$dir/after';
     stty -icanon -echo min 0 time 3; cat >'$dir/leftover'; stty \"\$(cat '$dir/before')\";
     mv '$dir/rc.tmp' '$dir/rc'; exec sleep 60"
  if ! wait_for shows_key_line "$name"; then
    fail "$name: the key line never appeared"
    tm capture-pane -t "$name" -p || true
    return
  fi
  tm capture-pane -t "$name" -p >"$dir/screen"
  if ! diff -u "$expected" <(head -n 20 "$dir/screen") >"$dir/diff"; then
    fail "$name: screen differs from the expected 20 rows"
    cat "$dir/diff"
  fi
  if [ -n "$(tail -n +21 "$dir/screen" | tr -d ' \n')" ]; then
    fail "$name: rows 21 to 25 are not empty"
  fi
  # Still waiting for the key?
  sleep 0.2
  [ -e "$dir/rc.tmp" ] && fail "$name: ended before a key was pressed"

  tm send-keys -t "$name" "$@"
  if ! wait_for test -e "$dir/rc"; then
    fail "$name: did not end after the key"
    return
  fi
  [ "$(cat "$dir/rc")" = 0 ] || fail "$name: exit status $(cat "$dir/rc")"
  if [ "$(cat "$dir/before")" != "$(cat "$dir/after")" ]; then
    fail "$name: terminal settings changed: $(cat "$dir/before") -> $(cat "$dir/after")"
  fi
  if [ -s "$dir/leftover" ]; then
    fail "$name: bytes of the key leaked to the shell: $(od -c "$dir/leftover" | head -2)"
  fi
  tm kill-session -t "$name" >/dev/null 2>&1 || true
  [ "$failures" -eq "$before_failures" ] && echo "ok: $name"
  return 0
}

run_case enter Enter
run_case escape Escape
run_case letter x
run_case arrow Up
run_case ctrl_c C-c

e2e_finish
