#!/bin/sh
# Windows that fit with their frame, in a real X window on a 1920 x 1080 screen under openbox:
# a saved window size that does not fit with its title bar and borders opens at the largest one
# that does, the frame (read from _NET_FRAME_EXTENTS) wholly on the screen, and the settings file
# keeps the size as saved in every display mode; the settings screen, switched from borderless
# to windowed, never offers 1920 x 1080.
#   window_fit.sh DIST_DIR PROBE_PROGRAM
# Needs the complete program folder, Xvfb, openbox, xdotool, xwininfo, xprop and xwd.
# Exits 77 (skipped) only when Xvfb is missing.
set -u
DIST=$1
PROBE=$2
E2E_TOOLS=xwd
. "$(dirname "$0")/x_session.sh"
. "$(dirname "$0")/menu_pointer.sh"

frame_extents() {  # prints "left right top bottom" (0 0 0 0 without a frame)
  xprop -id "$WID" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',' | grep . || echo 0 0 0 0
}
# fitting LEFT RIGHT TOP BOTTOM: "W H" of the largest window size that fits with that frame.
fitting() {
  for s in 3840x2160 3200x1800 2880x1620 2560x1440 2048x1152 1920x1080 1366x768 1280x720; do
    w=${s%x*}; h=${s#*x}
    if [ $((w + $1 + $2)) -le $SCREEN_W ] && [ $((h + $3 + $4)) -le $SCREEN_H ]; then
      echo "$w $h"; return
    fi
  done
  echo "1024 576"
}
# expect_fitting_window: the client area is the largest size that fits with its frame, and the
# frame lies wholly on the screen.
expect_fitting_window() {
  set -- $(frame_extents)
  left=$1; right=$2; top=$3; bottom=$4
  [ $((left + right + top + bottom)) -gt 0 ] || fail "the window has no frame"
  set -- $(geometry)
  check "client size" "$3 x $4" "$(fitting $left $right $top $bottom | sed 's/ / x /')"
  x0=$(($1 - left)); y0=$(($2 - top)); x1=$(($1 + $3 + right)); y1=$(($2 + $4 + bottom))
  on=$([ $x0 -ge 0 ] && [ $y0 -ge 0 ] && [ $x1 -le $SCREEN_W ] && [ $y1 -le $SCREEN_H ] &&
    echo yes || echo no)
  check "frame $x0,$y0 to $x1,$y1 on the screen" "$on" yes
}
# end_and_expect_saved RESOLUTION: the game ended by the system; the settings file keeps it.
end_and_expect_saved() {
  kill -TERM "$GAME_PID"
  wait_exit 10
  check "termination ends the program with code" "$EXIT_CODE" 0
  check "the saved size is kept" "$(grep -c "^Resolution = $1" "$GAME_DIR/Pictaro.prefs")" 1
}

for saved in 3 8; do
  echo "== windowed, saved size $saved"
  if start_game 1 $saved drop; then
    expect_fitting_window
    end_and_expect_saved $saved
  fi
done

for mode in 2 0; do
  echo "== mode $mode, saved window size 8"
  if start_game $mode 8 drop; then
    check "client area" "$(geometry)" "0 0 $SCREEN_W $SCREEN_H"
    end_and_expect_saved 8
  fi
done

echo "== borderless, saved 1366 x 768, to windowed with the next window size"
if start_game 2 2 drop; then
  MODE=2; OX=0; OY=0; PX=0; PY=0
  use_layout $SCREEN_W $SCREEN_H
  wait_menu
  press menu 2
  for i in $(seq 25); do shot; [ "$(colour menu 1)" = other ] && break; sleep 0.2; done
  # Borderless -> fullscreen -> windowed, then one step of the window size past 1366 x 768:
  # 1920 x 1080 does not fit with a title bar, so the row goes round to 1024 x 576.
  press settings 4
  press settings 4
  press settings 5
  press settings 6
  if new_window; then
    set -- $(geometry)
    check "the size after 1366 x 768" "$3 x $4" "1024 x 576"
    end_and_expect_saved 0
  fi
fi

finish
