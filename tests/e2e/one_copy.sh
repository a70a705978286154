#!/bin/sh
# One copy at a time, in a real X window: the game runs (windowed, borderless, fullscreen) with a
# saved picture and is minimised; a second start from the same folder ends by itself within
# seconds, shows no box, changes no file there (bytes and times; the first's own log only
# grows) and brings the first window back as the active one. When the first ends, its saved
# game is the one it had.
#   one_copy.sh DIST_DIR
# Needs the complete program folder, Xvfb, openbox, xdotool, xwininfo, xprop and cmp.
# Exits 77 (skipped) only when Xvfb is missing.
set -u
DIST=$1
E2E_TOOLS=cmp
. "$(dirname "$0")/x_session.sh"

SAVE=1-Nature.save

# A saved game of the set's first picture, every cell in the place of the one across the board.
saved_picture() {
  {
    printf '\001\000'
    i=143
    while [ $i -ge 0 ]; do printf "\\$(printf %o $i)"; i=$((i - 1)); done
    head -c $((146 * 15)) /dev/zero
  } >"$1/$SAVE"
}

# Every file of the folder but the first copy's log: name, size and modification time.
files_of() {
  find "$GAME_DIR" -type f ! -name 'Log *.log' -printf '%P %s %T@\n' | sort
}
logs_of() { find "$GAME_DIR" -name 'Log *.log' | sort; }

active_window() { xdotool getactivewindow 2>/dev/null || echo none; }
# wait_until SECONDS COMMAND...: true once the command succeeds, false at the deadline.
wait_until() {
  wait_deadline=$(($(date +%s) + $1))
  shift
  until "$@"; do
    [ "$(date +%s)" -lt "$wait_deadline" ] || return 1
    sleep 0.1
  done
}
game_is_active() { [ "$(active_window)" = "$WID" ]; }
game_is_not_active() { ! game_is_active; }
second_has_ended() { ! kill -0 "$OTHER_PID" 2>/dev/null; }

one_copy_test() {
  BEFORE_START=saved_picture start_game "$1" 1 drop || return
  cp "$GAME_DIR/$SAVE" "$WORK/saved"
  xdotool windowminimize --sync "$WID" 2>/dev/null
  wait_until 10 game_is_not_active || fail "mode $1: the game stays active when minimised"
  files_of >"$WORK/files-before"
  LOG=$(logs_of)
  cp "$LOG" "$WORK/log-before"

  (cd "$GAME_DIR" && exec ./pictaro /LOG --platform-record-message-boxes="$WORK/boxes-second.txt") \
    >"$WORK/second.txt" 2>&1 &
  OTHER_PID=$!
  if wait_until 10 second_has_ended; then
    wait "$OTHER_PID"
    check "mode $1: the second start ends with code" "$?" 0
  else
    fail "mode $1: the second start is still running"
    kill "$OTHER_PID"
    wait "$OTHER_PID"
  fi
  OTHER_PID=
  wait_until 10 game_is_active
  check "mode $1: the running game's window is active again" "$(active_window)" "$WID"
  check "mode $1: and shown" "$(xwininfo -id "$WID" | awk '/Map State:/ {print $3}')" IsViewable
  check "mode $1: the second start shows no box" "$(cat "$WORK/boxes-second.txt" 2>/dev/null)" ""
  check "mode $1: no file of the folder changed" \
    "$(files_of | diff "$WORK/files-before" - >/dev/null && echo none || echo changed)" none
  check "mode $1: the only log is the first's" "$(logs_of)" "$LOG"
  check "mode $1: which only grew" \
    "$(head -c "$(wc -c <"$WORK/log-before")" "$LOG" | cmp -s - "$WORK/log-before" &&
      echo kept || echo rewritten)" kept

  kill -TERM "$GAME_PID"
  wait_exit 10
  check "mode $1: the first copy ends with code" "$EXIT_CODE" 0
  check "mode $1: its saved game is the one it had" \
    "$(cmp -s "$GAME_DIR/$SAVE" "$WORK/saved" && echo same || echo changed)" same
  check "mode $1: its settings are written at exit" \
    "$(grep -c "GameScreen = $1" "$GAME_DIR/Pictaro.prefs")" 1
  [ "$EXIT_CODE" = running ] && { kill "$GAME_PID"; wait_exit 10; }
}

echo "== windowed"
one_copy_test 1
echo "== borderless"
one_copy_test 2
echo "== fullscreen"
one_copy_test 0
finish
