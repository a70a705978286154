#!/bin/sh
# The assists' info line in a real X window, windowed 1280 x 720, where the board fills the
# window: in the bottom-left corner, it moves to the bottom-right one while the pointer stands
# in a cell it covers, and comes back when the pointer leaves.
#   info_line.sh DIST_DIR PROBE_PROGRAM
# Needs the complete program folder, Xvfb, openbox, xdotool, xwininfo, xprop and xwd.
# Exits 77 (skipped) only when Xvfb is missing.
set -u
DIST=$1
PROBE=$2
E2E_TOOLS="xwd"
. "$(dirname "$0")/x_session.sh"

W=1280
H=720
NAVY="20 43 105"  # the info line's ground
PANEL_BLUE="23 120 181"

"$PROBE" layout $W $H >"$WORK/layout" || { fail "no layout for $W x $H"; finish; }
"$PROBE" buttons "$DIST" $W $H >"$WORK/buttons" || { fail "no button places"; finish; }
set -- $(awk '$1 == "board" {print $2, $3, $4}' "$WORK/layout")
TILE=$1; BOARD_LEFT=$2; BOARD_TOP=$3
set -- $(awk '$1 == "menu" && $2 == 1 {print $3, $4, $5, $6}' "$WORK/buttons")
START_X=$((($1 + $3) / 2)); START_Y=$((($2 + $4) / 2))
PILL_X=$(($1 + ($3 - $1) * 30 / 520))  # the flat fill of the Start button, left of its caption
set -- $(awk '$1 == "thumb" && $2 == 0 {print $3, $4, $5, $6}' "$WORK/layout")
THUMB_X=$((($1 + $3) / 2)); THUMB_Y=$((($2 + $4) / 2))

px() {  # px SHOT X Y: "R G B" of a client point
  "$PROBE" pixels "$WORK/$1.xwd" $((OX + $2)) $((OY + $3)) | tr '\n' ' ' | sed 's/ *$//'
}
is_colour() { near "$(px now $1 $2)" "$3"; }
not_colour() { ! near "$(px now $1 $2)" "$3"; }
# The line's corner: "left", "right", "none" or "both", read three pixels in from each corner.
corner() {
  l=no; r=no
  near "$(px now 3 $((H - 3)))" "$NAVY" && l=yes
  near "$(px now $((W - 4)) $((H - 3)))" "$NAVY" && r=yes
  case $l$r in yesno) echo left ;; noyes) echo right ;; nono) echo none ;; *) echo both ;; esac
}
at_corner() { [ "$(corner)" = "$1" ]; }
point() {  # point X Y: the pointer moves there
  xdotool mousemove --window "$WID" "$1" "$2"
}
press() {  # press X Y
  point "$1" "$2"
  sleep 0.25
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
}
cell_centre() { echo $((BOARD_LEFT + $1 / 9 * TILE + TILE / 2)) $((BOARD_TOP + $1 % 9 * TILE + TILE / 2)); }

start_game 1 1 keep || finish
xdotool windowactivate --sync "$WID" 2>/dev/null
set -- $(geometry)
OX=$1; OY=$2
check "client size" "$3 x $4" "$W x $H"
check "the board fills the window" "$((BOARD_LEFT + 16 * TILE)) x $((BOARD_TOP + 9 * TILE))" "$W x $H"
point 5 5
wait_for "the main menu came up" 20 is_colour $PILL_X $START_Y "$NAVY" || finish
press $START_X $START_Y
wait_for "Start opened the browser" 5 is_colour 365 100 "$PANEL_BLUE" || finish
wait_for "the browser showed the first thumbnail" 5 not_colour $THUMB_X $THUMB_Y "$PANEL_BLUE" ||
  finish
LAST_CELL=$(cell_centre 143)
shot now
BROWSER=$(px now $LAST_CELL)
press $THUMB_X $THUMB_Y
# The build-in reveals one cell a frame under the dimmed preview; when the last cell shows, the
# preview waits for a click, which uncovers the board.
wait_for "the build-in began" 5 not_colour $LAST_CELL "$BROWSER" || finish
DIMMED=$(px now $LAST_CELL)
wait_for "the build-in revealed the last cell" 10 not_colour $LAST_CELL "$DIMMED" || finish
SHOWN=$(px now $LAST_CELL)
CENTRE=$(cell_centre 76)
press $CENTRE
wait_for "a click ended the preview" 5 not_colour $LAST_CELL "$SHOWN" || finish
xdotool windowactivate --sync "$WID" 2>/dev/null
xdotool key --delay 100 a
wait_for "A showed the info line at the bottom left" 5 at_corner left || finish

# Cell 8 is the bottom-left one, which the line covers the bottom of.
point $(cell_centre 8)
wait_for "the pointer in the bottom-left cell moved the line to the right" 5 at_corner right
point $(cell_centre 17)
wait_for "the pointer in the cell beside it, also covered, kept it at the right" 5 at_corner right
point $(cell_centre 76)
wait_for "the pointer in the middle brought the line back to the left" 5 at_corner left
point $(cell_centre 143)
wait_for "the pointer in the bottom-right cell leaves it at the left" 5 at_corner left

kill "$GAME_PID" 2>/dev/null
wait_exit 10
finish
