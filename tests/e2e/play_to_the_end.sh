#!/bin/sh
# A picture played in a real X window, windowed 1280 x 720, read off the screen.
# Leave and continue: the first picture of the first set started from the browser, two cells
# swapped, the game left through the in-game menu and the program quit; the progress file
# holds the board, the next run marks the thumbnail and its Continue rebuilds that board.
# Play to the end: a saved game one swap from solved continued and finished with the mouse;
# confetti over the picture without grid lines, a click back to the main menu, the picture
# recorded as solved and shown with the trophy on the next run.
# The progress and results files are written at exit and never during play (no file of the
# folder changes while a picture is left or completed), and agree afterwards; a game killed
# during play leaves both as they were.
#   play_to_the_end.sh DIST_DIR PROBE_PROGRAM
# Needs the complete program folder, Xvfb, openbox, xdotool, xwininfo, xprop, xwd and od.
# Exits 77 (skipped) only when Xvfb is missing.
set -u
DIST=$1
PROBE=$2
E2E_TOOLS="xwd od"
. "$(dirname "$0")/x_session.sh"

W=1280
H=720
SET=1-Nature.ptro
SAVE=1-Nature.save
RESULTS=1-Nature.results
NAVY="20 43 105"
CYAN="0 153 204"
PANEL_BLUE="23 120 181"
ORANGE="246 130 52"  # the saved-game badge and the selection mark
GOLD="245 197 66"    # the trophy

"$PROBE" layout $W $H >"$WORK/layout" || { fail "no layout for $W x $H"; finish; }
"$PROBE" buttons "$DIST" $W $H >"$WORK/buttons" || { fail "no button places"; finish; }
set -- $(awk '$1 == "board" {print $2, $3, $4}' "$WORK/layout")
TILE=$1; BOARD_LEFT=$2; BOARD_TOP=$3

# --- places ----------------------------------------------------------------------------------
button() {  # button TABLE N: sets L T R B
  set -- $(awk -v t="$1" -v n="$2" '$1 == t && $2 == n {print $3, $4, $5, $6}' "$WORK/buttons")
  L=$1; T=$2; R=$3; B=$4
}
button_centre() { button "$1" "$2"; echo $(((L + R) / 2)) $(((T + B) / 2)); }
# The flat fill of a button's pill, left of its caption (30, 70 of the 520 x 140 art).
pill_point() { button "$1" "$2"; echo $((L + (R - L) * 30 / 520)) $(((T + B) / 2)); }
thumb() {  # thumb N: sets L T R B TROPHY_X TROPHY_Y RETURN_X RETURN_Y ICON
  set -- $(awk -v n="$1" '$1 == "thumb" && $2 == n {print $3, $4, $5, $6, $7, $8, $9, $10, $11}' \
    "$WORK/layout")
  L=$1; T=$2; R=$3; B=$4; TROPHY_X=$5; TROPHY_Y=$6; RETURN_X=$7; RETURN_Y=$8; ICON=$9
}
cell_left() { echo $((BOARD_LEFT + $1 / 9 * TILE)); }
cell_top() { echo $((BOARD_TOP + $1 % 9 * TILE)); }
cell_centre() { echo $(($(cell_left "$1") + TILE / 2)) $(($(cell_top "$1") + TILE / 2)); }
# Where the selection mark's solid frame lies, inside the cell's left edge.
mark_point() { echo $(($(cell_left "$1") + TILE * 5 / 120)) $(($(cell_top "$1") + TILE / 2)); }
LAST_CELL=$(cell_centre 143)  # outside the preview and the controls panel

# --- the screen ------------------------------------------------------------------------------
px() {  # px SHOT X Y [X Y ...]: "R G B" of client points, one line each
  px_shot=$1; shift
  pts=
  while [ $# -ge 2 ]; do pts="$pts $((OX + $1)) $((OY + $2))"; shift 2; done
  "$PROBE" pixels "$WORK/$px_shot.xwd" $pts | tr '\n' ' ' | sed 's/ *$//'
}
pill() {  # pill SHOT TABLE N: navy, cyan or other
  c=$(px "$1" $(pill_point "$2" "$3"))
  if near "$c" "$NAVY"; then echo navy; elif near "$c" "$CYAN"; then echo cyan; else echo other; fi
}
# Four points well inside a cell, clear of the grid line and the selection mark.
cell_pixels() {  # cell_pixels SHOT C
  x=$(cell_left "$2"); y=$(cell_top "$2")
  px "$1" $((x + TILE / 4)) $((y + TILE / 4)) $((x + TILE / 2)) $((y + TILE / 3)) \
    $((x + TILE * 3 / 4)) $((y + TILE / 2)) $((x + TILE / 3)) $((y + TILE * 3 / 4))
}
# count_colour SHOT X Y SIZE "R G B": pixels of the square within 40 of the colour.
count_colour() {
  pts=$(awk -v x="$2" -v y="$3" -v s="$4" \
    'BEGIN {for (j = 0; j < s; j++) for (i = 0; i < s; i++) printf "%d %d ", x + i, y + j}')
  px "$1" $pts | awk -v c="$5" '{split(c, k, " ");
    for (p = 0; p < NF / 3; p++) {d = 0; for (i = 1; i <= 3; i++) {e = $(3 * p + i) - k[i];
      if (e < 0) e = -e; if (e > d) d = e} if (d <= 40) n++}} END {print n + 0}'
}
# marks SHOT: "yes" or "no" for the return mark and the trophy on the last thumbnail looked up:
# a quarter of the return icon's square in the badge's orange, an eighth of the trophy's gold.
marks() {
  o=$(count_colour "$1" $RETURN_X $RETURN_Y $ICON "$ORANGE")
  g=$(count_colour "$1" $TROPHY_X $TROPHY_Y $ICON "$GOLD")
  echo "$1: $o orange pixels at the return point, $g gold at the trophy point" >&2
  r=no; t=no
  [ $o -gt $((ICON * ICON / 4)) ] && r=yes
  [ $g -gt $((ICON * ICON / 8)) ] && t=yes
  echo "$r $t"
}
# A button of the table drawn (navy, or cyan under the pointer).
shows() { [ "$(pill now "$1" "$2")" != other ]; }
menu_up() { shows menu 1 && shows menu 5; }
is_colour() { near "$(px now $1)" "$2" "${3:-2}"; }  # is_colour "X Y" "R G B" [TOLERANCE]
not_colour() { ! near "$(px now $1)" "$2" 0; }
same_cell() { [ "$(cell_pixels now "$1")" = "$(cell_pixels "$2" "$3")" ]; }
# board SHOT [PROGRESS]: the probe's comparison with the picture laid out as the file says.
board() {
  board_shot=$1; shift
  "$PROBE" board "$GAME_DIR" $W $H $SET 0 "$WORK/$board_shot.xwd" $OX $OY "$@" \
    >"$WORK/$board_shot.cells"
}
sum_column() { awk -v c="$2" '{n += $c} END {print n + 0}' "$WORK/$1.cells"; }
EDGE_PIXELS=$((144 * (TILE * 4 - 4)))

# --- input -----------------------------------------------------------------------------------
press() {  # press X Y: the pointer rests there for a few frames, then a left click
  xdotool windowactivate --sync "$WID" 2>/dev/null
  xdotool mousemove --window "$WID" "$1" "$2"
  sleep 0.25
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
}
key() { xdotool windowactivate --sync "$WID" 2>/dev/null; xdotool key --delay 100 "$1"; }

# --- steps -----------------------------------------------------------------------------------
launch() {  # a run of the game in GAME_DIR, up to its main menu
  start_game 1 1 keep || finish
  xdotool windowactivate --sync "$WID" 2>/dev/null
  set -- $(geometry)
  OX=$1; OY=$2
  check "client size" "$3 x $4" "$W x $H"
  xdotool mousemove --window "$WID" 5 5
  wait_for "the main menu came up" 20 menu_up || finish
}
open_browser() {
  press $(button_centre menu 1)
  wait_for "Start opened the browser" 5 is_colour "365 100" "$PANEL_BLUE" || finish
  sleep 0.2
  shot "$1"
}
# The build-in reveals one cell a frame under the dimmed preview; when the last cell shows, the
# preview waits for a click, which uncovers the board.
play_in() {
  if [ -z "${DIMMED:-}" ]; then
    wait_for "the build-in began" 5 not_colour "$LAST_CELL" "$(px now $LAST_CELL)" || finish
    DIMMED=$(px now $LAST_CELL)
  else
    wait_for "the build-in began" 5 is_colour "$LAST_CELL" "$DIMMED" 0 || finish
  fi
  wait_for "the build-in revealed the last cell" 10 not_colour "$LAST_CELL" "$DIMMED" || finish
  shown=$(px now $LAST_CELL)
  sleep 0.3
  press $((W / 2)) $((H / 2))
  wait_for "a click ended the preview" 5 not_colour "$LAST_CELL" "$shown" || finish
  sleep 0.2
}
# The in-game menu's Quit, the leave dialog's Yes: the main menu.
leave_to_menu() {
  key Escape
  wait_for "Escape opened the in-game menu" 5 shows ingame 1 || finish
  press $(button_centre ingame 3)
  wait_for "Quit opened the leave dialog" 5 shows leave 2 || finish
  press $(button_centre leave 1)
  wait_for "Yes led to the main menu" 5 menu_up || finish
}
# Then Escape on the main menu: the program ends.
leave_and_quit() {
  leave_to_menu
  quit_from_menu
}
quit_from_menu() {
  key Escape
  wait_exit 10
  check "Escape on the main menu ends the program with code" "$EXIT_CODE" 0
  check "no message box" "$(cat "$GAME_DIR/boxes.txt" 2>/dev/null)" ""
  [ "$EXIT_CODE" = running ] && { kill "$GAME_PID"; wait_exit 10; finish; }
}
record() {  # record N FIELD: byte 0 InProgress, 1 Solved, "cells" the 144 arrangement bytes
  at=$(($1 * 146))
  case $2 in
    cells) od -An -tu1 -v -j $((at + 2)) -N 144 "$GAME_DIR/$SAVE" | tr -s ' \n' ' ' |
      sed 's/^ //;s/ $//' ;;
    *) od -An -tu1 -j $((at + $2)) -N 1 "$GAME_DIR/$SAVE" | tr -d ' \n' ;;
  esac
}
# result N FIELD: a number of picture N's results record, FIELD 0 moves, 1 time, 2 hints of the
# game in progress, 3 best time, 4 fewest moves; "none" without a results file.
result() {
  [ -f "$GAME_DIR/$RESULTS" ] || { echo none; return; }
  od -An -tu4 -j $((5 + $1 * 20 + $2 * 4)) -N 4 "$GAME_DIR/$RESULTS" | tr -d ' \n'
}
# The folder's file names (the log aside) with the sums of the files the game writes.
files_state() {
  (cd "$GAME_DIR" && ls -A | grep -v '^Log .*\.log$' && cksum *.save *.results Pictaro.prefs 2>/dev/null)
}
unchanged_since() {  # unchanged_since NAME: the folder as files_state saw it in $WORK/NAME.state
  files_state | cmp -s - "$WORK/$1.state" && echo unchanged || echo changed
}
is_permutation() {
  [ "$(echo "$1" | tr ' ' '\n' | sort -n | tr '\n' ' ' | sed 's/ $//')" = "$(seq -s ' ' 0 143)" ] &&
    echo yes || echo no
}
# board_is SHOT DESCRIPTION [PROGRESS]: every cell shows the tile the file puts there, the grid
# on the cell edges.
board_is() {
  s=$1; d=$2; shift 2
  board "$s" "$@" || { fail "$d: the probe failed"; return; }
  check "$d: pixels inside the cells off the picture" "$(sum_column "$s" 3)" 0
  check "$d: the grid drawn on the cell edges" \
    "$([ $(sum_column "$s" 4) -gt $((EDGE_PIXELS / 2)) ] && echo yes || echo no)" yes
}

echo "== leave a picture half done"
launch
files_state >"$WORK/fresh.state"
open_browser browser-fresh
thumb 0
press $(((L + R) / 2)) $(((T + B) / 2))
play_in
shot playing
# Two cells whose tiles look different.
for pair in "10 100" "20 120" "30 130" "40 70" "50 140" "60 5"; do
  set -- $pair
  FIRST=$1; SECOND=$2
  [ "$(echo "$(cell_pixels playing $FIRST) $(cell_pixels playing $SECOND)" | awk '{d = 0;
    for (i = 1; i <= 12; i++) {e = $i - $(i + 12); d += e < 0 ? -e : e} print (d > 90)}')" = 1 ] &&
    break
done
press $(cell_centre $FIRST)
wait_for "cell $FIRST shows the selection mark" 5 \
  is_colour "$(mark_point $FIRST)" "$ORANGE" 40 || finish
press $(cell_centre $SECOND)
wait_for "cells $FIRST and $SECOND exchanged" 5 same_cell $FIRST playing $SECOND || finish
sleep 0.2
shot swapped
check "cell $FIRST now shows what cell $SECOND showed" \
  "$(cell_pixels swapped $FIRST)" "$(cell_pixels playing $SECOND)"
check "cell $SECOND now shows what cell $FIRST showed" \
  "$(cell_pixels swapped $SECOND)" "$(cell_pixels playing $FIRST)"
check "the other cells unchanged" "$(cell_pixels swapped 0; cell_pixels swapped 143)" \
  "$(cell_pixels playing 0; cell_pixels playing 143)"
leave_to_menu
check "no file written while playing and leaving" "$(unchanged_since fresh)" unchanged
check "no results file before the exit" "$(result 0 0)" none
quit_from_menu
check "the results of picture 0 hold the swap of its saved game" "$(result 0 0)" 1
check "picture 0 saved as in progress" "$(record 0 0)" 1
check "picture 0 not solved" "$(record 0 1)" 0
check "the saved arrangement is a permutation of 0..143" "$(is_permutation "$(record 0 cells)")" yes
check "picture 1 has no saved game" "$(record 1 0)" 0
board_is swapped "the board left" "$GAME_DIR/$SAVE"
cp "$GAME_DIR/$SAVE" "$WORK/left.save"

echo "== continue it after a restart"
launch
open_browser browser-marked
thumb 0
check "marks on thumbnail 0 before the game was left (return, trophy)" "$(marks browser-fresh)" \
  "no no"
check "marks on thumbnail 0 after it (return, trophy)" "$(marks browser-marked)" "yes no"
press $(((L + R) / 2)) $(((T + B) / 2))
wait_for "the thumbnail opened the start dialog" 5 shows start 3 || finish
press $(button_centre start 1)
play_in
shot continued
board_is continued "the board continued" "$GAME_DIR/$SAVE"
check "the continued board equals the board left" "$(board continued "$WORK/left.save" &&
  sum_column continued 3)" 0
leave_and_quit
check "leaving it again unchanged keeps the same saved game" \
  "$(cmp -s "$GAME_DIR/$SAVE" "$WORK/left.save" && echo same || echo changed)" same

echo "== play a picture to the end"
# Picture 0 saved one swap from solved: cells 0 and 1 exchanged.
{
  printf '\001\000\001\000'
  i=2
  while [ $i -lt 144 ]; do printf "\\$(printf %o $i)"; i=$((i + 1)); done
  head -c $((146 * 15)) /dev/zero
} >"$GAME_DIR/$SAVE"
cp "$GAME_DIR/$SAVE" "$WORK/one-swap.save"
launch
files_state >"$WORK/one-swap.state"
open_browser browser-one-swap
thumb 0
press $(((L + R) / 2)) $(((T + B) / 2))
wait_for "the thumbnail opened the start dialog" 5 shows start 3 || finish
press $(button_centre start 1)
play_in
shot one-swap
board_is one-swap "the board one swap from solved" "$WORK/one-swap.save"
press $(cell_centre 0)
wait_for "cell 0 shows the selection mark" 5 is_colour "$(mark_point 0)" "$ORANGE" 40 || finish
press $(cell_centre 1)
wait_for "the last swap made" 5 same_cell 0 one-swap 1 || finish
cp "$WORK/now.xwd" "$WORK/done-0.xwd"
# The particles start above the top edge and fall in from the frame after.
confetti_shown() { board now && [ $(sum_column now 5) -gt 100 ]; }
wait_for "confetti fell over the picture" 3 confetti_shown
cp "$WORK/now.xwd" "$WORK/done-1.xwd"
check "no file written at the completion" "$(unchanged_since one-swap)" unchanged
sleep 0.1
shot done-2
for s in done-0 done-1 done-2; do
  board $s || fail "$s: the probe failed"
  inner=$(sum_column $s 3); edge=$(sum_column $s 4); confetti=$(sum_column $s 5)
  echo "$s: $inner inner and $edge edge pixels off the picture, $confetti of confetti colours"
  # A tile out of place leaves thousands of pixels off; a piece of confetti a few hundred.
  worst=$(awk '{n = $3 + $4 - $5; if (n > m) m = n} END {print m + 0}' "$WORK/$s.cells")
  check "$s: every tile at home under the confetti" \
    "$([ $worst -lt $((TILE * TILE / 5)) ] && echo yes || echo "no, $worst off in a cell")" yes
  check "$s: no grid lines" "$([ $edge -lt $((EDGE_PIXELS / 10)) ] && echo yes || echo no)" yes
  [ $s = done-0 ] ||
    check "$s: confetti over the picture" "$([ $confetti -gt 100 ] && echo yes || echo no)" yes
done
check "the confetti move between two frames" \
  "$(cmp -s "$WORK/done-1.cells" "$WORK/done-2.cells" && echo still || echo moving)" moving
press $((W / 2)) $((H / 2))
wait_for "a click led to the main menu" 5 menu_up || finish
check "no file written back on the main menu" "$(unchanged_since one-swap)" unchanged
quit_from_menu
check "a best time for the picture solved" "$([ "$(result 0 3)" -gt 0 ] && echo yes || echo no)" yes
check "fewest moves for the picture solved" "$([ "$(result 0 4)" -gt 0 ] && echo yes || echo no)" yes
check "no game in progress in its results" "$(result 0 0) $(result 0 1)" "0 0"
check "picture 0 solved" "$(record 0 1)" 1
check "picture 0 no longer in progress" "$(record 0 0)" 0
check "its old arrangement bytes kept" "$(record 0 cells)" \
  "$(GAME_DIR=$WORK SAVE=one-swap.save record 0 cells)"

echo "== the trophy on the next run"
launch
open_browser browser-solved
thumb 0
check "marks on thumbnail 0 once solved (return, trophy)" "$(marks browser-solved)" "no yes"
key Escape
wait_for "Escape in the browser led to the main menu" 5 menu_up || finish
quit_from_menu

echo "== killed during play"
cp "$GAME_DIR/$SAVE" "$WORK/before-kill.save"
cp "$GAME_DIR/$RESULTS" "$WORK/before-kill.results"
launch
# Picture 1 played and left (its progress and results changed in memory), picture 2 played.
open_browser browser-before-kill
thumb 1
press $(((L + R) / 2)) $(((T + B) / 2))
play_in
leave_to_menu
open_browser browser-left
thumb 2
press $(((L + R) / 2)) $(((T + B) / 2))
play_in
kill -9 "$GAME_PID"
wait_exit 10
check "the progress file as it was" \
  "$(cmp -s "$GAME_DIR/$SAVE" "$WORK/before-kill.save" && echo same || echo changed)" same
check "the results file as it was" \
  "$(cmp -s "$GAME_DIR/$RESULTS" "$WORK/before-kill.results" && echo same || echo changed)" same
finish
