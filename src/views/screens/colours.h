// The game's five colours.
#pragma once

#include "platform/sprite.h"

// Inline constants, so many source files can include this header and each colour stays a single
// object.
inline constexpr platform::Rgb PanelBlue{23, 120, 181};
inline constexpr platform::Rgb White{255, 255, 255};
inline constexpr platform::Rgb ButtonNavy{20, 43, 105};
inline constexpr platform::Rgb ButtonCyan{0, 153, 204};
inline constexpr platform::Rgb AccentOrange{246, 130, 52};
