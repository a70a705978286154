// An asset archive of arbitrary bytes beside the program, loaded by the three passes of a
// start-up (font, sounds, then pictures, interface images and font slots at a small screen
// size). Either every pass succeeds with the whole catalogue filled, or the game has failed
// with its message; nothing crashes either way.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "assets/assets.h"
#include "display/layout.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "platform/system.h"
#include "shell/fatal.h"
#include "shell/game.h"

namespace {

constexpr int kScreenWidth = 320, kScreenHeight = 180;

bool Started() {
  platform::PlatformOptions options;
  options.recordMessageBoxes = true;
  platform::SetPlatformOptions(options);
  return platform::SoundSystemInit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool started = Started();
  static const std::string folder =
      platform::TempFolder() + "fuzz-assets-" + std::to_string(::getpid()) + "/";
  static const bool made = platform::CreateFolderTree(folder);
  if (!started || !made) __builtin_trap();  // the run would test nothing
  Game game;
  game.GameDir = folder;
  if (!platform::WriteWholeFile(AssetArchivePath(game.GameDir), std::span(data, size))) return 0;
  game.ScreenWidth = kScreenWidth;
  game.ScreenHeight = kScreenHeight;
  game.Layout = ComputeLayout(kScreenWidth, kScreenHeight);
  game.TextTable["tErrorERROR"] = "Error";
  game.TextTable["tErrorASSET"] = "An asset is missing";
  platform::ClearRecordedMessageBoxes();

  const bool loaded = LoadFontPass(game) && LoadSoundPass(game) && LoadImagePass(game);
  // Start-up reports what the passes returned; every failure comes with its message.
  if (!loaded && game.FailureMessage.empty()) __builtin_trap();
  if (!loaded) ReportFatalFailure(game);
  if (loaded == game.Fatal || loaded == !platform::RecordedMessageBoxes().empty())
    __builtin_trap();  // a failure is always told, a success never
  if (loaded) {
    for (const platform::SoundHandle& sound : game.Sounds) {
      if (!sound) __builtin_trap();
    }
    for (int slot = 0; slot < kFontSlots; ++slot) {
      if (!AssetFont(game, slot)) __builtin_trap();
    }
    for (int number : {SplashSprite, BackgroundSprite}) {
      platform::Sprite* picture = AssetSprite(game, number);
      if (!picture || platform::SpriteDisplayWidth(*picture) != kScreenWidth) __builtin_trap();
    }
  }
  ReleaseAssets(game);
  return 0;
}
