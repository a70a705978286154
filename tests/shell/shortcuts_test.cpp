// The keyboard phase through the real frame loop: the keys' rules in every screen, their order
// within one frame, release edges, the keypad volume, and screenshots.
#include "shell/shortcuts.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "shell/shipped_game.h"
#include "shell/sound_effects.h"

namespace {

using namespace sound_test;

class Shortcuts : public ShippedGame {
 protected:
  // Leaves the game in `state` with the track of that screen playing and Music on.
  void Enter(Screen state, int track) {
    game->ScreenState = state;
    game->Settings.Music = 1;
    game->Settings.Sounds = 1;
    game->Puzzle.GridShown = 1;
    game->Ui.IntroFrames = 0;
    game->QuitRequested = false;
    StartMusic(*game, track);
  }
};

// Each screen's answer to G, H, M, N and Escape, each key alone in a frame from a fresh entry.
TEST_F(Shortcuts, EachKeyInEveryScreen) {
  Start(1);
  struct Case {
    Screen state;
    int track;          // the screen's track
    bool gToggles;      // the grid
    Screen hTo;         // ScreenState after H
    bool mnAct;         // M switches the music, N the sounds
    bool mActs;         // (M does nothing on the completion screen either)
    Screen escapeTo;
    bool escapeQuits;
  };
  using S = Screen;
  const Case cases[] = {
      {S::Splash, kMenuMusic, false, S::Splash, true, true, S::Splash, false},
      {S::SplashSlide, kMenuMusic, false, S::SplashSlide, true, true, S::SplashSlide, false},
      {S::MainMenu, kMenuMusic, false, S::MainMenu, true, true, S::MainMenu, true},
      {S::PuzzleSetBrowser, kMenuMusic, false, S::PuzzleSetBrowser, true, true, S::MainMenu,
       false},
      {S::HelpScreen, kMenuMusic, false, S::HelpScreen, true, true, S::MainMenu, false},
      {S::CreditsScreen, kMenuMusic, false, S::CreditsScreen, true, true, S::MainMenu, false},
      {S::SettingsScreen, kMenuMusic, false, S::SettingsScreen, false, false, S::MainMenu,
       false},
      {S::QuitDialog, kMenuMusic, false, S::QuitDialog, true, true, S::MainMenu, false},
      {S::StartDialog, kMenuMusic, false, S::StartDialog, true, true, S::PuzzleSetBrowser,
       false},
      {S::BoardBuildIn, kGameMusic, false, S::BoardBuildIn, true, true, S::BoardBuildIn, false},
      {S::Playing, kGameMusic, true, S::PicturePreview, true, true, S::InGameMenu, false},
      {S::InGameMenu, kGameMusic, false, S::InGameMenu, true, true, S::Playing, false},
      {S::LeaveDialog, kGameMusic, false, S::LeaveDialog, true, true, S::InGameMenu, false},
      {S::Completed, kCompleteMusic, false, S::Completed, true, false, S::MainMenu, false},
      {S::PicturePreview, kGameMusic, false, S::Playing, true, true, S::Playing, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ScreenState " + std::to_string(int(c.state)));
    Enter(c.state, c.track);
    ASSERT_TRUE(KeysFrame({Key::G}));
    EXPECT_EQ(game->Puzzle.GridShown, c.gToggles ? 0 : 1);
    EXPECT_EQ(game->ScreenState, c.state);

    ASSERT_TRUE(KeysFrame({Key::H}));
    EXPECT_EQ(game->ScreenState, c.hTo);

    Enter(c.state, c.track);
    const platform::SoundInstance before = game->MusicChannel;
    ASSERT_TRUE(KeysFrame({Key::M, Key::N}));
    EXPECT_EQ(game->Settings.Music, c.mActs ? 0 : 1);
    EXPECT_EQ(game->Settings.Sounds, c.mnAct ? 0 : 1);
    EXPECT_EQ(Status(), c.mActs ? SoundStatus::Stopped : SoundStatus::Playing);
    ASSERT_TRUE(KeysFrame({Key::M, Key::N}));
    EXPECT_EQ(game->Settings.Music, 1);
    EXPECT_EQ(game->Settings.Sounds, 1);
    EXPECT_EQ(Track(), c.track);
    EXPECT_EQ(Status(), SoundStatus::Playing);
    if (!c.mActs) {
      EXPECT_EQ(game->MusicChannel, before);
    }

    Enter(c.state, c.track);
    EXPECT_EQ(KeysFrame({Key::Escape}), !c.escapeQuits);
    EXPECT_EQ(game->QuitRequested, c.escapeQuits);
    EXPECT_EQ(game->ScreenState, c.escapeTo);
  }
}

TEST_F(Shortcuts, KeysOfOneFrameAllActInTheirOrder) {
  Start(1);
  // G before H before Escape: the grid switches on the board, H shows the preview, Escape
  // returns to the board. Any other order ends elsewhere.
  Enter(Screen::Playing, kGameMusic);
  ASSERT_TRUE(KeysFrame({Key::Escape, Key::H, Key::G}));
  EXPECT_EQ(game->Puzzle.GridShown, 0);
  EXPECT_EQ(game->ScreenState, Screen::Playing);

  // M before Escape: M finds the completion screen and does nothing; Escape then starts the
  // menu music. The other way round M would stop the menu music.
  Enter(Screen::Completed, kCompleteMusic);
  ASSERT_TRUE(KeysFrame({Key::Escape, Key::M, Key::N}));
  EXPECT_EQ(game->ScreenState, Screen::MainMenu);
  EXPECT_EQ(game->Settings.Music, 1);
  EXPECT_EQ(Track(), kMenuMusic);
  EXPECT_EQ(game->Settings.Sounds, 0);
}

TEST_F(Shortcuts, AKeyActsOnceInTheFrameItIsReleased) {
  Start(1);
  platform::PushKey(Key::N, true);
  Frames(3);
  EXPECT_EQ(game->Settings.Sounds, 1) << "held down: nothing yet";
  platform::PushKey(Key::N, false);
  Frame();
  EXPECT_EQ(game->Settings.Sounds, 0);
  Frames(2);
  EXPECT_EQ(game->Settings.Sounds, 0) << "counted once";

  ASSERT_TRUE(KeysFrame({Key::N}));
  EXPECT_EQ(game->Settings.Sounds, 1) << "a tap within one frame";

  // Pressed and released while the screen is inactive: discarded.
  platform::PushWindowEvent(WindowEventKind::Deactivated);
  Frame();
  ASSERT_FALSE(game->Input.FrameWasActive);
  TapKey(Key::N);
  Frame();
  platform::PushWindowEvent(WindowEventKind::Activated);
  Frames(2);
  ASSERT_TRUE(game->Input.FrameWasActive);
  EXPECT_EQ(game->Settings.Sounds, 1);
}

TEST_F(Shortcuts, KeypadKeysStepTheVolumeEveryFrameTheyAreHeld) {
  Start(1);
  struct Case {
    int start;
    Key key;
    int frames;
    int end;
  };
  const Case cases[] = {
      {30, Key::KeypadPlus, 60, 90},   {60, Key::KeypadPlus, 60, 100},
      {100, Key::KeypadPlus, 5, 100},  {150, Key::KeypadPlus, 5, 150},
      {150, Key::KeypadMinus, 3, 147}, {3, Key::KeypadMinus, 10, 0},
      {0, Key::KeypadMinus, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + (c.key == Key::KeypadPlus ? " up" : " down"));
    game->Settings.MusicVolume = c.start;
    platform::PushKey(c.key, true);
    Frames(c.frames);
    platform::PushKey(c.key, false);
    Frames(2);
    EXPECT_EQ(game->Settings.MusicVolume, c.end);
  }
  // A tap within one frame is one step.
  game->Settings.MusicVolume = 40;
  ASSERT_TRUE(KeysFrame({Key::KeypadPlus}));
  ASSERT_TRUE(KeysFrame({Key::KeypadMinus, Key::KeypadPlus}));
  EXPECT_EQ(game->Settings.MusicVolume, 41);
}

// Every sound takes the new volume at once, the mixer's range never exceeded nor negative.
TEST_F(Shortcuts, TheVolumeReachesTheMusicAndEveryEffectChannel) {
  Start(1);
  std::vector<int> channels;
  for (int i = 0; i < 3; ++i) {
    platform::SoundPlay(*game->Sounds[kClickSound], 0, true);  // looping: still there later
  }
  for (int c = 0; c < Mix_AllocateChannels(-1); ++c) channels.push_back(c);
  ASSERT_GE(channels.size(), 8u) << "enough channels for effects to overlap";
  struct Case {
    int start;
    Key key;
    int mixer;
  };
  for (const Case c : {Case{99, Key::KeypadPlus, MIX_MAX_VOLUME}, Case{1, Key::KeypadMinus, 0},
                       Case{151, Key::KeypadMinus, MIX_MAX_VOLUME}}) {
    SCOPED_TRACE(c.start);
    game->Settings.MusicVolume = c.start;
    ASSERT_TRUE(KeysFrame({c.key}));
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer);
    for (int channel : channels) EXPECT_EQ(Mix_Volume(channel, -1), c.mixer) << channel;
  }
  Mix_HaltChannel(-1);
}

// --- screenshots -----------------------------------------------------------------------

TEST(ScreenshotName, DayMonthYearHourMinuteSecond) {
  struct Case {
    platform::LocalDateTime when;
    std::string name;
  };
  const Case cases[] = {
      {{2025, 7, 23, 8, 51, 4}, "Pictaro! 23-07-2025 08-51-04.bmp"},
      {{2024, 12, 1, 0, 0, 0}, "Pictaro! 01-12-2024 00-00-00.bmp"},
      {{2031, 1, 31, 23, 59, 59}, "Pictaro! 31-01-2031 23-59-59.bmp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenshotPath("C:\\Games\\", c.when), "C:\\Games\\" + c.name);
  }
}

std::vector<std::string> Bmps(const std::string& folder) {
  std::vector<std::string> names;
  for (const platform::FolderEntry& e : platform::ListFolder(folder, ".bmp")) {
    names.push_back(e.name);
  }
  return names;
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

// The file is an uncompressed 32-bit BMP with the 40-byte header whose pixels, bottom-up in
// B, G, R order, are those of the frame.
void ExpectBmpOfFrame(const std::vector<std::uint8_t>& bmp, const platform::Image& frame) {
  const std::size_t pixels = std::size_t(frame.width) * frame.height * 4;
  ASSERT_EQ(bmp.size(), 54 + pixels);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(U32(bmp, 2), bmp.size());
  EXPECT_EQ(U32(bmp, 10), 54u);
  EXPECT_EQ(U32(bmp, 14), 40u) << "the 40-byte information header";
  EXPECT_EQ(U32(bmp, 18), std::uint32_t(frame.width));
  EXPECT_EQ(U32(bmp, 22), std::uint32_t(frame.height));
  EXPECT_EQ(bmp[26] | bmp[27] << 8, 1);
  EXPECT_EQ(bmp[28] | bmp[29] << 8, 32);
  EXPECT_EQ(U32(bmp, 30), 0u) << "uncompressed";
  std::size_t differing = 0;
  for (int y = 0; y < frame.height; ++y) {
    const std::uint8_t* row = &bmp[54 + std::size_t(frame.height - 1 - y) * frame.width * 4];
    for (int x = 0; x < frame.width; ++x) {
      const std::uint8_t* want = &frame.rgba[(std::size_t(y) * frame.width + x) * 4];
      const std::uint8_t* got = row + x * 4;
      differing += got[0] != want[2] || got[1] != want[1] || got[2] != want[0];
    }
  }
  EXPECT_EQ(differing, 0u);
}

// F2 in each display mode saves the frame of that iteration (with the game's own pointer in
// fullscreen) under the time it was taken, and logs it.
TEST_F(Shortcuts, F2SavesTheDrawnFrame) {
  for (int mode : {1, 0}) {
    SCOPED_TRACE("GameScreen " + std::to_string(mode));
    Start(mode);
    const std::string logPath = saves.path + "shot.log";
    ASSERT_TRUE(LogOpen(game->Log, logPath));
    MoveTo({200, 150});
    Frame();
    const platform::LocalDateTime before = platform::LocalNow();
    ASSERT_TRUE(KeysFrame({Key::F2}));
    const platform::LocalDateTime after = platform::LocalNow();
    platform::Image frame;
    ASSERT_TRUE(platform::ScreenGrab(frame));  // not presented yet: still this frame
    // The next frame goes on while the file is written; then it is there.
    ASSERT_TRUE(Frame());
    FinishScreenshots(*game);

    const std::vector<std::string> files = Bmps(saves.path);
    ASSERT_EQ(files.size(), 1u);
    const std::string path = saves.path + files[0];
    EXPECT_TRUE(path == ScreenshotPath(saves.path, before) ||
                path == ScreenshotPath(saves.path, after))
        << files[0];
    ExpectBmpOfFrame(test::ReadBytes(path), frame);
    if (mode == 0) {
      // The game's pointer is in the picture: the frame differs where the pointer was drawn
      // from the same screen drawn with the pointer elsewhere.
      MoveTo({600, 450});
      Frame();
      platform::Image moved;
      ASSERT_TRUE(platform::ScreenGrab(moved));
      int differing = 0;
      for (int y = 150; y < 182; ++y) {
        for (int x = 200; x < 232; ++x) {
          const std::size_t at = (std::size_t(y) * frame.width + x) * 4;
          differing += !std::equal(&frame.rgba[at], &frame.rgba[at] + 3, &moved.rgba[at]);
        }
      }
      EXPECT_GT(differing, 20);
    }
    LogClose(game->Log);
    EXPECT_EQ(test::ReadText(logPath), "Saving screenshot:\t\tOK\r\n");
    platform::RemoveFile(path);
    TearDown();
  }
}

TEST_F(Shortcuts, TwoScreenshotsInOneSecondLeaveTheSecond) {
  Start(1);
  for (int attempt = 0; attempt < 5; ++attempt) {
    const platform::LocalDateTime start = platform::LocalNow();
    platform::ScreenClear({200, 0, 0});
    ASSERT_TRUE(TakeScreenshot(*game));
    platform::ScreenClear({0, 0, 200});
    ASSERT_TRUE(TakeScreenshot(*game));
    FinishScreenshots(*game);  // written in the order they were taken
    if (ScreenshotPath("", platform::LocalNow()) != ScreenshotPath("", start)) {
      for (const std::string& name : Bmps(saves.path)) platform::RemoveFile(saves.path + name);
      continue;  // a second boundary fell between them
    }
    const std::vector<std::string> files = Bmps(saves.path);
    ASSERT_EQ(files.size(), 1u);
    platform::Image blue;
    ASSERT_TRUE(platform::ScreenGrab(blue));
    ExpectBmpOfFrame(test::ReadBytes(saves.path + files[0]), blue);
    return;
  }
  FAIL() << "never two screenshots within one second";
}

TEST_F(Shortcuts, AScreenshotThatCannotBeWrittenIsOnlyLogged) {
  Start(1);
  const std::string logPath = saves.path + "shot.log";
  ASSERT_TRUE(LogOpen(game->Log, logPath));
  game->SaveTo = saves.path + "no such folder/";
  ASSERT_TRUE(KeysFrame({Key::F2, Key::N}));
  EXPECT_EQ(game->Settings.Sounds, 0) << "the frame went on";
  FinishScreenshots(*game);
  EXPECT_TRUE(Bmps(saves.path).empty());
  LogClose(game->Log);
  EXPECT_EQ(test::ReadText(logPath), "Saving screenshot:\t\tFAILED\r\n");
}

#ifndef _WIN32
// A disk that fills during the write, as the process's file-size limit makes it (the write
// past 64 KB fails as on a full disk): the screenshot leaves no file behind, only the log line.
TEST_F(Shortcuts, AScreenshotThatCannotBeWrittenWholeLeavesNoFile) {
  Start(1);
  const std::string logPath = saves.path + "shot.log";
  ASSERT_TRUE(LogOpen(game->Log, logPath));
  struct sigaction ignore {}, before {};
  ignore.sa_handler = SIG_IGN;  // the write fails instead of ending the process
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &before), 0);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool frameWentOn = KeysFrame({Key::F2, Key::N});
  FinishScreenshots(*game);  // written behind the frame loop, under the limit
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &before, nullptr);
  EXPECT_TRUE(frameWentOn);
  EXPECT_EQ(game->Settings.Sounds, 0) << "the frame went on";
  EXPECT_TRUE(Bmps(saves.path).empty());
  LogClose(game->Log);
  EXPECT_EQ(test::ReadText(logPath), "Saving screenshot:\t\tFAILED\r\n");
}
#endif

}  // namespace
