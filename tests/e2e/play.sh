#!/usr/bin/env bash
# Play in VIEW PUZZLE in a real terminal (tmux, 80 x 25), on a puzzle of
# five words made by the command line, each word's place read off the grid
# it shows:
# - by keys: the clock ticks, a wrong line rings the bell and says so,
#   every word found gives ALL 5 WORDS FOUND, and a key goes back to the
#   view; S shows the solution and ends a game, whose clock then stops;
# - by the mouse, through a real tmux client attached to the pane: drags
#   and two clicks find every word; with the mouse answered NO, mouse
#   reports are on during play only, and off after a signal ends it.
# Usage: play.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
e2e_init play "${1:-}"

WORDS="cat dog horse sheep goat"

# Each word's first and last cell (column, row, from 1) as `gridgen show`
# prints the grid: "WORD X1 Y1 X2 Y2" lines.
places() {
  "$prog" show "$1" | awk -v words="$WORDS" '
    NR > 2 && !done {
      if ($0 == "") { done = 1; next }
      rows++
      cols = split($0, f, " +")
      for (x = 1; x <= cols; x++) g[x, rows] = f[x]
    }
    END {
      n = split(words, w, " ")
      for (k = 1; k <= n; k++) {
        word = toupper(w[k]); len = length(word); hit = 0
        for (y = 1; y <= rows && !hit; y++)
          for (x = 1; x <= cols && !hit; x++)
            for (dx = -1; dx <= 1 && !hit; dx++)
              for (dy = -1; dy <= 1 && !hit; dy++) {
                if (dx == 0 && dy == 0) continue
                ok = 1
                for (s = 0; s < len && ok; s++)
                  if (g[x + s * dx, y + s * dy] != substr(word, s + 1, 1)) ok = 0
                if (ok) { print word, x, y, x + (len - 1) * dx, y + (len - 1) * dy; hit = 1 }
              }
      }
    }'
}

# The tmux key names that move the cursor from X1 Y1 to X2 Y2.
walk() {
  local x=$1 y=$2 keys=()
  for (( ; x < $3; x++)); do keys+=(Right); done
  for (( ; x > $3; x--)); do keys+=(Left); done
  for (( ; y < $4; y++)); do keys+=(Down); done
  for (( ; y > $4; y--)); do keys+=(Up); done
  echo "${keys[@]}"
}

# A fresh pane with the puzzle loaded and VIEW PUZZLE on; ANSWER to the
# mouse question.  Bells are counted in the pane's folder.
to_view() {
  local name=$1 answer=$2
  mkdir -p "$work/$name"
  cp "$work/five.puz" "$work/$name/"
  start "$name" || return 1
  tm set-hook -t "$name" alert-bell "run-shell 'echo >>$work/$name/bells'"
  step "$name" "DO YOU WISH TO USE IT" "$answer" &&
    step "$name" "*** PRESS ANY KEY ***" Space &&
    step "$name" "MAIN MENU" 5 && step "$name" "DISK STORAGE MENU:" 2 &&
    step "$name" "Enter filename to load" -l five && tm send-keys -t "$name" Enter &&
    step "$name" "MAIN MENU" 6 && wait_shows "$name" "<P> PLAY"
}

bells() { if [ -e "$work/$1/bells" ]; then wc -l <"$work/$1/bells"; else echo 0; fi; }
mouse_flags() { flags "$1" '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}'; }

mkdir -p "$work/make"
printf '%s\n' $WORDS >"$work/make/five.txt"
(cd "$work/make" && "$prog" make --words five.txt --title FARM --seed 3 -o ../five.puz) ||
  fail "the command line did not make five.puz"
places "$work/five.puz" >"$work/places"
[ "$(wc -l <"$work/places")" = 5 ] || {
  fail "not every word read off the grid"
  cat "$work/places"
}

# --- by keys
if to_view keys 1; then
  tm send-keys -t keys p
  wait_shows keys "0 OF 5 FOUND   TIME 00:00"
  wait_shows keys "TIME 00:02" # the clock ticks by itself
  # A line of two letters is no word of the list: the bell, the note.
  tm send-keys -t keys Enter Right Enter
  wait_shows keys "NOT A WORD OF THE LIST"
  rang() { [ "$(bells keys)" -ge 1 ] || [ "$(flags keys '#{window_bell_flag}')" = 1 ]; }
  wait_for rang || fail "keys: a wrong line did not ring the bell"
  n=0
  while read -r word x1 y1 x2 y2; do
    # shellcheck disable=SC2046 # one key name a word
    tm send-keys -t keys $(walk 2 1 "$x1" "$y1") Enter $(walk "$x1" "$y1" "$x2" "$y2") Enter
    n=$((n + 1))
    [ "$n" = 5 ] && break
    wait_shows keys "$n OF 5 FOUND" || fail "keys: $word not found"
    # Back to the second cell of row 1, where the wrong line left it.
    # shellcheck disable=SC2046
    tm send-keys -t keys $(walk "$x2" "$y2" 2 1)
  done <"$work/places"
  wait_shows keys "ALL 5 WORDS FOUND IN" && wait_shows keys "*** PRESS ANY KEY ***"
  tm send-keys -t keys x
  wait_shows keys "<P> PLAY  <S> SOLUTION"

  # S ends a game: the solution, the score, a clock that no longer runs.
  read -r word x1 y1 x2 y2 <"$work/places"
  # shellcheck disable=SC2046
  tm send-keys -t keys p $(walk 1 1 "$x1" "$y1") Enter $(walk "$x1" "$y1" "$x2" "$y2") Enter
  if wait_shows keys "1 OF 5 FOUND"; then
    tm send-keys -t keys s
    wait_shows keys "YOU FOUND 1 OF 5 IN" && wait_shows keys "SOLUTION: FARM"
    before=$(screen keys)
    sleep 1.5
    [ "$(screen keys)" = "$before" ] || fail "keys: the screen changes after S"
    shows keys "TIME" && fail "keys: the clock shows after S"
    tm send-keys -t keys p
    wait_shows keys "0 OF 5 FOUND   TIME 00:00" # a new game: nothing kept
    tm send-keys -t keys e
  fi
  step keys "MAIN MENU" 0
  check_given_back keys
fi

# --- by the mouse, through a real client; the mouse answered NO
if to_view mouse 2; then
  [ "$(mouse_flags mouse)" = 000 ] || fail "mouse: reports on in the view with the mouse answered NO"
  attach_outer mouse
  # SGR reports as the outer terminal sends them: the left button pressed
  # (0 M), moved with it down (32 M), released (0 m).
  sgr() { outer send-keys -t outer -l $'\e'"[<$1;$2;$3$4"; }
  tm send-keys -t mouse p
  if wait_for oshows "0 OF 5 FOUND"; then
    [ "$(mouse_flags mouse)" = 100 ] || fail "mouse: no any-motion reports during play ($(mouse_flags mouse))"
    # The grid's first column on the screen, where its first row begins.
    x0=$(($(screen mouse | sed -n 3p | sed 's/[^ ].*//' | wc -c)))
    col() { echo $((x0 + 3 * ($1 - 1))); }
    n=0
    while read -r word x1 y1 x2 y2; do
      n=$((n + 1))
      if [ "$n" = 1 ]; then
        # Two clicks: the first letter, then the last.
        click_at "$(col "$x1")" $((y1 + 2)) && click_at "$(col "$x2")" $((y2 + 2))
      else
        # A drag through the middle of the word.
        sgr 0 "$(col "$x1")" $((y1 + 2)) M
        sgr 32 "$(col $(((x1 + x2) / 2)))" $(((y1 + y2) / 2 + 2)) M
        sgr 32 "$(col "$x2")" $((y2 + 2)) M
        sgr 0 "$(col "$x2")" $((y2 + 2)) m
      fi
      [ "$n" = 5 ] || wait_shows mouse "$n OF 5 FOUND" || fail "mouse: $word not found"
    done <"$work/places"
    if wait_shows mouse "ALL 5 WORDS FOUND IN"; then
      click_at 40 12 # as any key
      wait_shows mouse "<P> PLAY" || fail "mouse: a click did not end the finished game"
      wait_for test "$(mouse_flags mouse)" = 000 ||
        fail "mouse: reports still on after play ($(mouse_flags mouse))"
    fi
    [ "$(bells mouse)" = 0 ] || fail "mouse: the bell rang $(bells mouse) times"
  else
    fail "mouse: the attached client shows no game"
  fi
  outer kill-server >/dev/null 2>&1 || true
  tm send-keys -t mouse e
  step mouse "MAIN MENU" 0
  check_given_back mouse
fi

# --- ended by a signal during play: mouse reports off, the terminal back
if to_view killed 2; then
  tm send-keys -t killed p
  wait_shows killed "0 OF 5 FOUND" && kill_and_check killed TERM
fi

e2e_finish
