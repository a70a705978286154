#!/bin/sh
# Undo and redo in a real X window, windowed 1280 x 720, by chords sent as X events with no pause
# between them (Ctrl pressed and released again within a frame, as a quick typist, a macro or an
# on-screen keyboard sends them), then with the X server's Sticky Keys: Ctrl and Shift pressed
# and released alone, latched for the Z that follows. A saved picture one swap from solved is
# continued; after each chord the board read off the screen is the saved one or the one with
# two more cells exchanged.
#   quick_chords.sh DIST_DIR PROBE_PROGRAM X_STICKY_KEYS_PROGRAM
# Needs the complete program folder, Xvfb, openbox, xdotool, xwininfo, xprop, xwd and od.
# Exits 77 (skipped) only when Xvfb is missing.
set -u
DIST=$1
PROBE=$2
STICKY=$3
E2E_TOOLS="xwd od $STICKY"
. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/menu_pointer.sh"

W=1280
H=720
SET=1-Nature.ptro
"$PROBE" layout $W $H >"$WORK/layout" || { fail "no layout for $W x $H"; finish; }
set -- $(awk '$1 == "board" {print $2, $3, $4}' "$WORK/layout")
TILE=$1; BOARD_LEFT=$2; BOARD_TOP=$3
cell_centre() { echo $((BOARD_LEFT + $1 / 9 * TILE + TILE / 2)) $((BOARD_TOP + $1 % 9 * TILE + TILE / 2)); }

# The pixels inside the cells that differ from the picture laid out as the saved game says.
off_saved() {
  shot
  "$PROBE" board "$GAME_DIR" $W $H $SET 0 "$WORK/shot.xwd" $OX $OY "$WORK/saved" >"$WORK/cells" ||
    { echo "probe failed"; return; }
  awk '{n += $3} END {print n + 0}' "$WORK/cells"
}
# board_is DESCRIPTION saved|swapped: waits (3 s) for the board the saved game shows, or for
# one that is off it by two cells at least.
board_is() {
  for i in $(seq 30); do
    off=$(off_saved)
    if [ "$2" = saved ]; then [ "$off" = 0 ] && break
    else [ "$off" -gt $((TILE * TILE)) ] 2>/dev/null && break; fi
    sleep 0.1
  done
  if [ "$2" = saved ]; then check "$1: the saved board" "$off" 0
  else check "$1: two cells off the saved board" "$([ "$off" -gt $((TILE * TILE)) ] 2>/dev/null &&
    echo yes || echo "no ($off pixels off)")" yes; fi
}
keys() { xdotool key --delay 100 "$@"; }
# quick CHORD: every key of the chord down, then up again, in one burst of X events: well
# within a frame. (No key is released and pressed again at once, which SDL would take for the
# keyboard's auto-repeat.)
quick() { xdotool keydown --delay 0 "$1" keyup --delay 0 "$1"; }
press() {  # press X Y: the pointer rests there for a few frames, then a left click
  point_at "$1" "$2"
  sleep 0.25
  click
}

start_game 1 1 keep || finish
# Picture 0 saved one swap from solved: cells 0 and 1 exchanged.
{
  printf '\001\000\001\000'
  i=2
  while [ $i -lt 144 ]; do printf "\\$(printf %o $i)"; i=$((i + 1)); done
  head -c $((146 * 15)) /dev/zero
} >"$WORK/saved"
kill "$GAME_PID"; wait_exit 10
cp "$WORK/saved" "$GAME_DIR/1-Nature.save"
(cd "$GAME_DIR" && exec ./pictaro --platform-record-message-boxes="$GAME_DIR/boxes.txt") \
  >"$GAME_DIR/output.txt" 2>&1 &
GAME_PID=$!
WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pictaro! 1\.0\.0\.0 - ' | head -n 1)
[ -n "$WID" ] || { fail "no window"; finish; }
xdotool windowactivate --sync "$WID" 2>/dev/null
set -- $(geometry)
OX=$1; OY=$2
check "client size" "$3 x $4" "$W x $H"
use_layout $W $H
MODE=1; PX=1; PY=1
xdotool mousemove $((OX + 1)) $((OY + 1))  # off every button: the keys' highlight alone
wait_menu
# Start, the first picture, Continue; H turns the waiting preview into play.
keys Down Return Right Return Down Return
for i in $(seq 60); do [ "$(off_saved)" = 0 ] && break; keys h; sleep 0.2; done
board_is "continued" saved

press $(cell_centre 10)
press $(cell_centre 100)
board_is "cells 10 and 100 exchanged by the mouse" swapped
quick ctrl+z
board_is "a quick Ctrl+Z" saved
quick ctrl+y
board_is "a quick Ctrl+Y" swapped
quick ctrl+z
board_is "a quick Ctrl+Z again" saved
quick ctrl+shift+z
board_is "a quick Ctrl+Shift+Z" swapped

"$STICKY" on || fail "Sticky Keys could not be switched on"
keys ctrl
check "Sticky Keys latched Ctrl" "$("$STICKY" latched)" ctrl
keys z
board_is "Sticky Ctrl, then Z" saved
keys ctrl shift
check "Sticky Keys latched Ctrl and Shift" "$("$STICKY" latched)" "ctrl shift"
keys z
board_is "Sticky Ctrl and Shift, then Z" swapped
# With a tile picked, the first undo takes back the pick alone.
ORANGE="246 130 52"  # the selection mark, inside the cell's left edge
picked() {
  shot
  set -- $("$PROBE" pixels "$WORK/shot.xwd" $((OX + BOARD_LEFT + 20 / 9 * TILE + TILE * 5 / 120)) \
    $((OY + BOARD_TOP + 20 % 9 * TILE + TILE / 2))) $ORANGE
  d=$(( ${1} - ${4} )); e=$(( ${2} - ${5} )); f=$(( ${3} - ${6} ))
  [ ${d#-} -le 40 ] && [ ${e#-} -le 40 ] && [ ${f#-} -le 40 ] && echo yes || echo no
}
picked_is() {  # picked_is DESCRIPTION yes|no: waits (3 s) for the mark on cell 20 or its end
  for i in $(seq 30); do [ "$(picked)" = "$2" ] && break; sleep 0.1; done
  check "$1" "$(picked)" "$2"
}
press $(cell_centre 20)
picked_is "cell 20 picked" yes
keys ctrl z
picked_is "Sticky Ctrl+Z with a tile picked takes the pick back" no
board_is "and leaves the swap" swapped
keys ctrl z
board_is "Sticky Ctrl+Z once more" saved

kill -TERM "$GAME_PID"
wait_exit 10
check "termination ends the program with code" "$EXIT_CODE" 0
check "no message box" "$(cat "$GAME_DIR/boxes.txt" 2>/dev/null)" ""
finish
