#!/usr/bin/env bash
# Words on a theme in a real terminal (tmux, 80 x 25), each end to end to a
# puzzle and its word list: the theme menu after "HOW MANY WORDS", its
# pages, a chosen theme (the unnamed puzzle takes the theme's title), a
# typed topic looked up in WordNet (the typed name stays), and a topic
# that finds nothing (its message, then ANY WORDS).
# Usage: themes.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
e2e_init themes "${1:-}"

curated=$build/share/gridgen/themes/curated.txt
[ -r "$curated" ] || {
  echo "FAIL: $curated is not staged"
  exit 1
}

keys() { tm send-keys -t "$1" "${@:2}"; }

# From the main menu: the automatic list on (unrestricted size), then a new
# puzzle named NAME (empty: no name) asking for COUNT words, to the menu.
to_theme_menu() {
  local name=$1 title=$2 count=$3
  keys "$name" 8
  wait_shows "$name" "SPECIAL FEATURES:" || return 1
  keys "$name" 3
  wait_shows "$name" "CHOOSE WORD SIZE:" || return 1
  keys "$name" 3
  wait_shows "$name" "SPECIAL FEATURES:" || return 1
  keys "$name" 0
  wait_shows "$name" "AUTO WORD LIST: UNRESTRICTED" || return 1
  keys "$name" 1
  wait_shows "$name" "TYPE PUZZLE NAME or </> TO CANCEL:" || return 1
  [ -n "$title" ] && keys "$name" -l "$title"
  keys "$name" Enter
  wait_shows "$name" "IS THE ABOVE NAME CORRECT?" || return 1
  keys "$name" 1
  wait_shows "$name" "HOW MANY WORDS TO PUT IN WORD LIST?" || return 1
  keys "$name" -l "$count"
  keys "$name" Enter
  wait_shows "$name" "CHOOSE THE WORDS (PAGE 1 OF"
}

# The puzzle made: VIEW PUZZLE shows TITLE over the grid, and its word list
# the words, one a row from row 3; they go to the file words.
view_words() {
  local name=$1 title=$2
  wait_shows "$name" "MAIN MENU" || return 1
  keys "$name" 6
  wait_shows "$name" "<W> WORD LIST" || return 1
  screen "$name" | sed -n 1p | grep -qF -- "$title" || fail "$name: the puzzle is not titled \"$title\""
  keys "$name" w
  wait_shows "$name" "WORD LIST: $title" || return 1
  screen "$name" | sed -n '3,22p' | sed 's/^ *//; s/ *$//' | grep . >"$work/$name/words" || true
  keys "$name" e
}

# The words of a curated theme, child's and adult's, one a line.
theme_words() {
  awk -F'\t' -v t="$1" '$1 == t { print $4 "," $5 }' "$curated" | tr ',' '\n' | grep .
}

# Every line of the file words is one of the given words, and there are n.
check_words() {
  local name=$1 n=$2 allowed=$3 got
  got=$(wc -l <"$work/$name/words")
  [ "$got" -eq "$n" ] || fail "$name: $got words in the list, not $n"
  local word
  while IFS= read -r word; do
    grep -qxF -- "$word" "$allowed" || fail "$name: \"$word\" is not on the theme"
  done <"$work/$name/words"
}

# Quits, the puzzle unsaved.
quit() {
  wait_shows "$1" "MAIN MENU" && keys "$1" 0
  wait_shows "$1" "ARE YOU SURE YOU WANT TO QUIT?" && keys "$1" 1
  check_given_back "$1"
}

# --- the menu, its pages, and a curated theme for an unnamed puzzle
start menu || true
if is_full_screen menu && to_main_menu menu && to_theme_menu menu "" 12; then
  for item in "<0> ANY WORDS" "<1> ANIMALS (" "<T> TYPE A TOPIC" "<N> NEXT PAGE" \
    "<PGUP> AND <PGDN> TURN THE PAGES."; do
    shows menu "$item" || fail "menu: no \"$item\" on page 1"
  done
  keys menu PageDown
  wait_shows menu "CHOOSE THE WORDS (PAGE 2 OF" &&
    wait_shows menu "FARM ANIMALS (" &&
    keys menu 4 # farm animals, 4th on page 2
  theme_words "farm animals" >"$work/menu/allowed"
  if view_words menu "Farm Animals"; then
    check_words menu 12 "$work/menu/allowed"
  fi
  quit menu
fi

# --- a typed topic for a named puzzle
start topic || true
if is_full_screen topic && to_main_menu topic && to_theme_menu topic "RIVERS OF THE WORLD" 8; then
  keys topic t
  wait_shows topic "TYPE A TOPIC" && keys topic -l river && keys topic Enter
  if view_words topic "RIVERS OF THE WORLD"; then
    n=$(wc -l <"$work/topic/words")
    [ "$n" -eq 8 ] || fail "topic: $n words, not 8"
    # An adult's river list holds names of two words ("RIO GRANDE").
    grep -qvE '^[A-Z]+( [A-Z]+)?$' "$work/topic/words" && fail "topic: a word that is no name"
  fi
  quit topic
fi

# --- a topic that finds nothing: the message and the nearest themes, then
# the menu again, and ANY WORDS
start nothing || true
if is_full_screen nothing && to_main_menu nothing && to_theme_menu nothing "ANYTHING" 6; then
  keys nothing t
  wait_shows nothing "TYPE A TOPIC" && keys nothing -l qwzx && keys nothing Enter
  wait_shows nothing '"QWZX" IS NOT A NOUN THAT WORDNET KNOWS' &&
    wait_shows nothing "THE NEAREST THEMES:" &&
    keys nothing Space
  wait_shows nothing "CHOOSE THE WORDS (PAGE 1 OF" && keys nothing 0
  if view_words nothing "ANYTHING"; then
    n=$(wc -l <"$work/nothing/words")
    [ "$n" -eq 6 ] || fail "nothing: $n words, not 6"
  fi
  quit nothing
fi

e2e_finish
