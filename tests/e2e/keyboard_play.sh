#!/bin/sh
# The keyboard in a real X window, borderless on a 1600 x 900 screen (where the browser's arrows
# overlap the last row of pictures), read off the screen and the files the game writes:
# the browser's highlight keeps to its rows and columns (Down from home to the first picture,
# Right from the previous-set arrow to the next-set arrow); on the settings screen Left steps the
# language back one; Enter ends the preview after the build-in, keypad Enter and Space the
# preview shown by H, and Enter the completed picture; the controls panel reads otherwise when
# the preview was called by a key than by the mouse, and as before once the mouse moves.
#   keyboard_play.sh DIST_DIR PROBE_PROGRAM
# Needs the complete program folder, Xvfb, openbox, xdotool, xwininfo, xprop, xwd and od.
# Exits 77 (skipped) only when Xvfb is missing.
set -u
DIST=$1
PROBE=$2
E2E_TOOLS="xwd od"
SCREEN_W=1600
SCREEN_H=900
. "$(dirname "$0")/x_session.sh"

W=$SCREEN_W
H=$SCREEN_H
SAVE=1-Nature.save
NAVY="20 43 105"
CYAN="0 153 204"
PANEL_BLUE="23 120 181"
ORANGE="246 130 52"  # the keys' highlight in the browser

"$PROBE" layout $W $H >"$WORK/layout" || { fail "no layout for $W x $H"; finish; }
"$PROBE" buttons "$DIST" $W $H >"$WORK/buttons" || { fail "no button places"; finish; }
set -- $(awk '$1 == "board" {print $2, $3, $4}' "$WORK/layout")
TILE=$1; BOARD_LEFT=$2; BOARD_TOP=$3

# --- places: the screen covers the X screen, so client and screen points are the same --------
place() {  # place KIND N: sets L T R B (thumb, icon: the layout; menu, start: the buttons)
  set -- $(awk -v k="$1" -v n="$2" '$1 == k && $2 == n {print $3, $4, $5, $6}' \
    "$WORK/layout" "$WORK/buttons")
  L=$1; T=$2; R=$3; B=$4
}
centre() { place "$1" "$2"; echo $(((L + R) / 2)) $(((T + B) / 2)); }
cell_centre() { echo $((BOARD_LEFT + $1 / 9 * TILE + TILE / 2)) $((BOARD_TOP + $1 % 9 * TILE + TILE / 2)); }
LAST_CELL=$(cell_centre 143)  # outside the preview and the controls panel

# --- the screen ------------------------------------------------------------------------------
px() { s=$1; shift; "$PROBE" pixels "$WORK/$s.xwd" "$@" | tr '\n' ' ' | sed 's/ *$//'; }
is_colour() { near "$(px now $1)" "$2" "${3:-2}"; }  # is_colour "X Y" "R G B" [TOLERANCE]
not_colour() { ! near "$(px now $1)" "$2" 0; }
pill_point() { place "$1" "$2"; echo $((L + (R - L) * 30 / 520)) $(((T + B) / 2)); }
shows() { is_colour "$(pill_point "$1" "$2")" "$NAVY" 6 || is_colour "$(pill_point "$1" "$2")" "$CYAN" 6; }
menu_up() { shows menu 1 && shows menu 5; }
# The keys' frame lies inside a slot's edges: a point on its left edge, halfway down.
framed() { place "$1" "$2"; is_colour "$((L + 1)) $(((T + B) / 2))" "$ORANGE" 40; }
# highlight_is DESCRIPTION KIND N: the frame shows on that slot and on none of the others named.
highlight_is() {
  hl_desc=$1; hl_slot="$2 $3"
  wait_for "$hl_desc" 3 framed $hl_slot || return
  for other in "icon 16" "thumb 0" "thumb 4" "thumb 12" "thumb 13" "thumb 14" "icon 17" \
    "icon 18"; do
    [ "$other" = "$hl_slot" ] && continue
    framed $other && fail "$hl_desc: $other is framed too"
  done
  echo "ok: $hl_desc"
}
differs_from() { ! cmp -s "$WORK/now.xwd" "$WORK/$1.xwd"; }
same_as() { cmp -s "$WORK/now.xwd" "$WORK/$1.xwd"; }

# --- input -----------------------------------------------------------------------------------
press() {  # press X Y: the pointer rests there for a few frames, then a left click
  xdotool windowactivate --sync "$WID" 2>/dev/null
  xdotool mousemove "$1" "$2"
  sleep 0.25
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
}
key() { xdotool windowactivate --sync "$WID" 2>/dev/null; xdotool key --delay 100 "$@"; }

launch() {  # a borderless run of the game in GAME_DIR, up to its main menu
  start_game 2 1 keep || finish
  xdotool windowactivate --sync "$WID" 2>/dev/null
  check "client area" "$(geometry)" "0 0 $W $H"
  xdotool mousemove 5 5
  wait_for "the main menu came up" 20 menu_up || finish
}
quit_from_menu() {
  key Escape
  wait_exit 10
  check "Escape on the main menu ends the program with code" "$EXIT_CODE" 0
  [ "$EXIT_CODE" = running ] && { kill "$GAME_PID"; wait_exit 10; finish; }
}

echo "== the browser's highlight by the arrows"
launch
place thumb 0; GAP_X=$((R + 10)); GAP_Y=$(((T + B) / 2))  # between pictures 0 and 1
key Down Return
wait_for "Down and Enter on the main menu opened the browser" 5 \
  is_colour "$GAP_X $GAP_Y" "$PANEL_BLUE" || finish
for slot in "icon 16" "thumb 0" "thumb 4" "thumb 12" "thumb 13" "thumb 14" "icon 17" "icon 18"; do
  framed $slot && fail "$slot looks framed before any arrow"
done
key Down  # the first arrow highlights the first picture
highlight_is "the first arrow highlights picture 0" thumb 0
key Up
wait_for "Up from picture 0 highlights the home icon" 3 framed icon 16
key Down
highlight_is "Down from the home icon highlights picture 0, not one in the row below" thumb 0
key Down Down Down
highlight_is "three more Downs highlight the last row's first picture" thumb 12
key Down
highlight_is "Down from picture 12 highlights the previous-set arrow" icon 17
key Right
highlight_is "Right from the previous-set arrow highlights the next-set arrow" icon 18
key Up
highlight_is "Up from the next-set arrow highlights the picture above it" thumb 14
key Escape
wait_for "Escape led to the main menu" 5 menu_up || finish

echo "== the settings' language one step back"
key Down Down Return  # Settings
place settings 6
wait_for "Enter on Settings opened the settings screen" 5 shows settings 6 || finish
key Down Left  # the language row, one back: Deutsch comes before English in the list
key Down Down Down Down Return  # OK (the window-size row is hidden when borderless)
wait_for "OK led to the main menu" 5 menu_up || finish
quit_from_menu
check "the language saved is the one before English" \
  "$(grep -c '^Language *= *de_DE' "$GAME_DIR/Pictaro.prefs")" 1

echo "== Enter, keypad Enter and Space where the screen waits"
# Picture 0 saved one swap from solved: cells 0 and 1 exchanged. The next start of the game
# writes its settings file afresh, in English.
{
  printf '\001\000\001\000'
  i=2
  while [ $i -lt 144 ]; do printf "\\$(printf %o $i)"; i=$((i + 1)); done
  head -c $((146 * 15)) /dev/zero
} >"$GAME_DIR/$SAVE"
launch
press $(centre menu 1)
wait_for "Play opened the browser" 5 is_colour "$GAP_X $GAP_Y" "$PANEL_BLUE" || finish
press $(centre thumb 0)
wait_for "the thumbnail opened the start dialog" 5 shows start 3 || finish
# The last cell lies on the browser's bare blue, dimmed under the dialog as the build-in's
# ground is: it changes when the build-in reveals it.
UNREVEALED=$(px now $LAST_CELL)
press $(centre start 1)
wait_for "the build-in revealed the last cell" 10 not_colour "$LAST_CELL" "$UNREVEALED" || finish
SHOWN=$(px now $LAST_CELL)
sleep 0.3
key Return
wait_for "Enter ended the preview after the build-in" 5 not_colour "$LAST_CELL" "$SHOWN" || finish
BOARD=$(px now $LAST_CELL)
# The preview by the mouse's middle button, then by H: the panel reads otherwise.
xdotool mousemove $(cell_centre 100)
sleep 0.25
xdotool click 2
wait_for "a middle click showed the preview" 5 not_colour "$LAST_CELL" "$BOARD" || finish
sleep 0.3
shot by-mouse
key KP_Enter
wait_for "keypad Enter ended the preview" 5 is_colour "$LAST_CELL" "$BOARD" 0 || finish
key h
wait_for "H showed the preview" 5 not_colour "$LAST_CELL" "$BOARD" || finish
wait_for "the controls panel reads otherwise after a key" 3 differs_from by-mouse
xdotool mousemove_relative 5 5
wait_for "and as it did for the mouse once the mouse moves" 3 same_as by-mouse
key space
wait_for "Space ended the preview" 5 is_colour "$LAST_CELL" "$BOARD" 0 || finish
# The last swap by the mouse, then Enter on the completed picture, which shows no grid lines.
set -- $(cell_centre 143)
EDGE="$(($1 - TILE / 2)) $2 $(($1 - TILE / 2 + 1)) $2 $(($1 + TILE / 2 - 1)) $2"
WITH_GRID=$(px now $EDGE)
grid_gone() { [ "$(px now $EDGE)" != "$WITH_GRID" ]; }
press $(cell_centre 0)
sleep 0.3
press $(cell_centre 1)
wait_for "the last swap completed the picture" 5 grid_gone || finish
sleep 0.5
key Return
wait_for "Enter on the completed picture led to the main menu" 5 menu_up || finish
quit_from_menu
check "picture 0 solved" "$(od -An -tu1 -j 1 -N 1 "$GAME_DIR/$SAVE" | tr -d ' \n')" 1
finish
