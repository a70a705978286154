// Which track plays on every screen, driven through the real frame loop on the dummy audio
// device: track changes of a puzzle, the M key, the window's activity, the settings switch.
#include "shell/music.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "shell/settings.h"
#include "shell/shipped_game.h"
#include "test_support.h"

namespace {

using namespace sound_test;

constexpr int kNone = -1;

class Music : public ShippedGame {};

TEST_F(Music, EveryTrackChangeOfAPuzzleThroughTheFrameLoop) {
  Start(1);
  struct Step {
    std::string what;
    std::function<void()> act;
    int track;
    SoundStatus status;
    bool newInstance;  // a new instance, the one before it stopped
    int music;         // the Music setting afterwards
  };
  const std::vector<Step> steps = {
      {"start-up with Music on", [] {}, kMenuMusic, SoundStatus::Playing, false, 1},
      {"a picture started from the browser", [&] { PlayPicture(0); }, kGameMusic,
       SoundStatus::Playing, true, 1},
      {"Restart in the in-game menu",
       [&] {
         ASSERT_TRUE(KeysFrame({Key::Escape}));
         ASSERT_EQ(game->ScreenState, Screen::InGameMenu);
         ClickAt(Centre(ButtonsOf(game->Views, Screen::InGameMenu), 2));
         ASSERT_EQ(game->ScreenState, Screen::Playing);
       },
       kGameMusic, SoundStatus::Playing, false, 1},
      {"the picture completed", [&] { SolveByTwoClicks(); }, kCompleteMusic,
       SoundStatus::Playing, true, 1},
      {"M on the completion screen", [&] { KeysFrame({Key::M}); }, kCompleteMusic,
       SoundStatus::Playing, false, 1},
      {"a click leaves the completion screen",
       [&] {
         ClickAt({10, 10});
         ASSERT_EQ(game->ScreenState, Screen::MainMenu);
       },
       kMenuMusic, SoundStatus::Playing, true, 1},
      {"M on the main menu", [&] { KeysFrame({Key::M}); }, kNone, SoundStatus::Stopped, false,
       0},
      {"M again", [&] { KeysFrame({Key::M}); }, kMenuMusic, SoundStatus::Playing, true, 1},
      {"a second picture", [&] { PlayPicture(1); }, kGameMusic, SoundStatus::Playing, true, 1},
      {"M while playing", [&] { KeysFrame({Key::M}); }, kNone, SoundStatus::Stopped, false, 0},
      {"M again while playing", [&] { KeysFrame({Key::M}); }, kGameMusic, SoundStatus::Playing,
       true, 1},
      {"leaving with the leave dialog's Yes",
       [&] {
         ASSERT_TRUE(KeysFrame({Key::Escape}));
         ClickAt(Centre(ButtonsOf(game->Views, Screen::InGameMenu), 3));
         ASSERT_EQ(game->ScreenState, Screen::LeaveDialog);
         ClickAt(Centre(ButtonsOf(game->Views, Screen::LeaveDialog), 1));
         ASSERT_EQ(game->ScreenState, Screen::MainMenu);
       },
       kMenuMusic, SoundStatus::Playing, true, 1},
      {"a third picture completed", [&] {
         PlayPicture(2);
         SolveByTwoClicks();
       },
       kCompleteMusic, SoundStatus::Playing, true, 1},
      {"Escape leaves the completion screen",
       [&] {
         ASSERT_TRUE(KeysFrame({Key::Escape}));
         ASSERT_EQ(game->ScreenState, Screen::MainMenu);
       },
       kMenuMusic, SoundStatus::Playing, true, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const platform::SoundInstance before = game->MusicChannel;
    step.act();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Track(), step.track);
    EXPECT_EQ(Status(), step.status);
    EXPECT_EQ(game->Settings.Music, step.music);
    if (step.newInstance) {
      EXPECT_NE(game->MusicChannel, before);
      EXPECT_EQ(platform::SoundInstanceStatus(before), SoundStatus::Stopped);
    } else if (step.status != SoundStatus::Stopped) {
      EXPECT_EQ(game->MusicChannel, before);
    }
  }
}

TEST_F(Music, WithMusicOffNoTrackPlaysUntilMStartsTheScreensTrack) {
  Start(1, 0);
  EXPECT_EQ(game->MusicChannel, 0u) << "start-up starts nothing";
  PlayPicture(0);
  SolveByTwoClicks();
  ClickAt({10, 10});
  ASSERT_EQ(game->ScreenState, Screen::MainMenu);
  EXPECT_EQ(game->MusicChannel, 0u) << "a whole puzzle plays no music";

  PlayPicture(1);
  ASSERT_TRUE(KeysFrame({Key::M}));
  EXPECT_EQ(Track(), kGameMusic);
  EXPECT_EQ(Status(), SoundStatus::Playing);
  EXPECT_EQ(game->Settings.Music, 1);
}

// The window's activity, in each display mode, from the track of a chosen screen. Pause
// events and inactive frames pause; activation and restore, or in fullscreen the first
// active frame, resume the same instance where it was.
TEST_F(Music, PausedAndResumedWithTheWindowsActivity) {
  struct Case {
    std::string what;
    int mode;
    Screen state;
    int track;
    std::vector<WindowEventKind> away, back;
    SoundStatus whileAway;
  };
  using K = WindowEventKind;
  const std::vector<Case> cases = {
      {"windowed minimised on the menu", 1, Screen::MainMenu, kMenuMusic, {K::Minimised},
       {K::Restored, K::Activated}, SoundStatus::Paused},
      {"windowed minimised in the game", 1, Screen::Playing, kGameMusic, {K::Minimised},
       {K::Restored, K::Activated}, SoundStatus::Paused},
      {"windowed, another window in front", 1, Screen::MainMenu, kMenuMusic, {K::Deactivated},
       {K::Activated}, SoundStatus::Paused},
      {"borderless deactivated in the game", 2, Screen::Playing, kGameMusic, {K::Deactivated},
       {K::Restored, K::Activated}, SoundStatus::Paused},
      {"fullscreen switched away from", 0, Screen::MainMenu, kMenuMusic, {K::Deactivated},
       {K::Activated}, SoundStatus::Paused},
      {"fullscreen switched away from the completion", 0, Screen::Completed, kCompleteMusic,
       {K::Deactivated}, {K::Activated}, SoundStatus::Paused},
      {"windowed: the completion track is never paused", 1, Screen::Completed, kCompleteMusic,
       {K::Minimised}, {K::Restored, K::Activated}, SoundStatus::Playing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.mode);
    game->ScreenState = c.state;
    StartMusic(*game, c.track);
    const platform::SoundInstance instance = game->MusicChannel;
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(game->Input.FrameWasActive);

    for (K kind : c.away) platform::PushWindowEvent(kind);
    Frames(2);
    EXPECT_FALSE(game->Input.FrameWasActive);
    EXPECT_EQ(platform::SoundInstanceStatus(instance), c.whileAway);
    // A paused track still counts as playing for the mixer.
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_PausedMusic(), c.whileAway == SoundStatus::Paused ? 1 : 0);

    for (K kind : c.back) platform::PushWindowEvent(kind);
    Frame();
    EXPECT_TRUE(game->Input.FrameWasActive);
    EXPECT_EQ(game->MusicChannel, instance);
    EXPECT_EQ(platform::SoundInstanceStatus(instance), SoundStatus::Playing);
    TearDown();
  }
}

TEST_F(Music, TheSettingsScreensSwitchStopsOrStartsTheMenuTrackAndLogs) {
  struct Case {
    std::string what;
    int musicBefore, musicAfter, sounds;
    int track;
    SoundStatus status;
    std::string log;
  };
  const std::vector<Case> cases = {
      {"on to off", 1, 0, 1, kNone, SoundStatus::Stopped,
       "Music:\t\tOFF\r\nSounds:\t\tON\r\n"},
      {"off to on", 0, 1, 0, kMenuMusic, SoundStatus::Playing,
       "Music:\t\tON\r\nSounds:\t\tOFF\r\n"},
      {"on stays on", 1, 1, 1, kMenuMusic, SoundStatus::Playing, "Sounds:\t\tON\r\n"},
      {"off stays off", 0, 0, 0, kNone, SoundStatus::Stopped, "Sounds:\t\tOFF\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(1, c.musicBefore);
    const std::string logPath = saves.path + "settings.log";
    ASSERT_TRUE(LogOpen(game->Log, logPath));
    const platform::SoundInstance before = game->MusicChannel;
    game->ScreenState = Screen::SettingsScreen;
    ApplyMusicAndSounds(*game, c.musicAfter, c.sounds);
    Frame();
    EXPECT_EQ(game->Settings.Music, c.musicAfter);
    EXPECT_EQ(game->Settings.Sounds, c.sounds);
    EXPECT_EQ(Track(), c.track);
    EXPECT_EQ(Status(), c.status);
    if (c.musicBefore == c.musicAfter) {
      EXPECT_EQ(game->MusicChannel, before);
    }
    LogClose(game->Log);
    EXPECT_EQ(test::ReadText(logPath), c.log);
    TearDown();
  }
}

// A volume the settings file may hold is heard at most at full volume, and the fade of a stop
// steps down from what is heard: a stop ends as quickly as from 100, wherever the stored value
// lies, and the stored value goes back into the file as it was read.
TEST_F(Music, AStopFadesFromTheVolumeHeardWhateverTheStoredVolume) {
  Start(1);
  for (const char* stored : {"100", "101", "2147483647", "-2147483648"}) {
    SCOPED_TRACE(stored);
    test::WriteText(saves.path + kSettingsFileName,
                    std::string("[Settings]\r\nMusicVolume = ") + stored + "\r\n");
    ASSERT_TRUE(ReadSettings(saves.path, game->Settings));
    game->Settings.Music = 0;
    ASSERT_TRUE(KeysFrame({Key::M}));  // the menu track starts at the stored volume
    ASSERT_EQ(Status(), SoundStatus::Playing);
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(KeysFrame({Key::M}));  // and stops with the fade
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_EQ(Status(), SoundStatus::Stopped);
    // From 100 the fade is a hundred steps, well within a millisecond; a frame of a second
    // would freeze the game for the player.
    EXPECT_LT(took, std::chrono::seconds(1));
    ASSERT_TRUE(WriteSettings(saves.path, game->Settings));
    EXPECT_NE(test::ReadText(saves.path + kSettingsFileName)
                  .find(std::string("MusicVolume = ") + stored + "\r\n"),
              std::string::npos);
  }
}

}  // namespace
