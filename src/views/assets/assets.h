// The asset archive "Pictaro.data" and the catalogue of numbered sprites, the five sounds and
// the six font slots, loaded in three passes: font (F), sounds (S), images, sizes and fonts (I).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/sprite.h"
#include "screens/sprite_numbers.h"

struct Game;

// RowStrip's natural size. A row's box is 60 units high; the strip has four rows more, so that
// the accents over capitals and a cedilla below the line fit on it in RowFont.
inline constexpr int kRowStripWidth = 1200, kRowStripHeight = 68;

enum FontSlot : int {
  ButtonFont = 0,
  TitleFont = 1,
  CreditsFont = 2,
  RowFont = 3,
  BodyFont = 4,
  SetTitleFont = 5,
};
inline constexpr int kFontSlots = 6;

struct Assets {
  std::array<platform::SpriteHandle, kSpriteSlots> Sprites;
  std::array<platform::FontHandle, kFontSlots> Fonts;
  // The font file's bytes, kept for the process: every slot is opened from them.
  std::shared_ptr<const std::vector<std::uint8_t>> FontFile;
};

// Null when the sprite or slot does not exist (not loaded, or an image that did not decode).
platform::Sprite* AssetSprite(const Game& game, int number);
const platform::Font* AssetFont(const Game& game, int slot);
// Stores a sprite under its number, replacing (and releasing) the one before.
void SetAssetSprite(Game& game, int number, platform::SpriteHandle sprite);

std::string AssetArchivePath(const std::string& gameDir);

// Extraction limits per kind of entry.
inline constexpr std::size_t kFontOrSoundCapacity = 15'728'640;
inline constexpr std::size_t kPictureCapacity = 4'194'304;  // splash and background
inline constexpr std::size_t kInterfaceImageCapacity = 204'800;

// Each returns false after AssetLoadFailed, for start-up to report (shell/fatal.h).
bool LoadFontPass(Game& game);   // start-up, before the screen opens
bool LoadSoundPass(Game& game);  // start-up, before the screen opens
// After the layout is computed up to the preview; again after every screen reopen. Fills
// TitleBarX/Y, browser entries 16..18 and the logo metrics as it goes.
bool LoadImagePass(Game& game);

// Releases sprites, fonts and sounds while their libraries are still running.
void ReleaseAssets(Game& game);

// Logs "Load asset (name):" FAILED and keeps the asset message as the failure's, with the
// archive's path and the failed `entry` in it (none when the archive did not open), so that a
// player can see what was looked for where; the caller returns failure up to the start-up
// sequence, which shows it.
void AssetLoadFailed(Game& game, const std::string& name, const std::string& entry = "");
