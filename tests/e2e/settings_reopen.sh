#!/bin/sh
# The settings screen in a real X window, driven by the pointer alone, through every change of
# display mode and window size it can apply, each with OK: fullscreen -> borderless -> windowed
# -> fullscreen -> windowed -> another window size -> borderless -> fullscreen. After each reopen
# the new window's real size is read from the X server, and the menu must answer the pointer as
# after a fresh start in that mode: Settings highlighted under it and opened by a click (in
# fullscreen the game's own pointer, moved by relative motion). At the end the quit dialog's Yes
# ends the program and the settings file holds the last choice. The pointer over the window is
# read from the X server each time: the cursor file's in the windowed modes, hidden in fullscreen.
#   settings_reopen.sh DIST_DIR PROBE_PROGRAM X_POINTER_PROGRAM
# Needs the complete program folder, Xvfb, openbox, xdotool, xwininfo, xprop, xwd and od.
# Exits 77 (skipped) only when Xvfb is missing.
set -u
DIST=$1
PROBE=$2
X_POINTER=$3
E2E_TOOLS="xwd od $X_POINTER"
. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/menu_pointer.sh"

size() { set -- $(geometry); echo "$3 x $4"; }
fullscreen_state() {
  xprop -id "$WID" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN && echo yes || echo no
}
log_count() { grep -c "$1" "$GAME_DIR"/Log*.log; }
# What the cursor file holds in the form X_POINTER prints, "WxH X,Y VISIBLE": the size and
# hotspot of its first entry, a 32-bit image, and its pixels that are not fully transparent.
cursor_file_pointer() {
  set -- "$1" $(od -An -tu1 -j6 -N2 "$1") $(od -An -tu2 -j10 -N4 "$1") $(od -An -tu4 -j18 -N4 "$1")
  [ "$(od -An -tu2 -j$(($6 + 14)) -N2 "$1" | tr -d ' ')" = 32 ] || { echo "not a 32-bit cursor"; return; }
  echo "$2x$3 $4,$5 $(od -An -v -tu1 -w4 -j$(($6 + 40)) -N$(($2 * $3 * 4)) "$1" |
    awk '$4 > 0 {n++} END {print n + 0}')"
}
GAME_POINTER=$(cursor_file_pointer "$DIST/Pictaro.pointer")
# expected_pointer: hidden over the fullscreen window (any image, no pixel shown), the game's own
# elsewhere.
expected_pointer() {
  if [ "$MODE" = 0 ]; then "$X_POINTER" | sed 's/ [0-9]*$/ 0/'; else echo "$GAME_POINTER"; fi
}

# in_mode MODE WIDTH HEIGHT: the screen just opened in that mode; the pointer as a fresh start
# leaves it (the game's own one at the centre in fullscreen).
in_mode() {
  MODE=$1; W=$2; H=$3
  use_layout $W $H
  set -- $(geometry)
  OX=$1; OY=$2
  check "mode $MODE: client size" "$3 x $4" "$W x $H"
  PX=$((W / 2)); PY=$((H / 2))
  [ "$MODE" = 0 ] && check "mode 0: fullscreen state" "$(fullscreen_state)" yes
}
# menu_answers: the menu is up, Settings lights up under the pointer and a click opens the
# settings screen over the menu.
menu_answers() {
  wait_menu
  point_at $(centre menu 2)
  expect_row "mode $MODE: Settings hovered" menu "navy cyan navy navy navy"
  check "mode $MODE: the pointer X shows" "$("$X_POINTER")" "$(expected_pointer)"
  click
  for i in $(seq 25); do shot; [ "$(colour menu 1)" = other ] && break; sleep 0.2; done
  check "mode $MODE: Settings opens the settings screen" "$(colour menu 1)" other
}
# reopen ROWS...: on the settings screen the rows are clicked in turn, then OK; waits for the
# new window.
reopen() {
  for r in "$@"; do press settings "$r"; done
  press settings 6
  new_window
}
# step ROWS -- MODE WIDTH HEIGHT: from the menu through the settings screen to that mode, where
# the menu must answer the pointer again. False (the journey ends) when it does not.
step() {
  rows=
  while [ "$1" != -- ]; do rows="$rows $1"; shift; done
  shift
  echo "== mode $MODE -> mode $1, $2 x $3"
  before=$FAILURES
  reopen $rows || return 1
  in_mode "$@"
  menu_answers
  [ $FAILURES -eq $before ]
}

start_game 0 1 keep || finish
xdotool windowactivate --sync "$WID" 2>/dev/null
in_mode 0 $SCREEN_W $SCREEN_H
menu_answers
# The screen-mode row (4) steps fullscreen -> windowed -> borderless -> fullscreen; the
# window-size row (5) from 1280 x 720 to 1366 x 768.
step 4 4 -- 2 $SCREEN_W $SCREEN_H &&
  step 4 4 -- 1 1280 720 &&
  step 4 4 -- 0 $SCREEN_W $SCREEN_H &&
  step 4 -- 1 1280 720 &&
  step 5 -- 1 1366 768 &&
  step 4 -- 2 $SCREEN_W $SCREEN_H &&
  step 4 -- 0 $SCREEN_W $SCREEN_H
check "fullscreen openings logged" "$(log_count 'Opening screen (Fullscreen):')" 3
check "windowed openings logged" "$(log_count 'Opening screen (Windowed):')" 3
check "borderless openings logged" "$(log_count 'Opening screen (Borderless):')" 2

# Out of the settings screen, then Quit and Yes by the pointer.
press settings 7
point_at $(centre menu 5)
expect_row "Quit hovered" menu "navy navy navy navy cyan"
click
expect_row "the quit dialog" quit "$(expected_row quit)"
point_at $(centre quit 1)
expect_row "quit: Yes hovered" quit "cyan navy"
click
wait_exit 10
check "Yes ends the program with code" "$EXIT_CODE" 0
check "the last mode written at exit" "$(grep -c 'GameScreen = 0' "$GAME_DIR/Pictaro.prefs")" 1
check "the window size written at exit" "$(grep -c 'Resolution = 2' "$GAME_DIR/Pictaro.prefs")" 1
check "no message box" "$(cat "$GAME_DIR/boxes.txt" 2>/dev/null)" ""
[ "$EXIT_CODE" = running ] && { kill "$GAME_PID"; wait_exit 10; }
finish
