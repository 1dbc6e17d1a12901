#!/usr/bin/env bash
# End-to-end checks of the real game binary on a virtual X display, driven
# with xdotool and checked with screenshots at known pixels and regions.
#   e2e.sh CASE GAME_DIR CLOSE_TOOL   (runs itself again under xvfb-run)
set -euo pipefail
case_name=$1 game_dir=$2 close_tool=$3
title="Velmora [ Remake ] v0.5 Linux 32"

if [ -z "${VELMORA_E2E_INNER:-}" ]; then
  export VELMORA_E2E_INNER=1
  screen=1024x768x24
  # A monitor the 1024 x 768 frame fills at a fractional scale (800 / 768).
  [ "$case_name" = full_screen_scaled ] && screen=1280x800x24
  exec xvfb-run -a -s "-screen 0 $screen" bash "$0" "$@"
fi

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$game_dir"/. "$work/game/" 2>/dev/null || { mkdir -p "$work/game"; cp -r "$game_dir"/. "$work/game/"; }
printf '1\n1\n1\n1\n' > "$work/game/data/progress.px"
shot="$work/shot.png"

fail() {
  echo "FAIL ($case_name): $*" >&2
  [ -f "$shot" ] && cp "$shot" "${TMPDIR:-/tmp}/velmora-e2e-$case_name.png" &&
    echo "last screenshot: ${TMPDIR:-/tmp}/velmora-e2e-$case_name.png" >&2
  exit 1
}

# Extra NAME=value arguments go into the game's environment.
start_game() {
  # No accessibility bus on the test display: looking for one can stall the
  # toolkit's start for seconds.
  (cd "$work/game" && exec env NO_AT_BRIDGE=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" "$@" \
    ./velmora 2>"$work/stderr") &
  pid=$!
}

source "$(dirname "$0")/x11_windows.sh"

# True once no visible window of the game has the name (within two seconds).
window_gone() {
  for _ in $(seq 1 20); do
    visible_window "$1" >/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# Waits up to TENTHS tenths of a second (default 100) for the game to end
# with the STATUS (default 0); WHAT names the occasion in the failure messages.
wait_exit() {
  local status=0 expected=${1:-0} tenths=${2:-100} what=${3:-}
  for _ in $(seq 1 "$tenths"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the game did not end within $tenths tenths of a second${what:+ ($what)}"
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq "$expected" ] || fail "exit status $status, not $expected${what:+ ($what)}"
}

# The game's stderr holds exactly one line saying the screen could not be
# opened, with a reason after it.
screen_failure_reported() {
  local lines
  lines=$(grep -c "The screen could not be opened: ." "$work/stderr" || true)
  [ "$lines" -eq 1 ] || { cat "$work/stderr" >&2; fail "$lines lines about the screen on stderr"; }
}

# With a video driver that cannot open, the launcher still comes up at the
# desktop's centre (its size from the toolkit), and the start button named
# gives an "Error" box, then status 1 within a second of its OK.
start_without_video() {
  start_game SDL_VIDEODRIVER=nosuchdriver
  id=$(wait_window Setup)
  eval "$(xdotool getwindowgeometry --shell "$id")"
  [ "$X" -eq 262 ] && [ "$Y" -eq 334 ] || fail "launcher at $X,$Y, not at the centre 262,334"
  sleep 0.3
  click_gadget "$id" "$1"
  bid=$(wait_window Error)
  screen_failure_reported
  window_gone "$title" || fail "a game window opened"
  sleep 0.3
  press Return "$bid"
  wait_exit 1 10
}

screenshot() { import -window root "$shot"; }
# Mean brightness 0..1 and standard deviation of a region W H X Y.
region_mean() { convert "$shot" -crop "$1x$2+$3+$4" +repage -colorspace gray -format '%[fx:mean]' info:; }
region_spread() { convert "$shot" -crop "$1x$2+$3+$4" +repage -colorspace gray -format '%[fx:standard_deviation]' info:; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

press() {
  local key=$1 id=$2
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool keydown "$key"; sleep 0.15; xdotool keyup "$key"; sleep 0.25
}

click_in() {
  local id=$1 x=$2 y=$3
  xdotool mousemove --window "$id" "$x" "$y" click 1
}

# The launcher's gadgets, by their centres inside the window.
click_gadget() {
  local id=$1
  case $2 in
    full) click_in "$id" 60 10 ;;
    window) click_in "$id" 60 35 ;;
    clear) click_in "$id" 60 85 ;;
  esac
}

audio_not_silent() {
  [ -s "$work/audio.raw" ] || return 1
  # Any byte other than zero in the rendered output.
  od -An -v -tu1 "$work/audio.raw" | awk '{ for (i = 1; i <= NF; i++) if ($i != 0) found = 1 } END { exit !found }'
}

play_to_exit() {
  local id=$1 yoff=$2
  sleep 1.5
  screenshot
  above "$(region_spread 700 500 310 $((yoff + 50)))" 0.02 || fail "no title image in the menu"
  audio_not_silent || fail "the menu tune is silent"
  press Return "$id"
  sleep 1
  screenshot
  # Set A level 1: the top-left cell is steel wall, not black.
  above "$(region_mean 25 25 0 "$yoff")" 0.05 || fail "no cave drawn"
  press Escape "$id"
  sleep 0.5
  screenshot
  # The pause menu: three lines at the top-left on black, no cave.
  above 0.002 "$(region_mean 1024 400 0 $((yoff + 150)))" || fail "the pause menu does not hide the cave"
  above "$(region_spread 300 110 0 "$yoff")" 0.02 || fail "no pause menu lines"
  press Down "$id"
  press Return "$id"
  sleep 0.8
  screenshot
  above "$(region_spread 700 500 310 $((yoff + 50)))" 0.02 || fail "GO TO MENU did not show the menu"
  for _ in 1 2 3 4; do press Down "$id"; done
  press Return "$id"
  wait_exit
}


# Set A level 1 replaced by an empty cave: the player at 2,2, the exit
# opening at once beside him (no diamonds needed), TIME units on the clock.
write_open_exit_level() {
  local time=$1 folder="$work/game/data/a/lvl/1"
  awk 'BEGIN { for (x = 1; x <= 40; x++) for (y = 1; y <= 22; y++) print (x == 2 && y == 2) ? 6 : 0 }' \
    > "$folder/map.px"
  printf '%s\n' 2 2 3 2 "$time" 0 5 0 0 0 0 0 > "$folder/map0.px"
}

# Sends the signal and expects the game gone within half a second, with
# status 0 and the progress file as it was written at the start.
signal_ends_game() {
  local sig=$1 what=$2
  kill -s "$sig" "$pid"
  wait_exit 0 5 "SIG$sig, $what"
  [ "$(cat "$work/game/data/progress.px")" = "$(printf '1\n1\n1\n1')" ] ||
    fail "the progress file changed ($what)"
}

# Starts the game (ENV assignments passed on), presses the launcher's start
# button BUTTON (full or window) and waits for the game window: sets id (the
# launcher) and gid (the game window).
start_from_setup() {
  local button=$1
  shift
  start_game "$@"
  id=$(wait_window Setup)
  sleep 0.3
  click_gadget "$id" "$button"
  gid=$(wait_window "$title")
}

# Starts the game and brings it to a state: launcher, menu_window,
# menu_full, play, pause, go_to_menu_wait, finished or message_box.
reach_state() {
  local gid
  start_game
  id=$(wait_window Setup)
  sleep 0.3
  case $1 in
    launcher) return ;;
    menu_full | pause) click_gadget "$id" full ;;
    message_box) rm -f "$work/game/data/a/lvl/1/map.px"; click_gadget "$id" window ;;
    *) click_gadget "$id" window ;;
  esac
  gid=$(wait_window "$title")
  sleep 1
  case $1 in
    menu_window | menu_full) ;;
    play) press Return "$gid" ;;
    pause) press Return "$gid"; press Escape "$gid" ;;
    go_to_menu_wait)
      press Return "$gid"; press Escape "$gid"; press Down "$gid"
      xdotool keydown Return; sleep 0.3 ;;
    finished)
      write_open_exit_level 100
      press Return "$gid"
      xdotool keydown Right; sleep 0.6; xdotool keyup Right; sleep 0.3
      screenshot
      # The finished screen is black where the cave was.
      above 0.005 "$(region_mean 300 300 100 200)" || fail "no level-finished screen" ;;
    message_box) press Return "$gid"; wait_window Error >/dev/null; sleep 0.3 ;;
  esac
}

case $case_name in
  launcher_close)
    start_game
    id=$(wait_window Setup)
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" -eq 505 ] && [ "$HEIGHT" -eq 105 ] || fail "launcher is ${WIDTH}x$HEIGHT"
    sleep 0.5
    screenshot
    # The six gadgets: each region holds something drawn, not a flat fill.
    for g in "110 16 5 2" "110 16 5 27" "110 16 5 52" "110 16 5 77" "360 16 130 2" "360 70 130 22"; do
      set -- $g
      above "$(region_spread "$1" "$2" $((X + $3)) $((Y + $4)))" 0.02 || fail "gadget at $3,$4 is empty"
    done
    "$close_tool" "$id"
    wait_exit
    ! audio_not_silent || fail "sound played before a screen was opened"
    ;;
  window_mode)
    start_from_setup window
    eval "$(xdotool getwindowgeometry --shell "$gid")"
    [ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 600 ] || fail "game window is ${WIDTH}x$HEIGHT"
    window_gone Setup || fail "the launcher is still shown"
    play_to_exit "$gid" 0
    ;;
  full_screen)
    start_from_setup full
    sleep 1.5
    screenshot
    above 0.001 "$(region_mean 1024 84 0 0)" || fail "the 84 lines above the play area are not black"
    window_gone Setup || fail "the launcher is still shown behind the full screen"
    play_to_exit "$gid" 84
    ;;
  no_progress)
    rm -f "$work/game/data/progress.px"
    start_game
    id=$(wait_window Setup)
    sleep 0.3
    click_gadget "$id" window
    bid=$(wait_window Error)
    window_gone "$title" || fail "a game window opened"
    sleep 0.3
    press Return "$bid"
    wait_exit
    ;;
  missing_level)
    rm -f "$work/game/data/a/lvl/1/map.px"
    start_from_setup window
    sleep 1
    press Return "$gid"
    bid=$(wait_window Error)
    sleep 0.3
    press Return "$bid"
    wait_exit
    ;;
  signals)
    # Each state with one of the three signals, in turn.
    sigs=(TERM INT HUP)
    i=0
    for state in launcher menu_window menu_full play pause go_to_menu_wait finished message_box; do
      cp "$game_dir/data/a/lvl/1/map.px" "$game_dir/data/a/lvl/1/map0.px" "$work/game/data/a/lvl/1/"
      reach_state "$state"
      signal_ends_game "${sigs[$((i % 3))]}" "$state"
      # Only the "GO TO MENU" wait ends with a key still down; let it go
      # before the next launcher can take it.
      if [ "$state" = go_to_menu_wait ]; then
        xdotool keyup Return 2>/dev/null || true
        sleep 0.3
      fi
      i=$((i + 1))
    done
    ;;
  clear_progress)
    printf '5\n3\n2\n7\n' > "$work/game/data/progress.px"
    start_game
    id=$(wait_window Setup)
    sleep 0.3
    click_gadget "$id" clear
    bid=$(wait_window Good)
    [ "$(cat "$work/game/data/progress.px")" = "$(printf '1\n1\n1\n1')" ] || fail "progress not cleared"
    sleep 0.3
    press Return "$bid"
    window_gone Good || fail "the box stayed"
    "$close_tool" "$id"
    wait_exit
    ;;
  troll_face)
    # The player dies as the one time unit runs out; the troll face shows
    # over the empty cave only when the box was ticked.
    write_open_exit_level 1
    for ticked in no yes; do
      start_game
      id=$(wait_window Setup)
      sleep 0.3
      [ "$ticked" = yes ] && click_in "$id" 60 60
      sleep 0.2
      click_gadget "$id" window
      gid=$(wait_window "$title")
      sleep 1
      press Return "$gid"
      sleep 2
      screenshot
      mean=$(region_mean 80 80 480 160)
      if [ "$ticked" = yes ]; then
        above "$mean" "$(awk -v m="$cave_mean" 'BEGIN { print m + 0.05 }')" ||
          fail "no troll face with the box ticked ($mean against $cave_mean)"
      else
        cave_mean=$mean
      fi
      signal_ends_game TERM "troll face $ticked"
    done
    ;;
  no_display)
    # SDL would fall back on drawing into memory where no one sees it.
    unset DISPLAY WAYLAND_DISPLAY
    start_game
    wait_exit 1 10
    screen_failure_reported
    ;;
  no_video_full)
    start_without_video full
    ;;
  no_video_window)
    start_without_video window
    ;;
  frame_rate)
    start_from_setup window VELMORA_FRAME_STATS="$work/frames"
    sleep 4
    for _ in 1 2 3 4; do press Down "$gid"; done
    press Return "$gid"
    wait_exit
    read -r frames us < "$work/frames"
    fps=$(awk -v f="$frames" -v us="$us" 'BEGIN { printf "%.2f", f * 1e6 / us }')
    echo "$frames frames in $us us: $fps fps"
    above "$us" 3000000 || fail "only $us us of menu"
    above "$fps" 49 && above 51 "$fps" || fail "$fps frames per second"
    ;;
  full_screen_scaled)
    start_from_setup full
    sleep 1.5
    press Return "$gid"
    sleep 1
    screenshot
    # The frame fills the height: 1024 x 768 scaled by 800 / 768 is 1066 wide,
    # 107 from the left. The cave's 40 x 22 cells, logical (0, 84)-(1000, 634),
    # lie at (107, 88)-(1148, 660); two pixels in from each edge. Every row
    # and column of it crosses the steel border, so one wholly of the clear
    # colour is a seam between tiles.
    for axis in "1x568!" "1035x1!"; do
      darkest=$(convert "$shot" -crop 1035x568+110+90 +repage -colorspace gray -scale "$axis" \
        -format '%[fx:minima.intensity]' info:)
      above "$darkest" 0 || fail "a line of the clear colour crosses the cave ($axis)"
    done
    ;;
  *) fail "unknown case" ;;
esac
echo "ok ($case_name)"
