#!/bin/sh
# The set maker carries the core and the platform's base alone: no SDL at all (no SDL library
# asked for, no SDL function in it), neither SDL2_mixer nor SDL2_ttf, and its stripped size
# stays under 0.45 of the game's. The game goes through the same patterns first, so that a
# pattern that matches nothing fails here. A Linux build is read through its dynamic imports;
# a Windows one (.exe, static) through the symbols of its unstripped programs.
#   set_maker_size.sh SET_MAKER GAME
set -eu
maker=$1
game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

case "$maker" in
  *.exe)
    tools=x86_64-w64-mingw32-
    libraries() { ${tools}objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p'; }
    symbols() { ${tools}nm "$1" | awk 'NF >= 2 {print $NF}'; }
    ;;
  *)
    tools=
    libraries() { readelf -d "$1" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'; }
    symbols() { nm -D --undefined-only "$1" | awk '{print $NF}' | sed 's/@.*//'; }
    ;;
esac
sdl_libraries() { libraries "$1" | grep -E 'SDL2' || true; }
sdl_symbols() { symbols "$1" | grep -E '^(SDL_|Mix_|TTF_)' || true; }
media_symbols() {
  sdl_symbols "$1" |
    grep -E '^(Mix_|TTF_)|^SDL_.*(Window|Render|Texture|Event|Cursor|MessageBox|Display|Video|Joystick|GameController|Audio|Keyboard|Mouse|Scancode|Key)|^SDL_(Init|InitSubSystem|Quit|QuitSubSystem)$' ||
    true
}

if [ -z "$tools" ]; then
  for pattern in SDL2-2.0 SDL2_mixer SDL2_ttf; do
    sdl_libraries "$game" | grep -q "$pattern" || { echo "the game links no $pattern: the check is blind"; status=1; }
  done
fi
for symbol in SDL_CreateWindow SDL_CreateRenderer SDL_PollEvent Mix_OpenAudio TTF_Init; do
  media_symbols "$game" | grep -qx "$symbol" || { echo "the game's $symbol is not seen: the check is blind"; status=1; }
done

echo "the set maker's libraries: $(libraries "$maker" | tr '\n' ' ')"
found=$(sdl_libraries "$maker")
if [ -n "$found" ]; then
  echo "the set maker links $(echo $found)"
  status=1
fi
found=$(sdl_symbols "$maker")
if [ -n "$found" ]; then
  echo "the set maker carries SDL functions: $(echo $found | cut -c1-400)"
  status=1
fi

${tools}strip -o "$work/maker" "$maker"
${tools}strip -o "$work/game" "$game"
maker_size=$(wc -c <"$work/maker")
game_size=$(wc -c <"$work/game")
ratio=$(awk -v m="$maker_size" -v g="$game_size" 'BEGIN { printf "%.3f", m / g }')
echo "stripped: set maker $maker_size bytes, game $game_size bytes, ratio $ratio"
if ! awk -v m="$maker_size" -v g="$game_size" 'BEGIN { exit !(m < 0.45 * g) }'; then
  echo "the set maker is not under 0.45 of the game's size"
  status=1
fi
exit $status
