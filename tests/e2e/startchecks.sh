#!/usr/bin/env bash
# What stops gridgen before its first screen, in a real terminal: a TERM
# that is unset, empty, unknown or cannot move the cursor, and a
# GRIDGEN_SEED that is not a seed.  Each is told on standard error, the
# exit status is 2 and nothing is drawn.
# Usage: startchecks.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
e2e_init startchecks "${1:-}"

hint='; set TERM to the type of your terminal (for example TERM=xterm-256color)'
seed_text='GRIDGEN_SEED must be a whole number from 0 to 18446744073709551615, not'

# refused NAME MESSAGE ENV-ARGS...: runs the program under env with the
# arguments given and checks that it refused with MESSAGE.
refused() {
  local name=$1 message=$2 dir=$work/$1
  shift 2
  mkdir -p "$dir"
  local args='' a
  for a in "$@"; do args+=" $(printf '%q' "$a")"; done
  tm new-session -d -s "$name" -x 80 -y 25 -c "$dir" \
    "env HOME='$dir' TERM=tmux-256color GRIDGEN_PRINTER='raw:$dir/out' env $args '$prog' 2>'$dir/err';
     echo \$? >'$dir/rc.tmp'; mv '$dir/rc.tmp' '$dir/rc'; exec sleep 60"
  wait_for test -e "$dir/rc" || {
    fail "$name: did not end"
    return
  }
  [ "$(cat "$dir/rc")" = 2 ] || fail "$name: exit status $(cat "$dir/rc"), not 2"
  [ "$(cat "$dir/err")" = "gridgen: $message" ] ||
    fail "$name: said \"$(cat "$dir/err")\", not \"gridgen: $message\""
  [ -z "$(screen "$name" | tr -d ' \n')" ] || fail "$name: something was drawn"
  [ "$(flags "$name" '#{alternate_on}')" = 0 ] || fail "$name: the alternate screen is on"
}

refused unset "TERM is not set$hint" -u TERM
refused empty "TERM is empty$hint" TERM=
refused unknown "the terminal type \"no-such-terminal\" is unknown$hint" TERM=no-such-terminal
refused escape "the terminal type \"?]0;x?\" is unknown$hint" TERM=$'\e]0;x\a'
refused dumb "the terminal type \"dumb\" cannot move the cursor, which a full-screen program needs$hint" TERM=dumb
refused negative "$seed_text \"-1\"" GRIDGEN_SEED=-1
refused too_large "$seed_text \"18446744073709551616\"" GRIDGEN_SEED=18446744073709551616
refused words "$seed_text \"seven\"" GRIDGEN_SEED=seven

# Not a terminal at all.
rc=0
GRIDGEN_SEED=1 "$prog" </dev/null >"$work/notty.out" 2>"$work/notty.err" || rc=$?
[ "$rc" = 2 ] || fail "notty: exit status $rc, not 2"
[ "$(cat "$work/notty.err")" = "gridgen: standard input and output must be a terminal" ] ||
  fail "notty: said \"$(cat "$work/notty.err")\""

e2e_finish
