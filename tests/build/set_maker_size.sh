#!/bin/sh
# The set maker carries the core and the platform's base alone: it asks the dynamic linker for
# neither SDL2_mixer nor SDL2_ttf, nor for any of SDL's window, renderer, event, input or audio
# functions, and its stripped size stays under 0.45 of the game's. The game's own imports go
# through the same patterns first, so that a pattern that matches nothing fails here.
#   set_maker_size.sh SET_MAKER GAME
set -eu
maker=$1
game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

libraries() { readelf -d "$1" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'; }
media_libraries() { libraries "$1" | grep -E 'SDL2_mixer|SDL2_ttf' || true; }
media_symbols() {
  nm -D --undefined-only "$1" | awk '{print $NF}' | sed 's/@.*//' |
    grep -E '^(Mix_|TTF_)|^SDL_.*(Window|Render|Texture|Event|Cursor|MessageBox|Display|Video|Joystick|GameController|Audio|Keyboard|Mouse|Scancode|Key)|^SDL_(Init|InitSubSystem|Quit|QuitSubSystem)$' ||
    true
}

for pattern in SDL2_mixer SDL2_ttf; do
  media_libraries "$game" | grep -q "$pattern" || { echo "the game links no $pattern: the check is blind"; status=1; }
done
for symbol in SDL_CreateWindow SDL_CreateRenderer SDL_PollEvent Mix_OpenAudio TTF_Init; do
  media_symbols "$game" | grep -qx "$symbol" || { echo "the game's $symbol is not seen: the check is blind"; status=1; }
done

echo "the set maker's libraries: $(libraries "$maker" | tr '\n' ' ')"
found=$(media_libraries "$maker")
if [ -n "$found" ]; then
  echo "the set maker links $(echo $found)"
  status=1
fi
found=$(media_symbols "$maker")
if [ -n "$found" ]; then
  echo "the set maker asks for media functions: $(echo $found)"
  status=1
fi

strip -o "$work/maker" "$maker"
strip -o "$work/game" "$game"
maker_size=$(wc -c <"$work/maker")
game_size=$(wc -c <"$work/game")
ratio=$(awk -v m="$maker_size" -v g="$game_size" 'BEGIN { printf "%.3f", m / g }')
echo "stripped: set maker $maker_size bytes, game $game_size bytes, ratio $ratio"
if ! awk -v m="$maker_size" -v g="$game_size" 'BEGIN { exit !(m < 0.45 * g) }'; then
  echo "the set maker is not under 0.45 of the game's size"
  status=1
fi
exit $status
