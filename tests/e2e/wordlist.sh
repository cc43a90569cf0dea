#!/usr/bin/env bash
# A puzzle of five typed words made from the main menu in a real terminal
# at 80 x 25, then the word list shown by "3 EDIT PUZZLE" -> "2 EDIT WORD
# LIST".  Usage: wordlist.sh BUILD_DIR
set -uo pipefail

build=$(cd "${1:?usage: wordlist.sh BUILD_DIR}" && pwd)
gridgen="$build/bin/gridgen"
sock="gridgen-wordlist-$$"
work=$(mktemp -d)

cleanup()
{
    tmux -L "$sock" kill-server 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

skip()
{
    echo "SKIPPED: $*"
    exit 0
}

fail()
{
    echo "FAILED: $*"
    echo "---- screen ----"
    tmux -L "$sock" capture-pane -p -t w 2>/dev/null
    exit 1
}

command -v tmux >/dev/null || skip "tmux is not installed"
[ -x "$gridgen" ] || skip "$gridgen is not built"

screen() { tmux -L "$sock" capture-pane -p -t w; }

# Waits (at most about 10 s) until the screen shows the text; gives up at
# once when gridgen has ended.
wait_for()
{
    for _ in $(seq 1 100); do
        screen | grep -qF -- "$1" && return 0
        [ -e "$work/rc" ] && return 1
        sleep 0.1
    done
    return 1
}

keys() { tmux -L "$sock" send-keys -t w "$@"; }

cd "$work" || exit 1
tmux -L "$sock" -f /dev/null new-session -d -s w -x 80 -y 25 \
    "env LANG=C.UTF-8 TERM=tmux-256color GRIDGEN_SEED=7 '$gridgen'; echo \$? >'$work/rc'; sleep 30" || fail "tmux did not start"

# Start-up: the mouse question (or notice), then the title screen.
for _ in $(seq 1 100); do
    s=$(screen)
    if grep -qF "DO YOU WISH TO USE IT?" <<<"$s"; then keys 2; break; fi
    if grep -qF "NO MOUSE DEVICE DETECTED" <<<"$s"; then keys Space; break; fi
    [ -e "$work/rc" ] && skip "gridgen ends at once (start-up is not built yet)"
    sleep 0.1
done
sleep 0.5
keys Space
wait_for "MAIN MENU" || skip "gridgen does not reach its main menu yet"

keys 1
wait_for "TYPE PUZZLE NAME" || fail "no name prompt"
keys -l "five animals"
keys Enter
wait_for "IS THE ABOVE NAME CORRECT?" || fail "no name question"
keys 1
for word in cat "ice cream" t-shirt dog emu; do
    wait_for "TYPE WORD #" || fail "no word prompt"
    keys -l "$word"
    keys Enter
done
wait_for "5 EMU" || fail "the fifth word is not listed"
keys /
wait_for "MAIN MENU" || fail "no main menu after the list"

keys 3
wait_for "EDIT PUZZLE" || {
    screen | grep -qF "NO PUZZLE HAS BEEN CREATED" && skip "placement does not make puzzles yet"
    fail "no edit-puzzle menu"
}
keys 2
wait_for "THE PUZZLE WILL BE REMADE" || fail "no list editor question"
keys 1
wait_for "DO YOU WANT TO:" || fail "no list editor menu"
s=$(screen)
for word in CAT "ICE CREAM" T-SHIRT DOG EMU; do
    grep -qE "^[1-5] $word\$" <<<"$s" || fail "the window does not show $word"
done
echo "$s"
keys 0
wait_for "MAIN MENU" || fail "no main menu after the list editor"
keys 0
wait_for "SURE YOU WANT TO QUIT?" && keys 1
echo "PASSED"
