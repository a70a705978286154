/*
 * Loads the font, sounds and images from one archive into numbered slots, and completes the layout
 * as the images arrive. The font and sound passes serve start-up, while the image pass runs again
 * for every reopened screen because its sprites are sized to it. LoadImagePass needs a computed
 * layout and the font bytes from LoadFontPass. An entry that cannot be extracted ends its pass
 * through AssetLoadFailed, but an interface image that does not decode just leaves its slot empty,
 * so users of AssetSprite must expect null.
 */
#include "assets/assets.h"

#include <cmath>
#include <optional>

#include "display/layout.h"
#include "localisation/language.h"
#include "localisation/texts.h"
#include "platform/archive.h"
#include "platform/image.h"
#include "platform/sound.h"
#include "screens/colours.h"
#include "shell/failure.h"
#include "shell/game.h"
#include "shell/music.h"
#include "shell/sound_effects.h"

namespace {

using platform::Transparency;

constexpr const char* kFontEntry = "BebasNeue-Regular.ttf";

void LogLoaded(Game& game, const std::string& name) {
  LogEntry(game.Log, "Load asset (" + name + "):", "OK");
}

// Nearest integer, halves to even, as the layout's floating-point steps round.
int RoundFloat(float value) { return int(std::nearbyint(value)); }

// ---- the sound table, in the order the pass loads them ----------------------------------

struct SoundEntry {
  int number;
  const char* entry;
  platform::SoundKind kind;
};
constexpr SoundEntry kSounds[] = {
    {kMenuMusic, "music_menu.ogg", platform::SoundKind::Music},
    {kGameMusic, "music_ingame.ogg", platform::SoundKind::Music},
    {kCompleteMusic, "music_complete.ogg", platform::SoundKind::Music},
    {kSwapSound, "chimes_magic_bell_ding_1.ogg", platform::SoundKind::Effect},
    {kClickSound, "ui_menu_popup_02.ogg", platform::SoundKind::Effect},
};

// ---- the interface images, in the order the pass loads them -------------------------------

enum class Sizing { Natural, Screen, Logo, TitleBar, Icon, Tile, Confetti };
// The layout step to run after an image, for the images whose place on the screen is worked out
// during loading.
enum class Hook { None, TitleBar, HomeIcon, LeftIcon, RightIcon };

constexpr Transparency Alpha = Transparency::Alpha, Key = Transparency::Key;

struct ImageEntry {
  const char* entry;
  int number;
  Transparency transparency;
  Sizing sizing;
  Hook hook;
  // One decode can fill three slots: credits.png goes to CreditsTemplate and is copied to
  // CreditsPanelSprite and HelpPanelSprite. With a single copy listed, the second element stays 0
  // and is skipped.
  int copies[2] = {0, 0};  // sprite numbers made as copies of this one; 0 for none
};
constexpr ImageEntry kImages[] = {
    {"shadow.png", ShadowSprite, Alpha, Sizing::Screen, Hook::None},
    {"pointer.png", PointerSprite, Alpha, Sizing::Natural, Hook::None},
    {"logo.png", LogoSprite, Alpha, Sizing::Logo, Hook::None},
    {"credits.png", CreditsTemplate, Key, Sizing::Natural, Hook::None,
     {CreditsPanelSprite, HelpPanelSprite}},
    {"controls.png", ControlsTemplate, Key, Sizing::Natural, Hook::None, {ControlsPanelSprite}},
    {"quit.png", QuitTemplate, Key, Sizing::Natural, Hook::None, {QuitPanelSprite}},
    {"mainmenu.png", MainMenuTemplate, Key, Sizing::Natural, Hook::None, {MainMenuPanelSprite}},
    {"ingame_menu.png", InGameTemplate, Key, Sizing::Natural, Hook::None,
     {InGamePanelSprite, StartPanelSprite}},
    {"settings.png", SettingsTemplate, Key, Sizing::Natural, Hook::None, {SettingsPanelSprite}},
    {"button.png", ButtonImage, Key, Sizing::Natural, Hook::None},
    {"button_active.png", ButtonActiveImage, Key, Sizing::Natural, Hook::None},
    {"titlebar.png", TitleBarTemplate, Key, Sizing::TitleBar, Hook::TitleBar},
    {"select_button_home.png", HomeIconSprite, Key, Sizing::Icon, Hook::HomeIcon},
    {"select_button_home_active.png", HomeIconActive, Key, Sizing::Icon, Hook::None},
    {"select_button_left.png", LeftIconSprite, Key, Sizing::Icon, Hook::LeftIcon},
    {"select_button_left_active.png", LeftIconActive, Key, Sizing::Icon, Hook::None},
    {"select_button_right.png", RightIconSprite, Key, Sizing::Icon, Hook::RightIcon},
    {"select_button_right_active.png", RightIconActive, Key, Sizing::Icon, Hook::None},
    {"trophy.png", TrophySprite, Alpha, Sizing::Icon, Hook::None},
    {"return.png", ReturnSprite, Alpha, Sizing::Icon, Hook::None},
    {"grid.png", GridSprite, Alpha, Sizing::Tile, Hook::None},
    {"selected.png", SelectedSprite, Alpha, Sizing::Tile, Hook::None},
    {"confetti_1.png", ConfettiSprite1, Alpha, Sizing::Confetti, Hook::None},
    {"confetti_2.png", ConfettiSprite2, Alpha, Sizing::Confetti, Hook::None},
    {"confetti_3.png", ConfettiSprite3, Alpha, Sizing::Confetti, Hook::None},
    {"confetti_4.png", ConfettiSprite4, Alpha, Sizing::Confetti, Hook::None},
    {"confetti_5.png", ConfettiSprite5, Alpha, Sizing::Confetti, Hook::None},
    {"confetti_6.png", ConfettiSprite6, Alpha, Sizing::Confetti, Hook::None},
};


// Font slots in the order they are opened, with their sizes.
struct FontEntry {
  int slot, size;
};
constexpr FontEntry kFonts[] = {{TitleFont, 60}, {ButtonFont, 60}, {RowFont, 46},
                                {CreditsFont, 32}, {BodyFont, 40}, {SetTitleFont, 40}};

// Sizes come from the current layout and screen, so ComputeScreenLayout must have run for this
// screen. Natural leaves the sprite as it was made.
void ApplySizing(Game& game, platform::Sprite& sprite, Sizing sizing) {
  const Layout& l = game.Layout;
  switch (sizing) {
    case Sizing::Natural: break;
    case Sizing::Screen:
      platform::SpriteSetDisplaySize(sprite, game.ScreenWidth, game.ScreenHeight);
      break;
    case Sizing::Logo: {
      // Half the layout width, with the height in proportion: an 800 x 200 logo in a LayoutWidth
      // of 1920 becomes 960 x 240. The division is done in float, as integers would turn 200 / 800
      // into 0.
      float height = float(platform::SpriteHeight(sprite)) / float(platform::SpriteWidth(sprite)) *
                     (float(l.LayoutWidth) / 2.0f);
      platform::SpriteSetDisplaySize(sprite, l.LayoutWidth / 2, RoundFloat(height));
      break;
    }
    case Sizing::TitleBar:
      platform::SpriteSetDisplaySize(sprite, l.TitleBarWidth, l.TitleBarHeight);
      break;
    case Sizing::Icon: platform::SpriteSetDisplaySize(sprite, l.IconSize, l.IconSize); break;
    case Sizing::Tile: platform::SpriteSetDisplaySize(sprite, l.TileSize, l.TileSize); break;
    case Sizing::Confetti:
      // Integer division rounds down: a TileSize of 100 gives confetti of 12 x 12.
      platform::SpriteSetDisplaySize(sprite, l.TileSize / 8, l.TileSize / 8);
      break;
  }
}

// None of these steps takes the sprite, so they also run for an image that did not decode and the
// layout is still completed.
void RunHook(Game& game, Hook hook) {
  switch (hook) {
    case Hook::None: break;
    case Hook::TitleBar: LayoutSetTitleBar(game.Layout, game.ScreenHeight); break;
    case Hook::HomeIcon: LayoutSetHomeIcon(game.Layout); break;
    case Hook::LeftIcon: LayoutSetLeftIcon(game.Layout); break;
    case Hook::RightIcon: LayoutSetRightIcon(game.Layout); break;
  }
}

// A full-screen-wide picture: the splash or the menu background.
struct PictureStep {
  const char* entry;
  // Logged before the picture is extracted, so the log names the aspect ratio even when loading
  // fails.
  const char* aspectLogName;
  int number;
  const char* shortName;  // "kel" or "menuback"
};

// Extracts, decodes and fits one picture to the screen width, then stores it in its slot. Unlike
// an interface image, a picture that does not decode is a failure and ends the image pass.
bool LoadPicture(Game& game, platform::Archive& archive, const PictureStep& step) {
  const std::string shortName = step.shortName;
  LogLine(game.Log, std::string("AspectRatio:  ") + step.aspectLogName);
  auto bytes = platform::ArchiveExtract(archive, step.entry, kPictureCapacity);
  if (!bytes) {
    AssetLoadFailed(game, step.entry, step.entry);
    return false;
  }
  // The target height follows the picture's own proportions, so it is taken from the header
  // even when a JPEG decodes at a reduced scale.
  auto size = platform::PeekImageSize(*bytes);
  // An unreadable header skips the decoding and leaves picture empty, so both cases share the
  // failure below.
  auto picture = size ? platform::DecodeImageAtLeast(*bytes, game.ScreenWidth, 0) : std::nullopt;
  if (!picture) {
    AssetLoadFailed(game, "image - " + shortName, step.entry);
    return false;
  }
  // The compressed bytes are dropped before the resize, which needs room for a second picture.
  bytes.reset();
  // A picture decoded at exactly the screen width is kept as it is, height included.
  if (picture->width != game.ScreenWidth) {
    // A 1600 x 1200 picture on a screen 1920 wide gets a height of 1200 / 1600 * 1920 = 1440. An
    // extremely flat one, such as 4000 x 1, rounds to 0 and is raised to 1 on the next line.
    int height = RoundFloat(float(size->height) / float(size->width) * float(game.ScreenWidth));
    *picture = platform::ResizeImage(*picture, game.ScreenWidth, height < 1 ? 1 : height);
    if (picture->rgba.empty()) {  // no memory for it
      AssetLoadFailed(game, "image - " + shortName, step.entry);
      return false;
    }
  }
  SetAssetSprite(game, step.number, platform::SpriteFromImage(*picture, Transparency::None));
  LogLoaded(game, shortName);
  return true;
}

// Sets failed only when the entry cannot be extracted. A decoding failure leaves it false, so the
// pass goes on with the next image.
void LoadInterfaceImage(Game& game, platform::Archive& archive, const ImageEntry& image,
                        bool& failed) {
  auto bytes = platform::ArchiveExtract(archive, image.entry, kInterfaceImageCapacity);
  if (!bytes) {
    AssetLoadFailed(game, image.entry, image.entry);
    failed = true;
    return;
  }
  auto decoded = platform::DecodeImage(*bytes);
  platform::SpriteHandle sprite;
  if (decoded) sprite = platform::SpriteFromImage(*decoded, image.transparency);
  if (sprite) {
    ApplySizing(game, *sprite, image.sizing);
    // The copies are made while sprite still owns the picture; the move into its own slot below
    // empties it.
    for (int copy : image.copies) {
      if (copy) SetAssetSprite(game, copy, platform::SpriteCopy(*sprite));
    }
  }
  // Reached without a sprite too: the empty handle then clears the slot, and AssetSprite returns
  // null for it.
  SetAssetSprite(game, image.number, std::move(sprite));
  RunHook(game, image.hook);
  // A picture that does not decode is simply missing; it is not logged as loaded.
  if (decoded) LogLoaded(game, image.entry);
}

}  // namespace

// Number 0 stands for no sprite, so valid numbers run from 1 to kSpriteSlots - 1. The pointer is
// borrowed from the slot and must not be kept across a reload or ReleaseAssets.
platform::Sprite* AssetSprite(const Game& game, int number) {
  if (number <= 0 || number >= kSpriteSlots) return nullptr;
  return game.Assets.Sprites[std::size_t(number)].get();
}

const platform::Font* AssetFont(const Game& game, int slot) {
  // Font slots start at 0, unlike sprite numbers.
  if (slot < 0 || slot >= kFontSlots) return nullptr;
  return game.Assets.Fonts[std::size_t(slot)].get();
}

void SetAssetSprite(Game& game, int number, platform::SpriteHandle sprite) {
  // A number out of range is ignored and the handle passed in is released on return.
  if (number <= 0 || number >= kSpriteSlots) return;
  game.Assets.Sprites[std::size_t(number)] = std::move(sprite);
}

// The folder must end in a separator, as FolderOfPath provides, because the name is appended
// directly.
std::string AssetArchivePath(const std::string& gameDir) { return gameDir + "Pictaro.data"; }

void ReleaseAssets(Game& game) {
  // Assigning a fresh Assets drops the sprites, the fonts and this holder's share of the font
  // bytes together.
  game.Assets = Assets{};
  for (platform::SoundHandle& sound : game.Sounds) sound.reset();
  // With the sounds gone the channel must not be used again; 0 makes the music functions ignore
  // it.
  game.MusicChannel = 0;
}

// The name goes to the log and the entry into the message. They can differ: a splash that does not
// decode is logged as "image - kel", while the message gives the archive path, a colon and the
// entry. An empty entry leaves the archive path alone, for an archive that would not open.
void AssetLoadFailed(Game& game, const std::string& name, const std::string& entry) {
  LogEntry(game.Log, "Load asset (" + name + "):", "FAILED");
  std::string missing = AssetArchivePath(game.GameDir);
  if (!entry.empty()) missing += ": " + entry;
  Fail(game, MessageText(game, "tErrorASSET") + "\n\n" + missing);
}

bool LoadFontPass(Game& game) {
  platform::ArchiveHandle archive = platform::ArchiveOpen(AssetArchivePath(game.GameDir));
  // An archive that does not open and a missing entry both end with empty bytes; the handle tells
  // them apart in the message below.
  auto bytes = archive ? platform::ArchiveExtract(*archive, kFontEntry, kFontOrSoundCapacity)
                       : std::nullopt;
  if (!bytes) {
    AssetLoadFailed(game, "font", archive ? kFontEntry : "");
    return false;
  }
  // Kept in memory for the slots rather than written to a shared temporary folder.
  game.Assets.FontFile = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
  LogLoaded(game, kFontEntry);
  return true;
}

bool LoadSoundPass(Game& game) {
  platform::ArchiveHandle archive = platform::ArchiveOpen(AssetArchivePath(game.GameDir));
  if (!archive) {
    AssetLoadFailed(game, "music and sfx");
    return false;
  }
  for (const SoundEntry& s : kSounds) {
    auto bytes = platform::ArchiveExtract(*archive, s.entry, kFontOrSoundCapacity);
    platform::SoundHandle sound = bytes ? platform::SoundLoad(*bytes, s.kind) : nullptr;
    // Missing and undecodable sounds are treated alike: either one ends the pass, where an
    // undecodable interface image would be passed over. Sounds stored before it stay in their
    // slots until ReleaseAssets.
    if (!sound) {
      AssetLoadFailed(game, s.entry, s.entry);
      return false;
    }
    game.Sounds[std::size_t(s.number)] = std::move(sound);
    LogLoaded(game, s.entry);
  }
  return true;
}

bool LoadImagePass(Game& game) {
  platform::ArchiveHandle archive = platform::ArchiveOpen(AssetArchivePath(game.GameDir));
  if (!archive) {
    AssetLoadFailed(game, "");
    return false;
  }
  const int aspect = game.Layout.AspectRatio;
  // The classes without a background of their own share the 16:9 one.
  const char* backgroundLogName = aspect >= 5 ? "custom" : AspectRatioLogName(aspect);
  // The splash and the background are both chosen by aspect ratio, and each must load before the
  // interface images are tried.
  const PictureStep pictures[] = {
      {SplashEntryName(aspect), AspectRatioLogName(aspect), SplashSprite, "kel"},
      {BackgroundEntryName(aspect), backgroundLogName, BackgroundSprite, "menuback"},
  };
  for (const PictureStep& step : pictures) {
    if (!LoadPicture(game, *archive, step)) return false;
  }
  for (const ImageEntry& image : kImages) {
    bool failed = false;
    LoadInterfaceImage(game, *archive, image, failed);
    if (failed) return false;
  }
  // Nothing below reads from the archive, as the fonts are opened from the bytes kept in memory.
  archive.reset();

  // The logo is placed by the display size that Sizing::Logo gave it, so this waits for the image
  // loop. A missing logo counts as 0 x 0.
  const platform::Sprite* logo = AssetSprite(game, LogoSprite);
  LayoutSetLogo(game.Layout, game.ScreenHeight, logo ? platform::SpriteDisplayWidth(*logo) : 0,
                logo ? platform::SpriteDisplayHeight(*logo) : 0);

  // The fonts are opened again in every image pass, so they follow the current desktop scale while
  // sharing the one copy of the file.
  for (const FontEntry& f : kFonts) {
    game.Assets.Fonts[std::size_t(f.slot)] =
        platform::FontOpenMemory(game.Assets.FontFile, f.size, game.Desktop.scaleY);
  }

  // This sprite is a plain filled strip and needs no archive entry. If it cannot be created its
  // slot stays empty and the pass still succeeds.
  platform::SpriteHandle strip = platform::SpriteCreate(kRowStripWidth, kRowStripHeight);
  if (strip) platform::SpriteFillRect(*strip, 0, 0, kRowStripWidth, kRowStripHeight, PanelBlue);
  SetAssetSprite(game, RowStrip, std::move(strip));
  return true;
}
