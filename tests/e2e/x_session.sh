# Sourced by the real-window tests: a private X server (Xvfb on a display number nobody uses)
# with openbox, the game started from a fresh copy of the program folder, and the checks.
# Set DIST (the complete program folder) and E2E_TOOLS (the further tools the test runs) first,
# and SCREEN_W and SCREEN_H for a screen other than 1920 x 1080.
# Exits 77 (skipped) only when Xvfb is missing, 1 when another tool is. Everything started here
# is stopped by its PID on exit (the test's own second program goes in OTHER_PID).
SCREEN_W=${SCREEN_W:-1920}
SCREEN_H=${SCREEN_H:-1080}

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: Xvfb is not installed"
  exit 77
fi
for tool in openbox xdotool xwininfo xprop $E2E_TOOLS; do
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

# --- reading the screen ------------------------------------------------------------------------
shot() { xwd -root -silent >"$WORK/$1.xwd"; }  # shot NAME
near() {  # near "R G B" "R G B" [TOLERANCE]: every channel within the tolerance (6)
  echo "$1 $2" | awk -v t="${3:-6}" '{for (i = 1; i <= 3; i++) {d = $i - $(i + 3);
    if (d < 0) d = -d; if (d > t) exit 1}}'
}
# wait_for DESCRIPTION SECONDS TEST...: shots ("now") until the test passes.
wait_for() {
  desc=$1; n=$(($2 * 10)); shift 2
  while [ $n -gt 0 ]; do
    shot now
    if "$@"; then return 0; fi
    sleep 0.1
    n=$((n - 1))
  done
  fail "$desc"
  return 1
}
# The test's end: its exit code from the failures counted.
finish() {
  if [ $FAILURES -ne 0 ]; then echo "$FAILURES failure(s)"; exit 1; fi
  echo "all passed"
  exit 0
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
# log and with message boxes recorded; sets GAME_DIR, GAME_PID and WID. A command named in
# BEFORE_START is run with GAME_DIR before the game starts.
start_game() {
  GAME_DIR=$WORK/game-$1-$2
  mkdir -p "$GAME_DIR"
  cp -R "$DIST"/. "$GAME_DIR"/
  [ "$3" = keep ] || rm -f "$GAME_DIR/Pictaro.pointer"
  printf '[Settings]\r\nLanguage=en_GB\r\nMusic=0\r\nGameScreen=%s\r\nResolution=%s\r\n' "$1" "$2" \
    >"$GAME_DIR/Pictaro.prefs"
  [ -z "${BEFORE_START:-}" ] || $BEFORE_START "$GAME_DIR"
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
