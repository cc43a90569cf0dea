#!/usr/bin/env bash
# Accented letters typed in a real terminal (tmux, UTF-8): FRENCH is chosen
# with the standard printer (the worksheet prints every letter); é and ç
# typed directly are stored as É and Ç, the letters the set lacks are
# folded to their base letters (ß to SS, è to E), and the word-entry screen
# says what was folded.
# Usage: accents.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
e2e_init accents "${1:-}"

# The standard printer and a worksheet destination (a PDF here).
start fr GRIDGEN_PRINTER= || true
if is_full_screen fr && to_main_menu fr; then
  if step fr "MAIN MENU" 8 &&
    step fr "SPECIAL FEATURES:" 2 &&
    step fr "CHOOSE CHARACTER SET:" 2 &&
    wait_shows fr "CHARACTER SET: FRENCH"; then
    shows fr "ONLY ENGLISH" && fail "fr: FRENCH refused with the standard printer"
    if step fr "CHARACTER SET: FRENCH" 0 &&
      step fr "MAIN MENU" 1 &&
      wait_shows fr "TYPE PUZZLE NAME or </> TO CANCEL:"; then
      type_in fr "été garçonß!x"
      wait_shows fr "ÉTÉ GARÇONSSX┤" || fail "fr: the typed name is not ÉTÉ GARÇONSSX"
      tm send-keys -t fr Enter
      step fr "IS THE ABOVE NAME CORRECT?" 1
      if wait_shows fr "TYPE WORD #1"; then
        type_in fr "chèvre"
        tm send-keys -t fr Enter
        wait_shows fr "1 CHEVRE" || fail "fr: chèvre is not CHEVRE in the list"
        wait_shows fr "CHÈVRE TYPED AS CHEVRE" || fail "fr: no note of the folded letter"
        type_in fr "âne"
        tm send-keys -t fr Enter
        wait_shows fr "ÂNE TYPED AS ANE" || fail "fr: no note for âne"
        # The puzzle, printed: a PDF here, from the French set and the
        # standard printer.
        type_in fr "/"
        if step fr "MAIN MENU" 4 && step fr "HOW MANY COPIES?" Enter &&
          step fr "SOLUTION PRINT?" 1 && wait_shows fr "THE PRINTOUT WENT TO:"; then
          pdf=$(find "$work/fr" -maxdepth 1 -name '*.pdf' | head -1)
          [ -n "$pdf" ] && [ "$(head -c 5 "$pdf")" = "%PDF-" ] ||
            fail "fr: no PDF in the current directory"
          if command -v pdftotext >/dev/null 2>&1 && [ -n "$pdf" ]; then
            pdftotext "$pdf" - | grep -q "CHEVRE" || fail "fr: the PDF does not list CHEVRE"
          fi
        fi
      fi
    fi
  fi
  kill -TERM "$(prog_pid fr)" 2>/dev/null || true
  check_given_back fr
fi

e2e_finish
