# Sourced after x_session.sh by the real-window tests that drive the menus with the pointer and
# read them off the screen. Set PROBE (the e2e probe program) first, and before pointing: MODE
# (the display mode), OX and OY (the client area's top-left corner on the screen), PX and PY
# (where the game's pointer is, in client coordinates).

# The button colours, normal and highlighted.
NAVY="20 43 105"
CYAN="0 153 204"

# use_layout WIDTH HEIGHT: the button places the game computes for a screen of that size.
use_layout() {
  BUTTONS=$WORK/buttons-$1x$2
  "$PROBE" buttons "$DIST" "$1" "$2" >"$BUTTONS" || fail "no button places for $1 x $2"
}
# button TABLE N: sets L T R B.
button() {
  set -- $(awk -v t="$1" -v n="$2" '$1 == t && $2 == n {print $3, $4, $5, $6}' "$BUTTONS")
  L=$1; T=$2; R=$3; B=$4
}
centre() { button "$1" "$2"; echo $(( (L + R) / 2 )) $(( (T + B) / 2 )); }
buttons_of() { awk -v t="$1" '$1 == t {print $2}' "$BUTTONS"; }

# The game's pointer, in client coordinates: the system pointer in the windowed modes, the
# game's own one in fullscreen (where it starts at the centre and moves only relatively).
point_at() {  # point_at X Y
  if [ "$MODE" = 0 ]; then
    xdotool mousemove_relative -- $(($1 - PX)) $(($2 - PY))
  else
    xdotool mousemove $((OX + $1)) $((OY + $2))
  fi
  PX=$1; PY=$2
}
click() { xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; }
# press TABLE N: the pointer rests on the button or row for a few frames, then a left click.
press() {
  point_at $(centre "$1" "$2")
  sleep 0.3
  click
  sleep 0.3
}
# new_window: waits for the window that replaced WID after a reopen; sets WID.
new_window() {
  old=$WID
  for i in $(seq 50); do
    WID=$(xdotool search --onlyvisible --name '^Pictaro! 1\.0\.0\.0 - ' 2>/dev/null |
      grep -vx "$old" | head -n 1)
    [ -n "$WID" ] && break
    sleep 0.2
  done
  [ -n "$WID" ] || { fail "no new window after the reopen"; WID=$old; return 1; }
  sleep 1  # let the window manager place it
}

shot() { xwd -root -silent >"$WORK/shot.xwd"; }
# colour TABLE N: navy, cyan or other, from two points of the flat fill of the button's pill,
# left of and above its caption (at 30,70 and 130,24 of the 520 x 140 art), in the last shot.
colour() {
  button "$1" "$2"
  w=$((R - L)); h=$((B - T))
  set -- $("$PROBE" pixels "$WORK/shot.xwd" \
    $((OX + L + w * 30 / 520)) $((OY + T + h / 2)) \
    $((OX + L + w * 130 / 520)) $((OY + T + h * 24 / 140)))
  near() { [ $((${1#-} + 0)) -le 6 ]; }
  classify() {  # R G B
    set -- "$1" "$2" "$3" $NAVY
    if near $(($1 - $4)) && near $(($2 - $5)) && near $(($3 - $6)); then echo navy; return; fi
    set -- "$1" "$2" "$3" $CYAN
    if near $(($1 - $4)) && near $(($2 - $5)) && near $(($3 - $6)); then echo cyan; return; fi
    echo other
  }
  a=$(classify "$1" "$2" "$3"); b=$(classify "$4" "$5" "$6")
  [ "$a" = "$b" ] && echo "$a" || echo "other"
}
# row TABLE: the colours of the table's buttons in the last shot, e.g. "navy cyan navy".
row() { r=; for n in $(buttons_of "$1"); do r="$r $(colour "$1" "$n")"; done; echo $r; }
# expected_row TABLE: cyan for the one button the pointer is strictly inside, navy elsewhere.
expected_row() {
  r=
  for n in $(buttons_of "$1"); do
    button "$1" "$n"
    if [ "$L" -lt "$PX" ] && [ "$PX" -lt "$R" ] && [ "$T" -lt "$PY" ] && [ "$PY" -lt "$B" ]
    then r="$r cyan"; else r="$r navy"; fi
  done
  echo $r
}
# expect_row DESCRIPTION TABLE EXPECTED: shots until the row matches (5 seconds at most).
expect_row() {
  for i in $(seq 25); do
    shot
    [ "$(row "$2")" = "$3" ] && break
    sleep 0.2
  done
  check "$1" "$(row "$2")" "$3"
}
# wait_menu: shots until the splash has slid away and the menu's last button shows (10 s).
wait_menu() {
  for i in $(seq 50); do shot; [ "$(colour menu 5)" = navy ] && break; sleep 0.2; done
}
