#!/bin/sh
# The settings screen in a real X window: from borderless to windowed 1280 x 720 and then to
# fullscreen, each chosen on the settings screen with the screen-mode row and applied with OK.
# After each reopen the new window's real size is read from the X server; at the end Escape
# quits and the settings file holds the last choice.
#   settings_reopen.sh DIST_DIR PROBE_PROGRAM
# Needs the complete program folder, Xvfb, openbox, xdotool, xwininfo and xprop.
# Exits 77 (skipped) only when Xvfb is missing.
set -u
DIST=$1
PROBE=$2
E2E_TOOLS=
. "$(dirname "$0")/x_session.sh"

# at TABLE N WIDTH HEIGHT: the centre of a button or row as the game lays it out for that size.
at() {
  "$PROBE" buttons "$DIST" "$3" "$4" |
    awk -v t="$1" -v n="$2" '$1 == t && $2 == n {print int(($3 + $5) / 2), int(($4 + $6) / 2)}'
}
# press TABLE N WIDTH HEIGHT: the pointer rests on it for a few frames, then a left click.
press() {
  set -- $(at "$@")
  [ $# -eq 2 ] || { fail "no place for $*"; return; }
  xdotool mousemove --window "$WID" "$1" "$2"
  sleep 0.3
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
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
size() { set -- $(geometry); echo "$3 x $4"; }
fullscreen_state() {
  xprop -id "$WID" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN && echo yes || echo no
}
log_count() { grep -c "$1" "$GAME_DIR"/Log*.log; }

echo "== borderless, then windowed 1280 x 720, then fullscreen"
start_game 2 1 keep || finish
xdotool windowactivate --sync "$WID" 2>/dev/null
check "borderless size" "$(size)" "$SCREEN_W x $SCREEN_H"
sleep 3  # the splash and its slide

press menu 2 $SCREEN_W $SCREEN_H
press settings 4 $SCREEN_W $SCREEN_H  # borderless -> fullscreen
press settings 4 $SCREEN_W $SCREEN_H  # fullscreen -> windowed; the size stays 1280 x 720
press settings 6 $SCREEN_W $SCREEN_H
if new_window; then
  check "windowed size after the reopen" "$(size)" "1280 x 720"
  check "windowed opening logged" "$(log_count 'Opening screen (Windowed):')" 1
  sleep 1.5  # the slide again
  xdotool windowactivate --sync "$WID" 2>/dev/null
  press menu 2 1280 720
  press settings 4 1280 720  # windowed -> borderless
  press settings 4 1280 720  # borderless -> fullscreen
  press settings 6 1280 720
  if new_window; then
    check "fullscreen size after the reopen" "$(size)" "$SCREEN_W x $SCREEN_H"
    check "fullscreen state" "$(fullscreen_state)" yes
    check "fullscreen opening logged" "$(log_count 'Opening screen (Fullscreen):')" 1
  fi
fi
# The reopen replays the splash slide, which ignores Escape; a slow machine may still be in it,
# so Escape is pressed again until the main menu takes it and the program ends.
for attempt in $(seq 20); do
  xdotool windowactivate --sync "$WID" 2>/dev/null
  xdotool key --delay 100 Escape
  wait_exit 1
  [ "$EXIT_CODE" = running ] || break
done
check "Escape ends the program with code" "$EXIT_CODE" 0
check "the last mode written at exit" "$(grep -c 'GameScreen = 0' "$GAME_DIR/Pictaro.prefs")" 1
check "the window size written at exit" "$(grep -c 'Resolution = 1' "$GAME_DIR/Pictaro.prefs")" 1
check "no message box" "$(cat "$GAME_DIR/boxes.txt" 2>/dev/null)" ""
[ "$EXIT_CODE" = running ] && { kill "$GAME_PID"; wait_exit 10; }
finish
