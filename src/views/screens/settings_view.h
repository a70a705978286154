// The settings screen's view: its panel, the pre-rendered rows of every value and the table.
// Showing another value or the highlight only changes which sprite an entry displays.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "display/resolution.h"
#include "platform/sprite.h"
#include "screens/sprite_numbers.h"

struct DrawState;
struct Game;

// The rows made at run time, held by handle: three per window size, two per language.
struct ResolutionRowSprites {
  platform::SpriteHandle Normal, Highlighted, Hidden;
};
struct LanguageRowSprites {
  platform::SpriteHandle Normal, Highlighted;
};

enum class RowLook { Normal, Highlighted, Hidden };

struct SettingsRowSprites {
  std::array<ResolutionRowSprites, kResolutionCount> Resolution;
  std::vector<LanguageRowSprites> Languages;  // parallel to LanguageList
  // What the language and window-size entries display; their table entries carry no sprite
  // number. A language of -1 shows nothing.
  int ShownLanguage = -1;
  RowLook LanguageLook = RowLook::Normal;
  int ShownResolution = -1;
  RowLook ResolutionLook = RowLook::Hidden;
};

// The top of a row's text box on its strip: the capitals stand in the strip's middle, with room
// above them for accents and below for a cedilla.
inline constexpr int kRowTextTop = 10;

void BuildSettingsView(Game& game);
// Every entry's sprite chosen from EditedSettings (the language from the LanguageList cursor),
// then entry n (0: none) highlighted; the window-size row shows its hidden look while the
// entries' table (shell/settings_rows.h) hides it for the copy.
void ShowSettings(Game& game, int n);
// Every entry at its place, opaque.
void DrawSettingsEntries(const Game& game);
// The menu scene, the panel and the entries.
void DrawSettingsScreen(const Game& game, DrawState& draw);
// The sprite entry n displays now; null for none.
platform::Sprite* SettingsEntrySprite(const Game& game, int n);
