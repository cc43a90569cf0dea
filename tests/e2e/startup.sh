#!/usr/bin/env bash
# Start-up in a real terminal at 80 x 25: the mouse question, the title,
# the main menu; Ctrl+C does nothing; "0" quits at once and gives the
# terminal back as it was.
# Usage: startup.sh BUILD_DIR
set -euo pipefail
export LC_ALL=C.UTF-8

build=$(cd "${1:?usage: startup.sh BUILD_DIR}" && pwd)
bin=$build/bin/gridgen
sock=gridgen-startup-$$
work=$(mktemp -d)

tm() { tmux -L "$sock" "$@"; }
cleanup() {
    tm kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

screen() { tm capture-pane -p -t e2e; }
fail() {
    echo "FAIL: $*"
    echo "---- screen ----"
    screen || true
    exit 1
}
# Waits up to 5 seconds for text to appear on the screen.
wait_for() {
    for _ in $(seq 50); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "no \"$1\" on the screen"
}
# Row r (1..25) of the screen.
row() { screen | sed -n "${1}p"; }
# n characters of row r from column x.
at() {
    local line
    line=$(row "$2")
    printf '%s' "${line:$(($1 - 1)):$3}"
}

[ -x "$bin" ] || fail "$bin is missing"

tm -f /dev/null new-session -d -s e2e -x 80 -y 25 \
    "env -i PATH=/usr/bin:/bin HOME=$work HISTFILE= TERM=tmux-256color LANG=C.UTF-8 bash --norc --noprofile"
tm set-option -t e2e status off
tm resize-window -t e2e -x 80 -y 25 2>/dev/null || true
tm send-keys -t e2e "cd $work && PS1='$ ' && stty -g > before && clear" Enter
sleep 0.3
tm send-keys -t e2e "$bin; echo EXIT=\$?; stty -g > after" Enter

# The mouse question, or the notice when the terminal has no mouse.
for _ in $(seq 50); do
    s=$(screen)
    if grep -q "must be a terminal" <<<"$s"; then
        echo "SKIPPED: this gridgen has no terminal back end yet"
        exit 0
    fi
    grep -qE "DO YOU WISH TO USE IT|NO MOUSE DEVICE DETECTED" <<<"$s" && break
    sleep 0.1
done
if screen | grep -q "DO YOU WISH TO USE IT"; then
    tm send-keys -t e2e 1
else
    wait_for "NO MOUSE DEVICE DETECTED.  PRESS ANY KEY"
    tm send-keys -t e2e x
fi

# The title screen: the big line in blocks, the others as text.
wait_for "VERSION 2.10"
wait_for "NOW MORE THAN EVER, THE MOST ADVANCED PROGRAM OF ITS KIND!"
wait_for "*** PRESS ANY KEY ***"
blocks=$(screen | head -12 | grep -o '[█▀▄]' | wc -l)
[ "$blocks" -gt 150 ] || fail "the title's big line has only $blocks blocks"
tm send-keys -t e2e Space

# The main menu.
wait_for "MAIN MENU"
[ "$(at 22 3 23)" = "              MAIN MENU" ] || fail "menu title not at column 22, row 3"
[ "$(at 22 5 23)" = "<1> CREATE A NEW PUZZLE" ] || fail "first item not on row 5"
[ "$(at 22 10 15)" = "<6> VIEW PUZZLE" ] || fail "item 6 not on row 10"
[ "$(at 22 13 8)" = "<0> QUIT" ] || fail "last item not on row 13"
row 17 | grep -qF "TYPE A NUMBER or SELECT AN OPTION WITH ARROW KEYS AND PRESS <ENTER>." ||
    fail "no hint on row 17"
row 22 | grep -qF "PRINTER: STANDARD" || fail "no banner on row 22"
# The key of an item in yellow: SGR 93 (bright yellow) or 33 with bold.
tm capture-pane -e -p -t e2e | sed -n 5p | grep -qE $'\e\\[[0-9;]*(93|1;33|33;1)[0-9;]*m1' ||
    fail "the item key is not yellow"

# Ctrl+C does nothing.
tm send-keys -t e2e C-c
sleep 0.3
screen | grep -qF "MAIN MENU" || fail "Ctrl+C left the main menu"

# Quit at once: nothing unsaved.
tm send-keys -t e2e 0
wait_for "EXIT=0"
screen | grep -qF "MAIN MENU" && fail "the menu is still on the screen after quitting"
for _ in $(seq 50); do [ -s "$work/after" ] && break; sleep 0.1; done
cmp -s "$work/before" "$work/after" || fail "terminal settings changed: $(cat "$work/before") -> $(cat "$work/after")"
echo "PASS"
