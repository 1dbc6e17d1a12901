# Finding the game's windows on the test display; sourced by the scripts
# that drive the real binary. They expect $pid (the game's process) and a
# fail function.

# The visible window of the game's process with exactly this name, if any.
# (Searching by pid alone and comparing names is what works for SDL windows.)
visible_window() {
  local w
  for w in $(xdotool search --pid "$pid" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] || continue
    xwininfo -id "$w" 2>/dev/null | grep -q "IsViewable" && { echo "$w"; return 0; }
  done
  return 1
}

# Waits up to ten seconds for the window and prints its id.
wait_window() {
  local id
  for _ in $(seq 1 100); do
    id=$(visible_window "$1") && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for \"$1\""
    sleep 0.1
  done
  local names="" w
  for w in $(xdotool search --pid "$pid" 2>/dev/null); do names+=" \"$(xdotool getwindowname "$w" 2>/dev/null)\""; done
  fail "no window \"$1\" (the game's windows:${names:- none})"
}
