#!/usr/bin/env bash
# How much CPU a program uses while it waits for input: starts it in tmux
# (80 x 25), lets it settle, then reads its user + system time from
# /proc/PID/stat over a few seconds, and how often it woke up (its
# voluntary context switches).  The target is under 1% of a core.
#
# Usage: bench/idle_cpu.sh [-s SECONDS] [-k KEYS]... [-p] [COMMAND [ARG...]]
#   -s SECONDS  how long to measure (default 5)
#   -k KEYS     tmux key names to send before measuring (may repeat), to
#               walk the program to the wait to measure
#   -p          a game in VIEW PUZZLE: gridgen loads a puzzle of five words
#               that its command line makes in a scratch folder, and plays
#               (its clock shows each second: about one wake-up a second)
#   COMMAND     default: build/bin/startnote (build/bin/gridgen with -p)
# Example: bench/idle_cpu.sh -k Enter build/bin/gridgen
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=5
keys=()
play=0
while getopts "s:k:p" opt; do
  case $opt in
  s) seconds=$OPTARG ;;
  k) keys+=("$OPTARG") ;;
  p) play=1 ;;
  *) sed -n '2,16p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ "$play" = 1 ]; then
  [ "$#" -gt 0 ] || set -- build/bin/gridgen
else
  [ "$#" -gt 0 ] || set -- build/bin/startnote
fi
command -v tmux >/dev/null || { echo "idle_cpu: tmux is not installed" >&2; exit 2; }

sock="idle-cpu-$$"
tm() { tmux -L "$sock" -f /dev/null "$@"; }
dir=$(mktemp -d)
trap 'tm kill-server >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT

# Sends keys once text shows (10 s at most).
when_shown() {
  local text=$1 n=0
  shift
  until tm capture-pane -t bench -p | grep -qF -- "$text"; do
    n=$((n + 1))
    [ "$n" -lt 100 ] || { echo "idle_cpu: no \"$text\" on the screen" >&2; exit 1; }
    sleep 0.1
  done
  tm send-keys -t bench "$@"
}

# The program runs in the scratch folder: a path to it is made absolute.
case $1 in
*/*) set -- "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" "${@:2}" ;;
esac
if [ "$play" = 1 ]; then
  printf '%s\n' cat dog horse sheep goat >"$dir/five.txt"
  (cd "$dir" && "$1" make --words five.txt --seed 3 -o five.puz >/dev/null)
fi

# exec: the pane's process is the program itself.
cmd="exec"
for a in "$@"; do cmd+=" $(printf '%q' "$a")"; done
tm new-session -d -s bench -x 80 -y 25 -e LANG="${LANG:-C.UTF-8}" -e HOME="$dir" \
  -e XDG_CONFIG_HOME="$dir/config" -c "$dir" "$cmd"
pid=$(tm display-message -p -t bench '#{pane_pid}')
sleep 1
for k in "${keys[@]}"; do
  tm send-keys -t bench "$k"
  sleep 0.5
done
if [ "$play" = 1 ]; then
  if tm capture-pane -t bench -p | grep -qF "DO YOU WISH TO USE IT"; then
    tm send-keys -t bench 1
  fi
  when_shown "*** PRESS ANY KEY ***" Space
  when_shown "MAIN MENU" 5
  when_shown "DISK STORAGE MENU:" 2
  when_shown "Enter filename to load" -l five
  tm send-keys -t bench Enter
  when_shown "MAIN MENU" 6
  when_shown "<P> PLAY" p
  when_shown "0 OF 5 FOUND" Enter Right Enter # a wrong line: a note that goes
  sleep 2.5
fi
[ -r "/proc/$pid/stat" ] || { echo "idle_cpu: '$*' is not running" >&2; exit 1; }

# CPU time in nanoseconds: the scheduler's count where the kernel keeps
# one, else utime + stime in clock ticks (fields 14 and 15, after the
# command name).
if [ -r "/proc/$pid/schedstat" ]; then
  ticks() { awk '{ print $1 }' "/proc/$pid/schedstat"; }
  hz=1000000000
else
  ticks() { sed 's/.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }
  hz=$(getconf CLK_TCK)
fi
wakes() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status"; }
t0=$(ticks)
w0=$(wakes)
start=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks)
w1=$(wakes)
end=$(date +%s.%N)
[ -r "/proc/$pid/stat" ] || { echo "idle_cpu: '$*' ended while measured" >&2; exit 1; }
if [ "$play" = 1 ]; then
  tm capture-pane -t bench -p | grep -q "0 OF 5 FOUND   TIME 00:[0-9][0-9]" ||
    { echo "idle_cpu: the game is not on the screen" >&2; exit 1; }
fi

awk -v t="$((t1 - t0))" -v hz="$hz" -v s="$start" -v e="$end" -v cmd="$*" -v w="$((w1 - w0))" \
  -v what="$([ "$play" = 1 ] && echo "playing" || echo "waiting")" 'BEGIN {
  wall = e - s; cpu = t / hz; pct = 100 * cpu / wall
  printf "idle_cpu: %s: %.4f s CPU in %.2f s %s = %.3f%% of a core (target < 1%%), %d wake-ups (%.1f a second): %s\n",
    cmd, cpu, wall, what, pct, w, w / wall, (pct < 1 ? "ok" : "OVER")
  exit (pct < 1 ? 0 : 1)
}'
