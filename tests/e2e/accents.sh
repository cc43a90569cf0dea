#!/usr/bin/env bash
# Accented letters typed in a real terminal (tmux, UTF-8): with the French
# set, é and ç typed directly are stored as É and Ç; ß, which no set holds,
# is refused and the letters after it still come.
# Usage: accents.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
e2e_init accents "${1:-}"

# Answers menu after menu: each key once TEXT shows.
step() {
  wait_shows "$1" "$2" || return 1
  tm send-keys -t "$1" "$3"
}

start fr || true
if is_full_screen fr && to_main_menu fr; then
  # A printer that allows the French set, then the set.
  if step fr "MAIN MENU" 8 &&
    step fr "SPECIAL FEATURES:" 1 &&
    step fr "CHOOSE PRINTER:" 1 &&
    step fr "CHOOSE PRINT QUALITY:" 0 &&
    step fr "SPECIAL FEATURES:" 2 &&
    step fr "CHOOSE CHARACTER SET:" 2 &&
    step fr "CHARACTER SET: FRENCH" 0 &&
    step fr "MAIN MENU" 1 &&
    wait_shows fr "TYPE PUZZLE NAME or </> TO CANCEL:"; then
    tm send-keys -t fr -l "été garçonß!x"
    wait_shows fr "ÉTÉ GARÇONX┤" || fail "fr: the typed name is not ÉTÉ GARÇONX"
  fi
  kill -TERM "$(prog_pid fr)" 2>/dev/null || true
  check_given_back fr
fi

e2e_finish
