#!/bin/sh
# The real program in a real X window, in each display mode: the window's size and position
# (a saved size larger than the screen opening at the largest that fits with its frame),
# minimise and activate freezing and resuming the loop, deactivation minimising the borderless
# window, the close request, and the pointer file.
#   screen_modes.sh DIST_DIR TESTS_PROGRAM
# Needs the complete program folder (the program and the archives beside it), Xvfb, openbox,
# xdotool, xwininfo, xprop and xmessage. Exits 77 (skipped) only when Xvfb is missing.
set -u
DIST=$1
TESTS=$2
E2E_TOOLS=xmessage
. "$(dirname "$0")/x_session.sh"

frame_extents() {  # prints "left right top bottom" (0 0 0 0 without a frame)
  xprop -id "$WID" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',' | grep . || echo 0 0 0 0
}
hidden() { xprop -id "$WID" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN && echo yes || echo no; }
cpu_ticks() { awk '{print $14 + $15}' /proc/"$GAME_PID"/stat; }
# Processor ticks the game spends in two seconds.
ticks_in_two_seconds() {
  a=$(cpu_ticks); sleep 2; b=$(cpu_ticks); echo $((b - a))
}
# Alt+F4 typed into the active window: the window manager asks the window to close.
close_request() {
  xdotool windowactivate --sync "$WID" 2>/dev/null
  xdotool key --delay 100 alt+F4
}
log_has() { grep -q "$1" "$GAME_DIR"/Log*.log && echo yes || echo no; }
expect_centred() {  # expect_centred OUTER_W OUTER_H: the frame's top-left corner
  set -- $(geometry) $(frame_extents) "$1" "$2"
  x=$1; y=$2; left=$5; top=$7; ow=$9; oh=${10}
  ex=$(( (SCREEN_W - ow) / 2 )); [ $ex -lt 0 ] && ex=0
  ey=$(( (SCREEN_H - oh) / 2 )); [ $ey -lt 0 ] && ey=0
  check "outer left edge" $((x - left)) $ex
  check "outer top edge" $((y - top)) $ey
}
expect_windowed() {  # expect_windowed W H: a W x H client area, its frame centred
  set -- $(geometry) "$1" "$2"
  check "client size" "$3 x $4" "$5 x $6"
  set -- $(frame_extents) "$5" "$6"
  expect_centred $(($5 + $1 + $2)) $(($6 + $3 + $4))
}

echo "== windowed, 1024 x 576, without the pointer file"
if start_game 1 0 drop; then
  expect_windowed 1024 576
  check "log: windowed screen opened" "$(log_has 'Opening screen (Windowed):		OK')" yes
  # The program's icon: 64 x 64, with the artwork's opaque navy ground (ARGB 0xFF142B69).
  icon=$(xprop -id "$WID" -notype -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON |
    sed -n 's/^_NET_WM_ICON=//p')
  check "window icon size" "$(echo "$icon" | cut -d, -f1-2)" "64, 64"
  check "window icon shows the artwork" \
    "$(echo "$icon" | tr ',' '\n' | grep -c '^ *4279511913$' | awk '{print ($1 > 500)}')" 1
  active=$(ticks_in_two_seconds)
  xdotool windowminimize --sync "$WID"
  sleep 0.5
  check "minimised" "$(hidden)" yes
  inactive=$(ticks_in_two_seconds)
  echo "processor ticks in 2 s: active $active, minimised $inactive"
  # Asleep 100 ms per frame and drawing nothing: next to no processor time.
  [ "$inactive" -le 10 ] || fail "minimised game used $inactive ticks in 2 s"
  [ "$active" -gt $((2 * inactive)) ] || fail "the active loop ran no faster than the frozen one"
  xdotool windowactivate --sync "$WID"
  sleep 0.5
  check "activated again" "$(hidden)" no
  resumed=$(ticks_in_two_seconds)
  [ "$resumed" -gt $((2 * inactive)) ] || fail "the loop did not resume ($resumed ticks)"
  close_request
  wait_exit 10
  check "close request ends the program with code" "$EXIT_CODE" 0
  check "settings written at exit" "$(grep -c 'GameScreen = 1' "$GAME_DIR/Pictaro.prefs")" 1
  check "no message box" "$(cat "$GAME_DIR/boxes.txt" 2>/dev/null)" ""
fi

echo "== windowed, 3840 x 2160 saved on a 1920 x 1080 screen: the largest size that fits"
if start_game 1 8 keep; then
  # With its title bar 1920 x 1080 does not fit either.
  expect_windowed 1366 768
  kill -TERM "$GAME_PID"
  wait_exit 10
  check "termination ends the program with code" "$EXIT_CODE" 0
  check "the saved size is kept" "$(grep -c 'Resolution = 8' "$GAME_DIR/Pictaro.prefs")" 1
fi

echo "== borderless"
if start_game 2 1 keep; then
  check "client area" "$(geometry)" "0 0 $SCREEN_W $SCREEN_H"
  check "log: borderless screen opened" "$(log_has 'Opening screen (Borderless):		OK')" yes
  xmessage -geometry 200x100+10+10 "another program" &
  OTHER_PID=$!
  OTHER=$(timeout 10 xdotool search --sync --onlyvisible --name '^xmessage$' | head -n 1)
  xdotool windowactivate --sync "$OTHER"
  sleep 1
  check "switching away minimises the borderless window" "$(hidden)" yes
  xdotool windowactivate --sync "$WID"
  sleep 0.5
  check "activated again" "$(hidden)" no
  check "and covers the screen" "$(geometry)" "0 0 $SCREEN_W $SCREEN_H"
  kill "$OTHER_PID"; wait "$OTHER_PID" 2>/dev/null; OTHER_PID=
  xdotool windowactivate --sync "$WID"
  close_request
  wait_exit 10
  check "close request ends the program with code" "$EXIT_CODE" 0
fi

echo "== fullscreen"
if start_game 0 1 keep; then
  check "client area" "$(geometry)" "0 0 $SCREEN_W $SCREEN_H"
  check "fullscreen state" \
    "$(xprop -id "$WID" _NET_WM_STATE | grep -c _NET_WM_STATE_FULLSCREEN)" 1
  check "log: fullscreen opened" "$(log_has 'Opening screen (Fullscreen):		OK')" yes
  close_request
  wait_exit 2
  check "a close request is not seen in fullscreen" "$EXIT_CODE" running
  kill -TERM "$GAME_PID"
  wait_exit 10
  check "termination ends the program with code" "$EXIT_CODE" 0
  check "settings written at exit" "$(grep -c 'GameScreen = 0' "$GAME_DIR/Pictaro.prefs")" 1
fi

echo "== the pointer file becomes the window's pointer under X"
SDL_VIDEODRIVER=x11 "$TESTS" --gtest_filter='CursorFile.AGoodFileBecomesTheWindowsPointer' \
  >"$WORK/cursor.log" 2>&1
if grep -q '\[  PASSED  \] 1 test' "$WORK/cursor.log"; then echo "ok: colour pointer made"
else cat "$WORK/cursor.log"; fail "the pointer test did not pass under X"; fi

finish
