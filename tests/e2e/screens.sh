#!/usr/bin/env bash
# gridgen in a real terminal (tmux, 80 x 25) at the main menu, in the disk
# menu's name entry, at the puzzle-name prompt and in word entry: Ctrl+C,
# Ctrl+\ and Ctrl+Z change nothing and stop nothing; a resize to 60 x 20
# shows the notice and the way back to 80 x 25 gives the same screen; and
# SIGTERM and SIGHUP there give the terminal back exactly as it was.
# Usage: screens.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib.bash
. "$(dirname "$0")/lib.bash"
e2e_init screens "${1:-}"

# Goes from the main menu to PLACE; the entry fields get some text first.
to_place() {
  local name=$1 place=$2
  to_main_menu "$name" || return 1
  case $place in
  menu) ;;
  namefield)
    tm send-keys -t "$name" 5
    wait_shows "$name" "DISK STORAGE MENU" || return 1
    tm send-keys -t "$name" 2
    wait_shows "$name" "Enter filename to load" || return 1
    tm send-keys -t "$name" a b
    wait_shows "$name" "ab┤"
    ;;
  title)
    tm send-keys -t "$name" 1
    wait_shows "$name" "TYPE PUZZLE NAME or </> TO CANCEL:" || return 1
    tm send-keys -t "$name" -l "ANI"
    wait_shows "$name" "ANI"
    ;;
  word)
    tm send-keys -t "$name" 1
    wait_shows "$name" "TYPE PUZZLE NAME or </> TO CANCEL:" || return 1
    tm send-keys -t "$name" -l "ANIMALS"
    tm send-keys -t "$name" Enter
    wait_shows "$name" "IS THE ABOVE NAME CORRECT?" || return 1
    tm send-keys -t "$name" 1
    wait_shows "$name" "TYPE WORD #1" || return 1
    tm send-keys -t "$name" -l "CA"
    wait_for shows_at "$name" 22 "CA┤" || {
      fail "$name: the typed letters do not show on row 22"
      return 1
    }
    ;;
  esac
}

# Row r holds text.
shows_at() { screen "$1" | sed -n "${2}p" | grep -qF -- "$3"; }

# Keys that go away from PLACE's screen and come back to it, one each.
probe_keys() {
  case $1 in
  menu) echo "Down Up" ;;
  *) echo "c BSpace" ;;
  esac
}

same_as() { [ "$(snapshot "$1")" = "$(cat "$2")" ]; }
differs_from() { ! same_as "$@"; }

# Ctrl+C, Ctrl+\ and Ctrl+Z, then the probe out and back: the program
# still runs and the screen is what it was.
check_control_keys() {
  local name=$1 place=$2 before=$work/$1/before-keys
  local out back
  read -r out back <<<"$(probe_keys "$place")"
  snapshot "$name" >"$before"
  tm send-keys -t "$name" C-c 'C-\' C-z
  tm send-keys -t "$name" "$out"
  if ! wait_for differs_from "$name" "$before"; then
    fail "$name: the program no longer answers keys after Ctrl+C, Ctrl+\\ and Ctrl+Z"
  else
    tm send-keys -t "$name" "$back"
    if ! wait_for same_as "$name" "$before"; then
      fail "$name: Ctrl+C, Ctrl+\\ or Ctrl+Z changed the screen"
      snapshot "$name" >"$before.after"
      show_diff "$before" "$before.after"
    fi
  fi
  alive "$name" || fail "$name: the program ended or stopped"
}

# Too small and back: the notice, then the same screen.
check_resize() {
  local name=$1 before=$work/$1/before-resize
  snapshot "$name" >"$before"
  tm resize-window -t "$name" -x 60 -y 20
  wait_for shows "$name" 'needs a terminal of at least 80 x 24' ||
    fail "$name: no notice at 60 x 20"
  tm resize-window -t "$name" -x 80 -y 25
  if ! wait_for same_as "$name" "$before"; then
    fail "$name: the screen differs after the terminal grew back"
    snapshot "$name" >"$before.after"
    show_diff "$before" "$before.after"
  fi
}

read -ra places <<<"${GRIDGEN_E2E_PLACES:-menu namefield title word}"
for place in "${places[@]}"; do
  name=$place-keys
  start "$name" || continue
  if ! to_place "$name" "$place"; then
    kill -TERM "$(prog_pid "$name")" 2>/dev/null || true
    continue
  fi
  check_control_keys "$name" "$place"
  check_resize "$name"
  kill_and_check "$name" TERM
  echo "ok: $place: control keys, resize, SIGTERM"

  name=$place-hup
  start "$name" || continue
  to_place "$name" "$place" || continue
  how=""
  if [ "$place" = menu ]; then
    # Killed while the terminal is too small: given back all the same.
    tm resize-window -t "$name" -x 60 -y 20
    wait_for shows "$name" 'needs a terminal of at least 80 x 24' || fail "$name: no notice at 60 x 20"
    how=" while too small"
  fi
  kill_and_check "$name" HUP
  echo "ok: $place: SIGHUP$how"
done

e2e_finish
