// What the player hears, read back from the file SDL's disk audio driver writes the mixed
// output to in real time (16-bit signed stereo at 44100 Hz). Runs as its own CTest entry with
// SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE; skipped on any other audio driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "shell/shipped_game.h"
#include "shell/sound_effects.h"

namespace {

using namespace sound_test;

class SoundOnDisk : public ShippedGame {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const char* file = std::getenv("SDL_DISKAUDIOFILE");
    if (!driver || std::strcmp(driver, "disk") != 0 || !file) {
      GTEST_SKIP() << "needs SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE (CTest: shell.SoundOnDisk)";
    }
    outputPath = file;
  }
  std::uint64_t Mark() { return platform::GetFileSize(outputPath).value_or(0); }
  // Runs frames for `ms` milliseconds of real time, then gives the largest absolute sample
  // written since `mark`.
  int PeakSince(std::uint64_t mark, int ms) {
    const std::uint64_t end = platform::ClockMilliseconds() + std::uint64_t(ms);
    while (platform::ClockMilliseconds() < end) {
      Frame();
      platform::SleepMilliseconds(5);
    }
    const std::uint64_t now = Mark();
    EXPECT_GT(now, mark) << "the device wrote nothing";
    auto bytes = platform::ReadFileRange(outputPath, mark & ~std::uint64_t(3), now - mark);
    if (!bytes) return -1;
    int peak = 0;
    for (std::size_t i = 0; i + 1 < bytes->size(); i += 2) {
      const int sample = std::int16_t((*bytes)[i] | (*bytes)[i + 1] << 8);
      peak = std::max(peak, std::abs(sample));
    }
    return peak;
  }
  // What was heard over `ms` milliseconds after what came before had `settle` ms to drain
  // through the device's buffers.
  int Peak(int ms = 400, int settle = 250) {
    PeakSince(Mark(), settle);
    return PeakSince(Mark(), ms);
  }

  std::string outputPath;
};

constexpr int kAudible = 300;  // well above dither, well below any of the game's sounds

TEST_F(SoundOnDisk, MusicEffectsAndPausesAsHeard) {
  Start(1);
  EXPECT_GT(Peak(), kAudible) << "the menu music plays";
  ASSERT_TRUE(KeysFrame({Key::M}));
  EXPECT_EQ(Peak(), 0) << "M: exact silence";
  ASSERT_TRUE(KeysFrame({Key::M}));
  EXPECT_GT(Peak(), kAudible) << "M again: music";

  platform::PushWindowEvent(WindowEventKind::Minimised);
  EXPECT_EQ(Peak(), 0) << "minimised in windowed mode: exact silence";
  EXPECT_FALSE(game->Input.FrameWasActive);
  platform::PushWindowEvent(WindowEventKind::Restored);
  platform::PushWindowEvent(WindowEventKind::Activated);
  EXPECT_GT(Peak(), kAudible) << "restored: music again";

  // The completion track, here a quarter-second tone, is heard once and not again.
  PlayPicture(0);
  game->Sounds[kCompleteMusic] = platform::SoundLoad(
      test::ReadBytes(test::DataPath("sounds/tone_quarter_second.ogg")), platform::SoundKind::Music);
  ASSERT_TRUE(game->Sounds[kCompleteMusic]);
  const std::uint64_t before = Mark();
  SolveByTwoClicks();
  EXPECT_GT(PeakSince(before, 500), kAudible) << "the completion track";
  EXPECT_EQ(Peak(600), 0) << "played once, then silence";
  EXPECT_EQ(Status(), SoundStatus::Stopped);
  ClickAt({10, 10});
  ASSERT_EQ(game->ScreenState, Screen::MainMenu);

  // Without music the click sound of a menu button is heard while Sounds is on, not after N.
  ASSERT_TRUE(KeysFrame({Key::M}));
  ASSERT_EQ(Peak(), 0);
  std::uint64_t mark = Mark();
  ClickAt(Centre(ButtonsOf(game->Views, Screen::MainMenu), 3));
  ASSERT_EQ(game->ScreenState, Screen::HelpScreen);
  EXPECT_GT(PeakSince(mark, 400), kAudible) << "the click sound";
  ASSERT_EQ(Peak(), 0);
  ASSERT_TRUE(KeysFrame({Key::N}));
  mark = Mark();
  ClickAt(Centre(ButtonsOf(game->Views, Screen::HelpScreen), 1));
  ASSERT_EQ(game->ScreenState, Screen::MainMenu);
  EXPECT_EQ(PeakSince(mark, 400), 0) << "Sounds off: no click";
}

}  // namespace
