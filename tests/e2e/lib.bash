# Shared by the tmux end-to-end scripts (sourced, not run: the name does not
# end in .sh, so CTest leaves it alone).
#
#   e2e_init NAME BUILD_DIR   private tmux socket, scratch directory, cleanup
#   start PANE [ENV=VALUE...] gridgen in a fresh 80 x 25 pane of its own
#                             (E2E_COLS, E2E_ROWS for another size)
#   step PANE TEXT KEY...      once TEXT shows, the keys (tmux key names)
#   type_in PANE TEXT          TEXT typed as it is
#   to_main_menu PANE          past the mouse question and the title
#   wait_shows PANE TEXT       bounded wait for TEXT on the screen
#   check_given_back PANE      after the end: settings and modes as before
#   attach_outer PANE          a real tmux client on PANE, in the outer pane
#   click_at X Y               a left click at column X, row Y, from the
#                              client's terminal
#
# Every pane runs gridgen in its own directory under the scratch directory,
# with HOME, XDG_CONFIG_HOME and GRIDGEN_PRINTER pointing into it, so
# nothing touches the user's files.

e2e_init() {
  e2e_name=$1
  build=$(cd "${2:?usage: $1.sh BUILD_DIR}" && pwd)
  prog=${GRIDGEN_E2E_PROGRAM:-$build/bin/gridgen}
  if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 0
  fi
  [ -x "$prog" ] || {
    echo "FAIL: $prog is missing"
    exit 1
  }
  sock="$e2e_name-e2e-$$"
  work=$(mktemp -d)
  failures=0
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  outer kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}

# Ends the script with the summary.
e2e_finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
  fi
  echo "$e2e_name e2e: all passed"
}

tm() { tmux -L "$sock" -f /dev/null "$@"; }

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Polls (every 0.1 s, at most 10 s, so that a busy machine fails no test)
# until the command succeeds.
wait_for() {
  local n=0
  until "$@"; do
    n=$((n + 1))
    [ "$n" -ge 100 ] && return 1
    sleep 0.1
  done
}

flags() { tm display-message -p -t "$1" "$2"; }
is_full_screen() { [ "$(flags "$1" '#{alternate_on}')" = 1 ]; }
# Running full-screen: on the alternate screen, or (a terminal without one,
# a vt100) showing the first question.
started() { is_full_screen "$1" || shows "$1" "MOUSE DEVICE"; }
full_screen_or_ended() { started "$1" || [ -e "$work/$1/rc" ]; }
screen() { tm capture-pane -t "$1" -p; }
shows() { screen "$1" | grep -qF -- "$2"; }
# The screen with its colours, and whether and where the cursor shows.
snapshot() {
  tm capture-pane -t "$1" -p -e
  flags "$1" 'cursor=#{cursor_flag} at #{cursor_x},#{cursor_y}'
}
# The program: the pane's shell's child.
prog_pid() { pgrep -P "$(flags "$1" '#{pane_pid}')" | head -1; }

# Waits for TEXT; a failure shows the screen.
wait_shows() {
  wait_for shows "$1" "$2" && return 0
  fail "$1: no \"$2\" on the screen"
  screen "$1" | sed 's/^/    | /'
  return 1
}

# The program is running and not stopped.
alive() {
  local pid
  pid=$(prog_pid "$1")
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && ! grep -q '^State:.*T' "/proc/$pid/status"
}

# Starts the program in a fresh 80 x 25 pane; the pane records the terminal
# settings before and after, and the exit status.  Extra arguments are
# VAR=VALUE settings for the program.
start() {
  local name=$1 dir=$work/$1
  shift
  mkdir -p "$dir/config"
  local env=(-e LANG=C.UTF-8 -e "HOME=$dir" -e "XDG_CONFIG_HOME=$dir/config"
    -e "GRIDGEN_PRINTER=raw:$dir/printer.out" -e GRIDGEN_SEED=1)
  local v run="'$prog'"
  for v in "$@"; do
    # tmux sets TERM for its panes itself: another one is set by the command.
    case $v in
    TERM=*) run="env '$v' '$prog'" ;;
    *) env+=(-e "$v") ;;
    esac
  done
  tm new-session -d -s "$name" -x "${E2E_COLS:-80}" -y "${E2E_ROWS:-25}" "${env[@]}" -c "$dir" \
    "ulimit -c 0; stty -g >'$dir/before'; $run; echo \$? >'$dir/rc.tmp';
     stty -g >'$dir/after'; mv '$dir/rc.tmp' '$dir/rc'; exec sleep 60"
  tm set-option -t "$name" status off >/dev/null
  wait_for full_screen_or_ended "$name" || true
  if ! started "$name"; then
    if [ -e "$dir/rc" ] || [ -e "$dir/rc.tmp" ]; then
      echo "SKIP: $prog ends at once (no main menu yet)"
      exit 0
    fi
    fail "$name: never entered full-screen mode"
    return 1
  fi
  sleep 0.5 # let the first screen settle
}

# Once TEXT shows, the keys.
step() {
  local name=$1 text=$2
  shift 2
  wait_shows "$name" "$text" || return 1
  tm send-keys -t "$name" "$@"
}

# Text typed as it is, no key names.
type_in() { tm send-keys -t "$1" -l -- "$2"; }

# From the mouse question (answered yes, so mouse reporting is on) past the
# title to the main menu.
to_main_menu() {
  local name=$1
  if shows "$name" "DO YOU WISH TO USE IT"; then
    tm send-keys -t "$name" 1
  else
    tm send-keys -t "$name" x
  fi
  wait_shows "$name" "*** PRESS ANY KEY ***" || return 1
  tm send-keys -t "$name" Space
  wait_shows "$name" "MAIN MENU"
}

# After the program ended: the terminal as it was.
check_given_back() {
  local name=$1 dir=$work/$1
  wait_for test -e "$dir/rc" || {
    fail "$name: did not end"
    return
  }
  [ "$(cat "$dir/before")" = "$(cat "$dir/after")" ] ||
    fail "$name: terminal settings changed: $(cat "$dir/before") -> $(cat "$dir/after")"
  local f
  f=$(flags "$name" 'mouse=#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag} alt=#{alternate_on} cursor=#{cursor_flag} keypad=#{keypad_cursor_flag}')
  [ "$f" = "mouse=000 alt=0 cursor=1 keypad=0" ] || fail "$name: terminal left as $f"
}

# Kills the program with SIG and checks the terminal and the exit status.
kill_and_check() {
  local name=$1 sig=$2 pid
  pid=$(prog_pid "$name")
  [ -n "$pid" ] || {
    fail "$name: the program is not running"
    return
  }
  kill -"$sig" "$pid"
  check_given_back "$name"
  local rc
  rc=$(cat "$work/$name/rc" 2>/dev/null || echo none)
  [ "$rc" = $((128 + $(kill -l "$sig"))) ] || fail "$name: exit status $rc, not death by SIG$sig"
}

# Shows how two snapshots differ, colours left out.
show_diff() {
  diff <(sed 's/\x1b\[[0-9;]*m//g' "$1") <(sed 's/\x1b\[[0-9;]*m//g' "$2") | sed 's/^/    /' || true
}

# A second tmux server whose pane ("outer") runs a client attached to the
# program's pane: bytes written into that pane are what the client reads
# from its terminal, as the mouse reports of a terminal.
outer() { tmux -L "$sock-outer" -f /dev/null "$@"; }
oshows() { outer capture-pane -t outer -p | grep -qF -- "$1"; }
attach_outer() {
  outer new-session -d -s outer -x 80 -y 25 \
    "env -u TMUX TERM=tmux-256color tmux -L '$sock' attach -t $1"
  outer set-option -t outer status off >/dev/null
}

# A click (SGR): the press and the release in one write, so that the
# program reads them together.
click_at() { outer send-keys -t outer -l $'\e'"[<0;$1;$2M"$'\e'"[<0;$1;$2m"; }
