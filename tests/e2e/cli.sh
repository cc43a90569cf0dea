#!/usr/bin/env bash
# The command line in a real terminal (tmux, 80 x 25): it never takes the
# terminal over (no full screen, no mouse, the settings as they were), and
# show --solution highlights the words in colour there, unless NO_COLOR
# holds something (an empty NO_COLOR is as unset).
# Usage: cli.sh BUILD_DIR
set -euo pipefail

# shellcheck source=tests/e2e/lib.bash
source "$(dirname "$0")/lib.bash"
e2e_init cli "$1"

dir=$work/cli
mkdir -p "$dir"
printf '# title: Farm animals\ncow\nhorse\nsheep\n' >"$dir/farm.txt"
tm new-session -d -s cli -x 80 -y 25 -e LANG=C.UTF-8 -e "HOME=$dir" -c "$dir" \
  "stty -g >'$dir/before'; NO_COLOR= '$prog' make --words farm.txt --seed 3 -o farm.puz &&
   NO_COLOR= '$prog' show farm.puz --solution; echo \$? >'$dir/rc.tmp';
   stty -g >'$dir/after'; mv '$dir/rc.tmp' '$dir/rc'; exec sleep 60"
tm set-option -t cli status off >/dev/null

if ! wait_for test -e "$dir/rc"; then
  fail "the command line did not end"
elif [ "$(cat "$dir/rc")" != 0 ]; then
  fail "exit status $(cat "$dir/rc")"
fi
[ "$(cat "$dir/before")" = "$(cat "$dir/after")" ] ||
  fail "terminal settings changed: $(cat "$dir/before") -> $(cat "$dir/after")"
f=$(flags cli 'mouse=#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag} alt=#{alternate_on}')
[ "$f" = "mouse=000 alt=0" ] || fail "terminal left as $f"

wait_shows cli "SOLUTION: FARM ANIMALS" || true
wait_shows cli "WORD LIST: FARM ANIMALS" || true
# The words' letters bright yellow on blue, the filler dim.
colours=$(tm capture-pane -t cli -p -e)
grep -q $'\e\\[[0-9;]*44m' <<<"$colours" || fail "no word letter on blue"
grep -Eq $'\e\\[(0;)?2m' <<<"$colours" || fail "no dim filler"
# With NO_COLOR set, none.
tm new-session -d -s plain -x 80 -y 25 -e LANG=C.UTF-8 -e NO_COLOR=1 -c "$dir" \
  "'$prog' show farm.puz --solution; touch '$dir/plain-done'; exec sleep 60"
wait_for test -e "$dir/plain-done" || fail "show with NO_COLOR did not end"
wait_shows plain "WORD LIST: FARM ANIMALS" || true
tm capture-pane -t plain -p -e | grep -q $'\e\\[[0-9;]*44m' && fail "colour with NO_COLOR=1"
# A shaped puzzle with a message, from its document: its cells alone, in
# colour, and the message under the grid.
tm new-session -d -s shaped -x 80 -y 25 -e LANG=C.UTF-8 -c "$dir" \
  "'$prog' make farm.txt --shape circle --message moo --seed 2 -o farm.json --quiet &&
   '$prog' show farm.json --solution; touch '$dir/shaped-done'; exec sleep 60"
wait_for test -e "$dir/shaped-done" || fail "show of a document did not end"
wait_shows shaped "SECRET MESSAGE: MOO" || true
tm capture-pane -t shaped -p -e | grep -q $'\e\\[[0-9;]*44m' || fail "no colour in the shaped solution"
# Piped, the same command writes no colour at all.
(cd "$dir" && "$prog" show farm.puz --solution | grep -q $'\e') && fail "colour in a pipe"

e2e_finish
