#!/bin/sh
# The browser on a 2560 x 1080 screen in a real X window, fullscreen and borderless, read off
# the screen: the next-set arrow pages to the next set and the browser stays up (no picture
# starts), and the previous-set arrow pages back. In fullscreen the game's own pointer is moved
# by relative motion.
#   wide_screen.sh DIST_DIR PROBE_PROGRAM
# Needs the complete program folder, Xvfb, openbox, xdotool, xwininfo, xprop and xwd.
# Exits 77 (skipped) only when Xvfb is missing.
set -u
DIST=$1
PROBE=$2
E2E_TOOLS=xwd
SCREEN_W=2560
SCREEN_H=1080
. "$(dirname "$0")/x_session.sh"

NAVY="20 43 105"
PANEL_BLUE="23 120 181"

"$PROBE" layout $SCREEN_W $SCREEN_H >"$WORK/layout" || { fail "no layout"; finish; }
"$PROBE" buttons "$DIST" $SCREEN_W $SCREEN_H >"$WORK/buttons" || { fail "no button places"; finish; }

place() {  # place KIND N: sets L T R B (thumb, icon: the layout; menu: the buttons)
  set -- $(awk -v k="$1" -v n="$2" '$1 == k && $2 == n {print $3, $4, $5, $6}' \
    "$WORK/layout" "$WORK/buttons")
  L=$1; T=$2; R=$3; B=$4
}
centre() { place "$1" "$2"; echo $(((L + R) / 2)) $(((T + B) / 2)); }

# The screen covers the X screen in both modes, so client and screen points are the same.
point_at() {  # point_at X Y
  if [ "$MODE" = 0 ]; then
    xdotool mousemove_relative -- $(($1 - PX)) $(($2 - PY))
  else
    xdotool mousemove "$1" "$2"
  fi
  PX=$1; PY=$2
}
click_at() { point_at "$@"; sleep 0.2; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; }

shot() { xwd -root -silent >"$WORK/shot.xwd"; }
px() { "$PROBE" pixels "$WORK/shot.xwd" "$@" | tr '\n' ' ' | sed 's/ *$//'; }
# Nine points across thumbnail 0 in the last shot: another set shows another picture there.
first_picture() {
  place thumb 0
  pts=
  for i in 1 2 3; do for j in 1 2 3; do
    pts="$pts $((L + (R - L) * i / 4)) $((T + (B - T) * j / 4))"
  done; done
  px $pts
}
# The gap between thumbnails 0 and 1 in the last shot: the browser's blue while it is up.
gap() {
  place thumb 0; right=$R; middle=$(((T + B) / 2))
  place thumb 1
  px $(((right + L) / 2)) $middle
}
# wait_for DESCRIPTION COMMAND EXPECTED: shots until the command prints it (5 seconds at most).
wait_for() {
  for i in $(seq 25); do
    shot
    [ "$($2)" = "$3" ] && break
    sleep 0.2
  done
  check "$1" "$($2)" "$3"
}

browser_test() {  # browser_test MODE
  MODE=$1
  start_game "$MODE" 1 keep || return
  xdotool windowactivate --sync "$WID" 2>/dev/null
  check "client area" "$(geometry)" "0 0 $SCREEN_W $SCREEN_H"
  PX=$((SCREEN_W / 2)); PY=$((SCREEN_H / 2))  # the fullscreen pointer starts at the centre
  place menu 5
  quit_pill() { px $((L + (R - L) * 30 / 520)) $(((T + B) / 2)); }
  wait_for "main menu up" quit_pill "$NAVY"
  click_at $(centre menu 1)
  wait_for "Play opens the browser" gap "$PANEL_BLUE"
  shot; first=$(first_picture)

  click_at $(centre icon 18)
  for i in $(seq 25); do shot; [ "$(first_picture)" != "$first" ] && break; sleep 0.2; done
  check "the next-set arrow shows another set" "$([ "$(first_picture)" != "$first" ] && echo yes)" yes
  sleep 0.5; shot
  check "the browser stays up: no picture started" "$(gap)" "$PANEL_BLUE"

  click_at $(centre icon 17)
  for i in $(seq 25); do shot; [ "$(first_picture)" = "$first" ] && break; sleep 0.2; done
  check "the previous-set arrow shows the first set again" \
    "$([ "$(first_picture)" = "$first" ] && echo yes)" yes
  check "still the browser" "$(gap)" "$PANEL_BLUE"

  kill -TERM "$GAME_PID"
  wait_exit 10
  check "termination ends the program with code" "$EXIT_CODE" 0
  check "no message box" "$(cat "$GAME_DIR/boxes.txt" 2>/dev/null)" ""
}

echo "== fullscreen, $SCREEN_W x $SCREEN_H"
browser_test 0
echo "== borderless, $SCREEN_W x $SCREEN_H"
browser_test 2
finish
