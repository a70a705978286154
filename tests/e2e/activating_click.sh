#!/bin/sh
# The click that brings the window to the front, in a real X window (windowed 1280 x 720), read
# off the screen. With another program's window focused, one quick click (press and release at
# once) on a main-menu button activates the game and is that button's click as well: Start,
# with the pointer resting on it since before the game lost the focus, enters the browser; Help,
# with the pointer moved onto it while the game was in the background, opens the help screen.
#   activating_click.sh DIST_DIR PROBE_PROGRAM
# Needs the complete program folder, Xvfb, openbox, xdotool, xwininfo, xprop, xwd and xmessage.
# Exits 77 (skipped) only when Xvfb is missing.
set -u
DIST=$1
PROBE=$2
E2E_TOOLS="xwd xmessage"
. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/menu_pointer.sh"

W=1280
H=720
PANEL_BLUE="23 120 181"  # the browser's ground
use_layout $W $H
"$PROBE" layout $W $H >"$WORK/layout" || fail "no layout for $W x $H"
# Between the browser's first two thumbnails, where only its ground shows.
set -- $(awk '$1 == "thumb" && $2 == 0 {r = $5; t = $4; b = $6} $1 == "thumb" && $2 == 1 {l = $3}
  END {print int((r + l) / 2), int((t + b) / 2)}' "$WORK/layout")
GAP_X=$1; GAP_Y=$2
browser_ground() { "$PROBE" pixels "$WORK/shot.xwd" $((OX + GAP_X)) $((OY + GAP_Y)); }

start_game 1 1 keep || finish
xdotool windowactivate --sync "$WID" 2>/dev/null
set -- $(geometry)
OX=$1; OY=$2; MODE=1
wait_menu
xmessage -geometry 200x100+10+10 "another program" &
OTHER_PID=$!
OTHER=$(timeout 10 xdotool search --sync --onlyvisible --name '^xmessage$' | head -n 1)
[ -n "$OTHER" ] || { fail "no window of the other program"; finish; }

# away WHAT: the other program takes the focus; the game stands still behind it.
away() {
  xdotool windowactivate --sync "$OTHER"
  sleep 0.5
  check "$1: the other program has the focus" "$(xdotool getactivewindow)" "$OTHER"
}
quick_click() { xdotool click 1; }

echo "== the pointer rests on Start, then another program takes the focus"
point_at $(centre menu 1)
expect_row "Start hovered" menu "cyan navy navy navy navy"
away Start
quick_click
for i in $(seq 25); do shot; [ "$(browser_ground)" = "$PANEL_BLUE" ] && break; sleep 0.2; done
check "the game has the focus" "$(xdotool getactivewindow)" "$WID"
check "the click on Start enters the browser" "$(browser_ground)" "$PANEL_BLUE"
# Still on the menu, the Escape below would end the program.
[ $FAILURES -eq 0 ] || finish

echo "== the pointer comes onto Help while another program has the focus"
xdotool key --delay 100 Escape
point_at 5 5
expect_row "back on the menu, nothing hovered" menu "navy navy navy navy navy"
away Help
point_at $(centre menu 3)
sleep 0.5
quick_click
expect_row "the click on Help opens the help screen" help "$(expected_row help)"
check "menu button 1 covered by the help panel" "$(colour menu 1)" other
check "the game has the focus" "$(xdotool getactivewindow)" "$WID"

xdotool key --delay 100 Escape
sleep 0.5
xdotool key --delay 100 Escape
wait_exit 10
check "Escape ends the program with code" "$EXIT_CODE" 0
check "no message box" "$(cat "$GAME_DIR/boxes.txt" 2>/dev/null)" ""
[ "$EXIT_CODE" = running ] && { kill "$GAME_PID"; wait_exit 10; }
finish
