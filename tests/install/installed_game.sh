#!/bin/sh
# The game installed as a packager and as a player install it, and run from there.
# cmake --install into a DESTDIR with the prefix /usr and into a prefix of its own puts every
# file where the GNU directories say; the desktop entry, the metadata and the manual pages pass
# their validators and name what is installed. The installed game, started under Xvfb from a
# folder of its own with a HOME of its own, shows the main menu and, ended by Escape, writes its
# settings to the per-user folder and nothing anywhere else. Sets made by the installed set
# maker with --install are listed after the shipped ones and played; one named like a shipped
# set is hidden by it.
#   installed_game.sh BUILD_DIR PROBE APP_ID BINDIR GAMEDIR DATAROOTDIR MANDIR DOCDIR
# (the directories relative to the prefix). Exits 77 (skipped) only when Xvfb is missing.
set -u
BUILD=$1 PROBE=$2 APP_ID=$3 BINDIR=$4 GAMEDIR=$5 DATAROOTDIR=$6 MANDIR=$7 DOCDIR=$8
E2E_TOOLS="xwd desktop-file-validate appstreamcli man file rsvg-convert"
. "$(dirname "$0")/../e2e/x_session.sh"

# --- the installed tree ----------------------------------------------------------------------
ICON_SIZES="16 22 24 32 48 64 128 256"
expect_file() {  # expect_file PATH [executable]
  if [ ! -f "$1" ]; then fail "missing: $1"; return; fi
  [ "${2:-}" = executable ] && [ ! -x "$1" ] && fail "not executable: $1"
  return 0
}
expect_tree() {  # expect_tree PREFIX
  for f in pictaro pictaro-setmaker; do expect_file "$1/$BINDIR/$f" executable; done
  expect_file "$1/$GAMEDIR/pictaro" executable
  for f in Pictaro.data Pictaro.languages Pictaro.pointer CREDITS.md 1-Nature.ptro \
           2-AnimalsAndFlowers.ptro 3-SkySpaceAndObjects.ptro 4-Art.ptro; do
    expect_file "$1/$GAMEDIR/$f"
  done
  [ -n "$(ls "$1/$GAMEDIR/licences" 2>/dev/null)" ] || fail "no licences in $1/$GAMEDIR"
  expect_file "$1/$DATAROOTDIR/applications/$APP_ID.desktop"
  expect_file "$1/$DATAROOTDIR/metainfo/$APP_ID.metainfo.xml"
  for size in $ICON_SIZES; do
    icon=$1/$DATAROOTDIR/icons/hicolor/${size}x$size/apps/$APP_ID.png
    expect_file "$icon"
    check "icon ${size}x$size" "$(file -b "$icon" | cut -d, -f1,2)" "PNG image data, $size x $size"
  done
  expect_file "$1/$DATAROOTDIR/icons/hicolor/scalable/apps/$APP_ID.svg"
  for page in pictaro pictaro-setmaker; do expect_file "$1/$MANDIR/man6/$page.6.gz"; done
  for f in copyright changelog.gz; do expect_file "$1/$DOCDIR/$f"; done
}

echo "== cmake --install into a DESTDIR, prefix /usr"
ROOT=$WORK/root
DESTDIR=$ROOT ${CMAKE:-cmake} --install "$BUILD" --prefix /usr >"$WORK/install-root.log" 2>&1 ||
  { cat "$WORK/install-root.log"; fail "cmake --install with DESTDIR"; }
expect_tree "$ROOT/usr"
check "everything under the DESTDIR's /usr" "$(ls "$ROOT")" usr

echo "== cmake --install into a prefix of its own"
PREFIX=$WORK/prefix
${CMAKE:-cmake} --install "$BUILD" --prefix "$PREFIX" >"$WORK/install-prefix.log" 2>&1 ||
  { cat "$WORK/install-prefix.log"; fail "cmake --install with a prefix"; }
expect_tree "$PREFIX"
[ $FAILURES -eq 0 ] || finish

echo "== the desktop entry, the metadata and the manual pages"
DESKTOP=$PREFIX/$DATAROOTDIR/applications/$APP_ID.desktop
METAINFO=$PREFIX/$DATAROOTDIR/metainfo/$APP_ID.metainfo.xml
check "desktop-file-validate" "$(desktop-file-validate "$DESKTOP" 2>&1)" ""
appstreamcli validate --no-net "$METAINFO" >"$WORK/appstream.txt" 2>&1
check "appstreamcli validate --no-net" "$?" 0
cat "$WORK/appstream.txt"
entry() { sed -n "s/^$1=//p" "$DESKTOP"; }
check "the entry starts the installed launcher" "$(ls "$PREFIX/$BINDIR/$(entry Exec)")" \
  "$PREFIX/$BINDIR/pictaro"
check "the entry's icon is installed" "$(entry Icon)" "$APP_ID"
check "the entry's categories" "$(entry Categories)" "Game;LogicGame;"
check "the metadata launches the entry" \
  "$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$METAINFO")" \
  "$APP_ID.desktop"
for b in $(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$METAINFO"); do
  expect_file "$PREFIX/$BINDIR/$b" executable
done
for page in pictaro pictaro-setmaker; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$PREFIX/$MANDIR/man6/$page.6.gz" 2>&1 >/dev/null)
  check "man page $page without warnings" "$warnings" ""
done
# The program folder the page names is the one of each install's own prefix.
for tree in "$PREFIX|$PREFIX" "$ROOT/usr|/usr"; do
  at=${tree%%|*} prefix=${tree#*|}
  check "man page names the program folder under $prefix" \
    "$(gzip -dc "$at/$MANDIR/man6/pictaro.6.gz" | sed -n 's/^\.RI ( \(\/.*\)$/\1/p')" \
    "$prefix/$GAMEDIR"
done

# --- the installed game ----------------------------------------------------------------------
export HOME="$WORK/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
USER_DIR="$HOME/.local/share/orvanel game studio/Pictaro!"
RUN=$WORK/run  # the folder the game is started from
mkdir -p "$RUN"
find "$PREFIX" | sort >"$WORK/tree-before"

# Two sets of solid pictures, one named like a shipped set.
GREEN="0 200 100"
MAGENTA="255 0 255"
solid_images() {  # solid_images NAME "R G B": sixteen 64 x 36 PNGs, their paths on stdout
  set -- "$1" $2
  for i in $(seq 10 25); do
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="36"><rect width="64" height="36" fill="rgb(%s,%s,%s)"/></svg>' \
      "$2" "$3" "$4" >"$WORK/$1.svg"
    rsvg-convert -o "$WORK/$1-$i.png" "$WORK/$1.svg" && echo "$WORK/$1-$i.png"
  done
}
SETMAKER=$PREFIX/$BINDIR/pictaro-setmaker
"$SETMAKER" create --install Mine.ptro --title Mine $(solid_images green "$GREEN") \
  >"$WORK/setmaker.txt" 2>&1 || { cat "$WORK/setmaker.txt"; fail "set maker --install Mine.ptro"; }
"$SETMAKER" create --install 1-Nature.ptro --title "Not the sample" \
  $(solid_images magenta "$MAGENTA") >"$WORK/setmaker.txt" 2>&1 ||
  { cat "$WORK/setmaker.txt"; fail "set maker --install 1-Nature.ptro"; }
check "the sets in the per-user folder" "$(cd "$USER_DIR" && ls)" "1-Nature.ptro
Mine.ptro"

W=$SCREEN_W
H=$SCREEN_H
"$PROBE" buttons "$PREFIX/$GAMEDIR" $W $H >"$WORK/buttons" || fail "no button places"
"$PROBE" layout $W $H >"$WORK/layout" || fail "no layout"
[ $FAILURES -eq 0 ] || finish

launch() {  # the installed launcher from the run folder; sets GAME_PID, WID, OX, OY
  (cd "$RUN" && exec "$PREFIX/$BINDIR/pictaro" /LOG \
    --platform-record-message-boxes="$WORK/boxes.txt") >"$WORK/output.txt" 2>&1 &
  GAME_PID=$!
  WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pictaro! ' | head -n 1)
  if [ -z "$WID" ]; then
    fail "no window appeared"
    cat "$WORK/output.txt" "$WORK/boxes.txt" 2>/dev/null
    finish
  fi
  sleep 1
  set -- $(geometry)
  OX=$1; OY=$2
  xdotool mousemove $((OX + 5)) $((OY + 5))  # off the buttons, so none is highlighted
}
shot() { xwd -root -silent >"$WORK/now.xwd"; }
px() { "$PROBE" pixels "$WORK/now.xwd" $((OX + $1)) $((OY + $2)); }  # px X Y: "R G B"
near() {  # near "R G B" "R G B" TOLERANCE
  echo "$1 $2" | awk -v t="$3" '{for (i = 1; i <= 3; i++) {d = $i - $(i + 3);
    if (d < 0) d = -d; if (d > t) exit 1}}'
}
button_centre() {
  awk -v t="$1" -v n="$2" '$1 == t && $2 == n {print int(($3 + $5) / 2), int(($4 + $6) / 2)}' \
    "$WORK/buttons"
}
thumb_centre() {
  awk -v n="$1" '$1 == "thumb" && $2 == n {print int(($3 + $5) / 2), int(($4 + $6) / 2)}' \
    "$WORK/layout"
}
cell_centre() {  # cell_centre C
  awk -v c="$1" '$1 == "board" {t = $2; print $3 + int(c / 9) * t + int(t / 2),
    $4 + (c % 9) * t + int(t / 2)}' "$WORK/layout"
}
pill_point() {  # the flat fill of a button's pill, left of its caption (30, 70 of the 520 x 140 art)
  awk -v t="$1" -v n="$2" '$1 == t && $2 == n {print $3 + int(($5 - $3) * 30 / 520),
    int(($4 + $6) / 2)}' "$WORK/buttons"
}
menu_up() {
  near "$(px $(pill_point menu 1))" "20 43 105" 6 && near "$(px $(pill_point menu 5))" "20 43 105" 6
}
wait_for() {  # wait_for DESCRIPTION SECONDS TEST...
  desc=$1; n=$(($2 * 5)); shift 2
  while [ $n -gt 0 ]; do
    shot
    if "$@"; then echo "ok: $desc"; return 0; fi
    sleep 0.2
    n=$((n - 1))
  done
  fail "$desc"
  return 1
}
press() {  # press X Y
  xdotool mousemove $((OX + $1)) $((OY + $2))
  sleep 0.2
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
}
wheel_down() { xdotool click 5; sleep 0.3; }
shows() { near "$(px $1 $2)" "$3" "$4"; }  # shows X Y "R G B" TOLERANCE

echo "== the installed game: main menu, Escape"
launch
check "the window's class is the entry's StartupWMClass" \
  "$(xprop -id "$WID" WM_CLASS | sed 's/.* = //')" "\"$(entry StartupWMClass)\", \"$(entry StartupWMClass)\""
wait_for "the main menu came up" 20 menu_up
xdotool windowactivate --sync "$WID" 2>/dev/null
xdotool key --delay 100 Escape
wait_exit 10
check "Escape on the main menu ends the program with code" "$EXIT_CODE" 0
[ "$EXIT_CODE" = running ] && { kill "$GAME_PID"; wait_exit 10; finish; }
check "no message box" "$(cat "$WORK/boxes.txt" 2>/dev/null)" ""
check "settings written to the per-user folder" \
  "$(grep -c 'GameScreen = 2' "$USER_DIR/Pictaro.prefs" 2>/dev/null)" 1
LOG=$(ls "$USER_DIR"/Log*.log 2>/dev/null | head -n 1)
check "the log's GameDir is the installed program folder" \
  "$(tr -d '\r' <"$LOG" | sed -n 's/^GameDir:\t\t//p')" "$(readlink -f "$PREFIX/$GAMEDIR")/"
check "the log's SaveTo is the per-user folder" \
  "$(tr -d '\r' <"$LOG" | sed -n 's/^SaveTo:\t\t//p')" "$USER_DIR/"
check "nothing written in the run folder" "$(ls -A "$RUN")" ""
find "$PREFIX" | sort >"$WORK/tree-after"
check "nothing written in the installed tree" \
  "$(cmp -s "$WORK/tree-before" "$WORK/tree-after" && echo unchanged || echo changed)" unchanged

echo "== the per-user set listed and played"
launch
wait_for "the main menu came up" 20 menu_up || finish
press $(button_centre menu 1)
sleep 1
# The four shipped sets, then Mine: four turns reach it, a fifth finds no set after it.
for i in 1 2 3 4; do wheel_down; done
wait_for "the fifth set is the user's Mine" 5 shows $(thumb_centre 0) "$GREEN" 12
wheel_down
wait_for "no set after it" 2 shows $(thumb_centre 0) "$GREEN" 12
press $(thumb_centre 0)
# The board is built under the preview's shadow (60 % black), which a click takes away.
wait_for "its first picture built on the board under the preview" 10 \
  shows $(cell_centre 143) "0 80 40" 12 || finish
press $((W / 2)) $((H / 2))
wait_for "a click uncovered the board" 5 shows $(cell_centre 143) "$GREEN" 12
kill -TERM "$GAME_PID"
wait_exit 10
check "a termination request ends the program with code" "$EXIT_CODE" 0
check "the set's progress written to the per-user folder" \
  "$(wc -c <"$USER_DIR/Mine.save" 2>/dev/null | tr -d ' ')" 2336
finish
