#!/bin/sh
# The real program in a real X window, in each display mode: the window's size and position,
# minimise and activate freezing and resuming the loop, deactivation minimising the borderless
# window, the close request, and the pointer file.
#   screen_modes.sh DIST_DIR TESTS_PROGRAM
# Needs the complete program folder (the program and the archives beside it), Xvfb, openbox,
# xdotool, xwininfo, xprop and xmessage. Exits 77 (skipped) only when Xvfb is missing.
set -u
DIST=$1
TESTS=$2
SCREEN_W=1920
SCREEN_H=1080

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: Xvfb is not installed"
  exit 77
fi
for tool in openbox xdotool xwininfo xprop xmessage; do
  command -v $tool >/dev/null 2>&1 || { echo "FAIL: $tool is not installed"; exit 1; }
done

WORK=$(mktemp -d)
XVFB_PID=
WM_PID=
GAME_PID=
OTHER_PID=
FAILURES=0

cleanup() {
  for pid in $GAME_PID $OTHER_PID $WM_PID $XVFB_PID; do kill "$pid" 2>/dev/null; done
  for pid in $GAME_PID $OTHER_PID $WM_PID $XVFB_PID; do wait "$pid" 2>/dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

fail() { echo "FAIL: $*"; FAILURES=$((FAILURES + 1)); }
check() {  # check DESCRIPTION ACTUAL EXPECTED
  if [ "$2" = "$3" ]; then echo "ok: $1 ($2)"; else fail "$1: got '$2', expected '$3'"; fi
}

# A display number nobody uses.
N=90
while [ -e /tmp/.X11-unix/X$N ] || [ -e /tmp/.X$N-lock ]; do N=$((N + 1)); done
export DISPLAY=:$N
Xvfb :$N -screen 0 ${SCREEN_W}x${SCREEN_H}x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for i in $(seq 50); do xdpyinfo >/dev/null 2>&1 || xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
for i in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done

unset SDL_VIDEODRIVER SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
export SDL_AUDIODRIVER=dummy

# start_game MODE RESOLUTION KEEP_POINTER: a fresh copy of the program folder, started with the
# log and with message boxes recorded; sets GAME_DIR, GAME_PID and WID.
start_game() {
  GAME_DIR=$WORK/game-$1-$2
  mkdir -p "$GAME_DIR"
  cp -R "$DIST"/. "$GAME_DIR"/
  [ "$3" = keep ] || rm -f "$GAME_DIR/Pictaro.pointer"
  printf '[Settings]\r\nLanguage=en_GB\r\nMusic=0\r\nGameScreen=%s\r\nResolution=%s\r\n' "$1" "$2" \
    >"$GAME_DIR/Pictaro.prefs"
  (cd "$GAME_DIR" && exec ./pictaro /LOG --platform-record-message-boxes="$GAME_DIR/boxes.txt") \
    >"$GAME_DIR/output.txt" 2>&1 &
  GAME_PID=$!
  WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pictaro! 1\.0\.0\.0 - ' | head -n 1)
  if [ -z "$WID" ]; then
    fail "mode $1: no window appeared"
    [ -f "$GAME_DIR/boxes.txt" ] && cat "$GAME_DIR/boxes.txt"
    return 1
  fi
  sleep 1  # let the window manager place it
}

geometry() {  # prints "x y width height" of the client area
  xwininfo -id "$WID" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
frame_extents() {  # prints "left right top bottom" (0 0 0 0 without a frame)
  xprop -id "$WID" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',' | grep . || echo 0 0 0 0
}
hidden() { xprop -id "$WID" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN && echo yes || echo no; }
cpu_ticks() { awk '{print $14 + $15}' /proc/"$GAME_PID"/stat; }
# Processor ticks the game spends in two seconds.
ticks_in_two_seconds() {
  a=$(cpu_ticks); sleep 2; b=$(cpu_ticks); echo $((b - a))
}
wait_exit() {  # wait_exit SECONDS: sets EXIT_CODE to the game's exit code, or "running"
  EXIT_CODE=running
  for i in $(seq $(($1 * 10))); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      wait "$GAME_PID"
      EXIT_CODE=$?
      GAME_PID=
      return
    fi
    sleep 0.1
  done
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

echo "== windowed, 1024 x 576, without the pointer file"
if start_game 1 0 drop; then
  set -- $(geometry)
  check "client size" "$3 x $4" "1024 x 576"
  set -- $(frame_extents)
  expect_centred $((1024 + $1 + $2)) $((576 + $3 + $4))
  check "log: windowed screen opened" "$(log_has 'Opening screen (Windowed):		OK')" yes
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

echo "== windowed, 3840 x 2160 on a 1920 x 1080 screen"
if start_game 1 8 keep; then
  set -- $(geometry)
  check "client size" "$3 x $4" "3840 x 2160"
  set -- $(frame_extents)
  expect_centred $((3840 + $1 + $2)) $((2160 + $3 + $4))
  kill -TERM "$GAME_PID"
  wait_exit 10
  check "termination ends the program with code" "$EXIT_CODE" 0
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

if [ $FAILURES -ne 0 ]; then echo "$FAILURES failure(s)"; exit 1; fi
echo "all passed"
