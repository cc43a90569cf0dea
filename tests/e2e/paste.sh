#!/usr/bin/env bash
# A bracketed paste into word entry, in a real terminal (tmux pastes with
# the bracket marks once the program asks for them): each pasted word is a
# word; the spell check's question for the misspelt one comes after the
# paste, and the pasted words never answer it.
# Usage: paste.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
e2e_init paste "${1:-}"

[ -r /usr/share/hunspell/en_US.dic ] || {
  echo "SKIP: no English Hunspell dictionary"
  exit 0
}

start p || true
if is_full_screen p && to_main_menu p; then
  # The English spell checker on, then a new puzzle.
  if step p "MAIN MENU" 8 && step p "SPECIAL FEATURES:" 4 &&
    step p "CHOOSE SPELL CHECK DICTIONARY:" 1 && step p "SPELL CHECKER:  ENGLISH" 0 &&
    step p "MAIN MENU" 1 && step p "TYPE PUZZLE NAME" -l FARM &&
    tm send-keys -t p Enter && step p "IS THE ABOVE NAME CORRECT?" 1 &&
    wait_shows p "TYPE WORD #1"; then
    # Six words, one misspelt; "1" and Enter inside the paste would answer
    # a question if a paste could.
    tm set-buffer -b words -- $'cow pig horce sheep goat hen'
    tm paste-buffer -p -b words -t p
    if wait_shows p "HORCE NOT FOUND IN THE ENGLISH DICTIONARY"; then
      shows p "TYPE WORD" && fail "p: the prompt came back before the question"
      tm send-keys -t p 1 # keep it as typed
      wait_shows p "6 WORDS PASTED." || fail "p: the six words were not all taken"
      for w in "1 COW" "2 PIG" "3 HORCE" "4 SHEEP" "5 GOAT" "6 HEN"; do
        shows p "$w" || fail "p: no \"$w\" in the list"
      done
      wait_shows p "TYPE WORD #7" || fail "p: not at word 7"
    fi
  fi
  kill -TERM "$(prog_pid p)" 2>/dev/null || true
  check_given_back p
fi

e2e_finish
