#!/bin/sh
# OK on the settings screen pressed by the keys in a real X window, the pointer standing still off
# every button: through each change of display mode both ways (fullscreen -> windowed -> another
# window size -> fullscreen -> borderless -> windowed -> borderless -> fullscreen), each reopen
# must come with no further input, the new window's real size read from the X server, and the
# menu must come up in it. Then a saved picture is continued, two cells are exchanged by the
# mouse and the picture is left: the same window all along, no further opening, and the board
# the player left in the progress file.
#   settings_by_keys.sh DIST_DIR PROBE_PROGRAM
# Needs the complete program folder, Xvfb, openbox, xdotool, xwininfo, xprop, xwd and od.
# Exits 77 (skipped) only when Xvfb is missing.
set -u
DIST=$1
PROBE=$2
E2E_TOOLS="xwd od"
. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/menu_pointer.sh"

SET=1-Nature
# Picture 0 saved one swap from solved (cells 0 and 1 exchanged), in a program folder of its own.
mkdir -p "$WORK/dist"
cp -R "$DIST"/. "$WORK/dist"/
DIST=$WORK/dist
{
  printf '\001\000\001\000'
  i=2
  while [ $i -lt 144 ]; do printf "\\$(printf %o $i)"; i=$((i + 1)); done
  head -c $((146 * 15)) /dev/zero
} >"$DIST/$SET.save"
cp "$DIST/$SET.save" "$WORK/saved"

keys() { xdotool windowactivate --sync "$WID" 2>/dev/null; xdotool key --delay 100 "$@"; }
openings() { grep -c 'Opening screen (' "$GAME_DIR"/Log*.log; }
fullscreen_state() {
  xprop -id "$WID" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN && echo yes || echo no
}
# The pointer off every button, so that the keys' highlight is the only one.
park_pointer() {
  if [ "$MODE" = 0 ]; then xdotool mousemove_relative -- -4000 -4000; PX=0; PY=0
  else xdotool mousemove $((OX + 1)) $((OY + 1)); PX=1; PY=1; fi
}
# in_mode MODE WIDTH HEIGHT: the screen just opened in that mode at that size, its menu up.
in_mode() {
  MODE=$1; W=$2; H=$3
  use_layout $W $H
  set -- $(geometry)
  OX=$1; OY=$2
  check "mode $MODE: client size" "$3 x $4" "$W x $H"
  check "mode $MODE: fullscreen state" "$(fullscreen_state)" "$([ $MODE = 0 ] && echo yes || echo no)"
  PX=$((W / 2)); PY=$((H / 2))
  park_pointer
  wait_menu
  check "mode $MODE: the menu is up" "$(colour menu 5)" navy
}
# by_keys MODE_STEPS SIZE_STEPS -- MODE WIDTH HEIGHT: from the menu to the settings screen, the
# mode row stepped, the window-size row stepped, and OK, all by the keys; then the new window
# must come without another input.
by_keys() {
  echo "== mode $MODE -> mode $4 by the keys, $5 x $6"
  keys Down Down Return
  for i in $(seq 25); do shot; [ "$(colour menu 1)" = other ] && break; sleep 0.2; done
  check "the settings screen opened by the keys" "$(colour menu 1)" other
  keys Down Down Down Down  # the mode row
  for i in $(seq $1); do keys Return; done
  copy=$(( (MODE + $1) % 3 ))
  if [ $2 -gt 0 ]; then keys Down; for i in $(seq $2); do keys Return; done; keys Down
  elif [ $copy = 1 ]; then keys Down Down  # over the window-size row, shown for windowed
  else keys Down; fi
  before=$(openings)
  old=$WID
  keys Return
  WID=
  for i in $(seq 50); do
    WID=$(xdotool search --onlyvisible --name '^Pictaro! 1\.0\.0\.0 - ' 2>/dev/null |
      grep -vx "$old" | head -n 1)
    [ -n "$WID" ] && break
    sleep 0.2
  done
  [ -n "$WID" ] || { fail "OK by the keys opened no new window"; WID=$old; return 1; }
  check "one opening more" "$(openings)" $((before + 1))
  sleep 1  # let the window manager place it
  in_mode $4 $5 $6
}

start_game 0 1 keep || finish
xdotool windowactivate --sync "$WID" 2>/dev/null
in_mode 0 $SCREEN_W $SCREEN_H
by_keys 1 0 -- 1 1280 720 &&
  by_keys 0 1 -- 1 1366 768 &&
  by_keys 2 0 -- 0 $SCREEN_W $SCREEN_H &&
  by_keys 2 0 -- 2 $SCREEN_W $SCREEN_H &&
  by_keys 2 0 -- 1 1366 768 &&
  by_keys 1 0 -- 2 $SCREEN_W $SCREEN_H &&
  by_keys 1 0 -- 0 $SCREEN_W $SCREEN_H

echo "== a picture played in the window the keys opened"
"$PROBE" layout $W $H >"$WORK/layout" || fail "no layout for $W x $H"
set -- $(awk '$1 == "board" {print $2, $3, $4}' "$WORK/layout")
TILE=$1; BOARD_LEFT=$2; BOARD_TOP=$3
cell_centre() { echo $((BOARD_LEFT + $1 / 9 * TILE + TILE / 2)) $((BOARD_TOP + $1 % 9 * TILE + TILE / 2)); }
off_saved() {
  shot
  "$PROBE" board "$GAME_DIR" $W $H $SET.ptro 0 "$WORK/shot.xwd" $OX $OY "$WORK/saved" \
    >"$WORK/cells" || { echo "probe failed"; return; }
  awk '{n += $3} END {print n + 0}' "$WORK/cells"
}
# The saved board on the screen: off by no more than the game's own pointer drawn over it (a
# tile out of place is off by thousands of pixels).
saved_shown() { [ "$(off_saved)" -lt $((TILE * TILE / 4)) ] && echo yes || echo no; }
window=$WID
opened=$(openings)
# Start, the first picture, Continue; H turns the waiting preview into play.
keys Down Return Right Return Down Return
for i in $(seq 60); do [ "$(saved_shown)" = yes ] && break; keys h; sleep 0.2; done
check "the saved picture continued" "$(saved_shown)" yes
for cell in 10 100; do
  point_at $(cell_centre $cell)
  sleep 0.25
  click
  sleep 0.25
done
for i in $(seq 30); do [ "$(off_saved)" -gt $((TILE * TILE)) ] && break; sleep 0.1; done
check "the clicks exchanged two cells" \
  "$([ "$(off_saved)" -gt $((TILE * TILE)) ] && echo yes || echo no)" yes
check "the same window" "$(xdotool search --onlyvisible --name '^Pictaro! 1\.0\.0\.0 - ' | tr '\n' ' ')" \
  "$window "
check "no further opening" "$(openings)" "$opened"
# Escape, Leave, Yes, then Escape on the main menu ends the program.
park_pointer
keys Escape Up Return Down Return
wait_menu
keys Escape
wait_exit 10
check "Escape on the main menu ends the program with code" "$EXIT_CODE" 0
record() { od -An -tu1 -v -j "$1" -N "$2" "$GAME_DIR/$SET.save" | tr -s ' \n' ' ' | sed 's/^ //;s/ $//'; }
expected=$(od -An -tu1 -v -j 2 -N 144 "$WORK/saved" | tr -s ' \n' ' ' | sed 's/^ //;s/ $//' |
  awk '{t = $11; $11 = $101; $101 = t; print}')
check "picture 0 saved in progress" "$(record 0 1)" 1
check "the board left is the one played" "$(record 2 144)" "$expected"
check "no message box" "$(cat "$GAME_DIR/boxes.txt" 2>/dev/null)" ""
[ "$EXIT_CODE" = running ] && { kill "$GAME_PID"; wait_exit 10; }
finish
