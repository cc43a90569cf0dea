#!/usr/bin/env bash
# How much CPU a program uses while it waits for input: starts it in tmux
# (80 x 25), lets it settle, then reads its user + system time from
# /proc/PID/stat over a few seconds.  The target is under 1% of a core.
#
# Usage: bench/idle_cpu.sh [-s SECONDS] [-k KEYS]... [COMMAND [ARG...]]
#   -s SECONDS  how long to measure (default 5)
#   -k KEYS     tmux key names to send before measuring (may repeat), to
#               walk the program to the wait to measure
#   COMMAND     default: build/bin/startnote
# Example: bench/idle_cpu.sh -k Enter build/bin/gridgen
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=5
keys=()
while getopts "s:k:" opt; do
  case $opt in
  s) seconds=$OPTARG ;;
  k) keys+=("$OPTARG") ;;
  *) sed -n '2,12p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ "$#" -gt 0 ] || set -- build/bin/startnote
command -v tmux >/dev/null || { echo "idle_cpu: tmux is not installed" >&2; exit 2; }

sock="idle-cpu-$$"
tm() { tmux -L "$sock" -f /dev/null "$@"; }
trap 'tm kill-server >/dev/null 2>&1 || true' EXIT

# exec: the pane's process is the program itself.
cmd="exec"
for a in "$@"; do cmd+=" $(printf '%q' "$a")"; done
tm new-session -d -s bench -x 80 -y 25 -e LANG="${LANG:-C.UTF-8}" "$cmd"
pid=$(tm display-message -p -t bench '#{pane_pid}')
sleep 1
for k in "${keys[@]}"; do
  tm send-keys -t bench "$k"
  sleep 0.5
done
[ -r "/proc/$pid/stat" ] || { echo "idle_cpu: '$*' is not running" >&2; exit 1; }

# utime + stime in clock ticks (fields 14 and 15, after the command name).
ticks() { sed 's/.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
start=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks)
end=$(date +%s.%N)
[ -r "/proc/$pid/stat" ] || { echo "idle_cpu: '$*' ended while measured" >&2; exit 1; }

awk -v t="$((t1 - t0))" -v hz="$hz" -v s="$start" -v e="$end" -v cmd="$*" 'BEGIN {
  wall = e - s; cpu = t / hz; pct = 100 * cpu / wall
  printf "idle_cpu: %s: %.3f s CPU in %.2f s waiting = %.2f%% of a core (target < 1%%): %s\n",
    cmd, cpu, wall, pct, (pct < 1 ? "ok" : "OVER")
  exit (pct < 1 ? 0 : 1)
}'
