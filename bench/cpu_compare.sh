#!/usr/bin/env bash
# CPU time of the real game against a bare SDL2 program that only clears and
# presents a window of the same size at the same pace, each over 10 seconds
# on a virtual X display: the game in its main menu and in play must stay
# within twice the baseline's CPU time, and play within 1.3 times the main
# menu's, measured in the same run.
#   cpu_compare.sh BARE_SDL GAME_DIR   (runs itself again under xvfb-run)
# Exit status 77 (skipped) when xvfb-run or xdotool is missing.
set -euo pipefail
bare=$1 game_dir=$2
seconds=${VELMORA_CPU_SECONDS:-10}
limit=2
play_limit=1.3
title="Velmora [ Remake ] v0.5 Linux 32"

if [ -z "${VELMORA_CPU_INNER:-}" ]; then
  for tool in xvfb-run xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool missing"; exit 77; }
  done
  export VELMORA_CPU_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The same audio for both: a device that takes the mix at its real pace.
export SDL_AUDIODRIVER=dummy
ticks_per_second=$(getconf CLK_TCK)

# utime + stime of the process, all its threads, in clock ticks.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
# CPU seconds the process uses over the next $seconds seconds.
measure() {
  local before after
  before=$(cpu_ticks "$1")
  sleep "$seconds"
  kill -0 "$1" 2>/dev/null || fail "the program ended while measured"
  after=$(cpu_ticks "$1")
  awk -v t=$((after - before)) -v hz="$ticks_per_second" 'BEGIN { printf "%.2f", t / hz }'
}

source "$(dirname "$0")/../tests/e2e/x11_windows.sh"

# The baseline, measured after a second to settle.
"$bare" &
pid=$!
sleep 1
base=$(measure "$pid")
kill "$pid"; wait "$pid" 2>/dev/null || true
pid=

# The game from a copy of its run directory; "Start - Win Scrn" on the launcher.
cp -r "$game_dir"/. "$work/"
(cd "$work" && exec ./velmora) &
pid=$!
launcher=$(wait_window Setup)
eval "$(xdotool getwindowgeometry --shell "$launcher")"
[ "$WIDTH" -eq 505 ] && [ "$HEIGHT" -eq 105 ] || fail "launcher is ${WIDTH}x$HEIGHT"
sleep 0.3
xdotool mousemove --window "$launcher" 60 35 click 1
game=$(wait_window "$title")
sleep 1
menu=$(measure "$pid")

xdotool windowfocus --sync "$game" 2>/dev/null || true
xdotool keydown Return; sleep 0.2; xdotool keyup Return
sleep 1
play=$(measure "$pid")

echo "CPU seconds over ${seconds} s: bare SDL2 $base, game main menu $menu, game play $play"
awk -v b="$base" -v m="$menu" -v p="$play" 'BEGIN {
  if (b > 0) printf "game / baseline: main menu %.2f, play %.2f\n", m / b, p / b
  if (m > 0) printf "play / main menu: %.2f\n", p / m }'
awk -v b="$base" -v m="$menu" -v l="$limit" 'BEGIN { exit !(m <= l * b) }' ||
  fail "the main menu uses more than ${limit} times the baseline's CPU time"
awk -v b="$base" -v p="$play" -v l="$limit" 'BEGIN { exit !(p <= l * b) }' ||
  fail "play uses more than ${limit} times the baseline's CPU time"
awk -v m="$menu" -v p="$play" -v l="$play_limit" 'BEGIN { exit !(p <= l * m) }' ||
  fail "play uses more than ${play_limit} times the main menu's CPU time"
echo "ok"
