#!/bin/sh
# The main menu in a real X window, in each display mode, read off the screen: the hover
# highlight of every button (none on a border line), Help, Credits and the quit dialog opened by
# a click and left by their Back and No buttons, and the program ended by Escape on the menu
# (windowed) and by Yes in the quit dialog (borderless, fullscreen) with its settings written.
# In fullscreen the game's own pointer is moved by relative motion.
#   main_menu.sh DIST_DIR PROBE_PROGRAM
# Needs the complete program folder, Xvfb, openbox, xdotool, xwininfo, xprop and xwd.
# Exits 77 (skipped) only when Xvfb is missing.
set -u
DIST=$1
PROBE=$2
E2E_TOOLS=xwd
. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/menu_pointer.sh"

# hover_each TABLE: every button highlighted while the pointer rests on it, and no other.
hover_each() {
  for n in $(buttons_of "$1"); do
    point_at $(centre "$1" "$n")
    expect_row "$1: button $n hovered" "$1" "$(expected_row "$1")"
  done
}
# visit TABLE_BUTTON SCREEN: the menu button opens the screen, whose buttons highlight under the
# pointer; its last button (Back, No) leads back to the menu.
visit() {
  point_at $(centre menu "$1")
  click
  expect_row "menu button $1 opens $2" "$2" "$(expected_row "$2")"
  check "menu button 1 covered on $2" "$(colour menu 1)" other
  hover_each "$2"
  back=$(buttons_of "$2" | tail -n 1)
  point_at $(centre "$2" "$back")
  click
  expect_row "$2: button $back back to the menu" menu "$(expected_row menu)"
}

# menu_test MODE RESOLUTION WIDTH HEIGHT HOW_IT_ENDS
menu_test() {
  MODE=$1; WIDTH=$3; HEIGHT=$4; ENDING=$5
  use_layout $WIDTH $HEIGHT
  start_game $MODE "$2" keep || return
  xdotool windowactivate --sync "$WID" 2>/dev/null
  set -- $(geometry)
  OX=$1; OY=$2
  check "client size" "$3 x $4" "$WIDTH x $HEIGHT"
  PX=$((WIDTH / 2)); PY=$((HEIGHT / 2))  # the fullscreen pointer starts at the centre
  # The splash slides away over the menu; its last buttons show once it is up.
  wait_menu
  point_at 5 5
  expect_row "menu up, nothing hovered" menu "navy navy navy navy navy"
  hover_each menu
  button menu 2
  point_at $(( (L + R) / 2 )) "$T"
  expect_row "pointer on the top border line of button 2" menu "navy navy navy navy navy"
  point_at $(( (L + R) / 2 )) $((T + 1))
  expect_row "pointer one line inside button 2" menu "navy cyan navy navy navy"
  visit 3 help
  visit 4 credits
  visit 5 quit
  if [ "$ENDING" = escape ]; then
    xdotool windowactivate --sync "$WID" 2>/dev/null
    xdotool key --delay 100 Escape
  else
    point_at $(centre menu 5)
    click
    expect_row "the quit dialog again" quit "$(expected_row quit)"
    point_at $(centre quit 1)
    expect_row "quit: Yes hovered" quit "cyan navy"
    click
  fi
  wait_exit 10
  check "$ENDING ends the program with code" "$EXIT_CODE" 0
  check "settings written at exit" "$(grep -c "GameScreen = $MODE" "$GAME_DIR/Pictaro.prefs")" 1
  check "no message box" "$(cat "$GAME_DIR/boxes.txt" 2>/dev/null)" ""
  [ "$EXIT_CODE" = running ] && { kill "$GAME_PID"; wait_exit 10; }
}

echo "== windowed, 1280 x 720"
menu_test 1 1 1280 720 escape
echo "== borderless"
menu_test 2 1 $SCREEN_W $SCREEN_H yes
echo "== fullscreen"
menu_test 0 1 $SCREEN_W $SCREEN_H yes
finish
