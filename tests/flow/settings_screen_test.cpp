// The settings screen on the offscreen screen with the shipped archives and sets: editing the
// copy, Cancel and Escape, and OK with and without reopening the screen.
#include "screens/settings_screen.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "assets/assets.h"
#include "display/screen_opening.h"
#include "flow/screen_flow.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/system.h"
#include "puzzle/board.h"
#include "puzzle/board_view.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_play.h"
#include "puzzle/tile_sprites.h"
#include "screens/picture_preview_view.h"
#include "screens/settings_view.h"
#include "shell/frame_loop.h"
#include "shell/game.h"
#include "shell/music.h"
#include "shell/shipped_game.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLanguageRow = 1, kMusicRow = 2, kSoundsRow = 3, kModeRow = 4;
constexpr int kResolutionRow = 5, kOk = 6, kCancel = 7;

using Point = browser_test::Point;
using platform::Key;

// The shipped game with a log of only what the settings screen writes.
class SettingsScreen : public sound_test::ShippedGame {
 protected:
  void Start(int mode, int resolution = 1, int music = 0, const std::string& gameDir = "") {
    ShippedGame::Start(mode, music, resolution, gameDir);
    platform::ClearRecordedMessageBoxes();
    ASSERT_TRUE(LogOpen(game->Log, logPath));
  }
  std::string LogText() {
    LogClose(game->Log);
    return test::ReadText(logPath);
  }
  // Main menu button 2, as the player clicks it.
  void OpenFromMenu() {
    const ButtonEntry& e = ButtonsOf(game->Views, Screen::MainMenu).Entries[2];
    LeftClick(*game, (e.Left + e.Right) / 2, (e.Top + e.Bottom) / 2);
    ASSERT_EQ(game->ScreenState, Screen::SettingsScreen);
  }
  Point Centre(int n) {
    const ButtonEntry& e = ButtonsOf(game->Views, Screen::SettingsScreen).Entries[std::size_t(n)];
    return {(e.Left + e.Right) / 2, (e.Top + e.Bottom) / 2};
  }
  void Hover(int n) {
    Point p = Centre(n);
    UpdateHover(*game, p.x, p.y);
  }
  // The pointer onto row n and a click there: the click acts on what the hover found.
  void ClickRow(int n, int times = 1) {
    for (int i = 0; i < times; ++i) {
      Hover(n);
      Point p = Centre(n);
      LeftClick(*game, p.x, p.y);
      ReopenWhenRequested(*game);  // as the frame loop does after a click
    }
  }
  const ButtonEntry& Entry(int n) {
    return ButtonsOf(game->Views, Screen::SettingsScreen).Entries[std::size_t(n)];
  }
  platform::Image Pixels(int number) {
    platform::Sprite* sprite = AssetSprite(*game, number);
    return sprite ? platform::SpriteToImage(*sprite) : platform::Image{};
  }
  // The language cursor moved on to `id` with clicks on the language row.
  void StepLanguageTo(const std::string& id) {
    for (std::size_t i = 0; i < game->Languages.LanguageList.size(); ++i) {
      if (game->EditedSettings.Language == id) return;
      ClickRow(kLanguageRow);
    }
    ASSERT_EQ(game->EditedSettings.Language, id);
  }

  std::string logPath = saves.path + "settings.log";
};

TEST_F(SettingsScreen, OpensWithTheCursorOnTheLiveLanguageAndAFreshCopy) {
  Start(2);
  const auto& list = game->Languages.LanguageList;
  ASSERT_GE(list.size(), 3u);
  struct Case {
    std::string live;
    int cursor;
  };
  const Case cases[] = {{list[1].Id, 1}, {list[0].Id, 0}, {"xx_XX", int(list.size()) - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.live);
    game->Settings.Language = c.live;
    game->EditedSettings.Music = 7;  // left over from an earlier visit
    game->EditedSettings.Language = "zz";
    OpenFromMenu();
    EXPECT_EQ(game->Languages.LanguageIndex, c.cursor);
    EXPECT_EQ(game->EditedSettings.Language, c.live);
    EXPECT_EQ(game->EditedSettings.Music, game->Settings.Music);
    EXPECT_EQ(HoverOf(game->Ui, Screen::SettingsScreen), 0);
    EXPECT_EQ(SettingsEntrySprite(*game, 1),
              game->Views.SettingsRows.Languages[std::size_t(c.cursor)].Normal.get());
    EscapeReleased(*game);
  }
}

TEST_F(SettingsScreen, TheHiddenResolutionRowCountsAsNoRowUntilTheCopyIsWindowed) {
  Start(2);
  OpenFromMenu();
  Hover(kOk);
  EXPECT_EQ(HoverOf(game->Ui, Screen::SettingsScreen), kOk);
  EXPECT_EQ(Entry(kOk).Sprite, 59);
  // Straight from OK onto the hidden row: the highlight goes, and a click there does nothing.
  Hover(kResolutionRow);
  EXPECT_EQ(HoverOf(game->Ui, Screen::SettingsScreen), 0);
  EXPECT_EQ(Entry(kOk).Sprite, 58);
  const int sounds = clickSounds();
  ClickRow(kResolutionRow);
  EXPECT_EQ(game->EditedSettings.Resolution, 1);
  EXPECT_EQ(clickSounds(), sounds);
  // Borderless -> fullscreen -> windowed: the row shows and takes clicks.
  ClickRow(kModeRow, 2);
  EXPECT_EQ(game->EditedSettings.GameScreen, 1);
  EXPECT_EQ(game->Views.SettingsRows.ResolutionLook, RowLook::Normal);
  ClickRow(kResolutionRow);
  EXPECT_EQ(HoverOf(game->Ui, Screen::SettingsScreen), kResolutionRow);
  EXPECT_EQ(game->EditedSettings.Resolution, 2);
  EXPECT_EQ(game->Views.SettingsRows.ResolutionLook, RowLook::Highlighted);
  EXPECT_EQ(game->Settings.Resolution, 1);  // only the copy changes
}

TEST_F(SettingsScreen, EachRowControlStepsItsValueAndWrapsRound) {
  Start(1, 7);
  OpenFromMenu();
  const int languages = int(game->Languages.LanguageList.size());
  struct Step {
    int row;
    int mode, resolution, music, sounds;
  };
  // From windowed 7, music off, effects on.
  const Step steps[] = {
      {kResolutionRow, 1, 8, 0, 1}, {kResolutionRow, 1, 0, 0, 1}, {kModeRow, 2, 0, 0, 1},
      {kModeRow, 0, 0, 0, 1},       {kModeRow, 1, 0, 0, 1},       {kMusicRow, 1, 0, 1, 1},
      {kMusicRow, 1, 0, 0, 1},      {kSoundsRow, 1, 0, 0, 0},     {kSoundsRow, 1, 0, 0, 1},
  };
  for (const Step& s : steps) {
    ClickRow(s.row);
    EXPECT_EQ(game->EditedSettings.GameScreen, s.mode);
    EXPECT_EQ(game->EditedSettings.Resolution, s.resolution);
    EXPECT_EQ(game->EditedSettings.Music, s.music);
    EXPECT_EQ(game->EditedSettings.Sounds, s.sounds);
  }
  EXPECT_EQ(Entry(kSoundsRow).Sprite, 49);  // the clicked row stays highlighted
  const int start = game->Languages.LanguageIndex;
  for (int i = 1; i <= languages; ++i) {
    ClickRow(kLanguageRow);
    const int expected = (start + i) % languages;
    EXPECT_EQ(game->Languages.LanguageIndex, expected);
    EXPECT_EQ(game->EditedSettings.Language,
              game->Languages.LanguageList[std::size_t(expected)].Id);
    EXPECT_EQ(SettingsEntrySprite(*game, 1),
              game->Views.SettingsRows.Languages[std::size_t(expected)].Highlighted.get());
  }
  EXPECT_EQ(game->Settings.GameScreen, 1);
  EXPECT_EQ(game->Settings.Resolution, 7);
}

// The keyboard's way through the rows: Down and Up highlight a row, Left and Right step its
// value back and on, each step with the click sound; OK and Cancel have no value to step.
TEST_F(SettingsScreen, LeftAndRightStepTheHighlightedRowsValueBackAndOn) {
  Start(1, 7);
  MoveTo({1, 1});  // the pointer still and off every row
  ASSERT_TRUE(Frame());
  OpenFromMenu();
  const auto& list = game->Languages.LanguageList;
  const int languages = int(list.size());
  const int english = game->Languages.LanguageIndex;
  ASSERT_GE(languages, 3);
  auto language = [&](int offset) {
    return ((english + offset) % languages + languages) % languages;
  };
  struct Step {
    int row;
    const char* arrows;  // l Left, r Right, within one frame
    int mode, resolution, music, sounds, language;
  };
  // From windowed 7, music off, effects on.
  const Step steps[] = {
      {kLanguageRow, "l", 1, 7, 0, 1, language(-1)},  // back one language: one press
      {kLanguageRow, "rr", 1, 7, 0, 1, language(1)},
      {kMusicRow, "r", 1, 7, 1, 1, language(1)},
      {kMusicRow, "l", 1, 7, 0, 1, language(1)},
      {kSoundsRow, "l", 1, 7, 0, 0, language(1)},
      {kResolutionRow, "l", 1, 6, 0, 0, language(1)},
      {kResolutionRow, "rrr", 1, 0, 0, 0, language(1)},  // 7, 8, then round to the first
      {kResolutionRow, "l", 1, 8, 0, 0, language(1)},    // and back round to the last
      {kModeRow, "l", 0, 8, 0, 0, language(1)},
      {kModeRow, "l", 2, 8, 0, 0, language(1)},
      {kModeRow, "rr", 1, 8, 0, 0, language(1)},
      {kOk, "lr", 1, 8, 0, 0, language(1)},
      {kCancel, "rl", 1, 8, 0, 0, language(1)},
      {kLanguageRow, "l", 1, 8, 0, 0, language(0)},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.row) + " " + s.arrows);
    for (int i = 0; i < 8 && HoverOf(game->Ui, Screen::SettingsScreen) != s.row; ++i)
      ASSERT_TRUE(KeysFrame({platform::Key::Down}));
    ASSERT_EQ(HoverOf(game->Ui, Screen::SettingsScreen), s.row);
    const int sounds = clickSounds();
    for (const char* a = s.arrows; *a; ++a)
      TapKey(*a == 'l' ? platform::Key::Left : platform::Key::Right);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game->ScreenState, Screen::SettingsScreen);
    EXPECT_EQ(HoverOf(game->Ui, Screen::SettingsScreen), s.row);
    EXPECT_EQ(game->EditedSettings.GameScreen, s.mode);
    EXPECT_EQ(game->EditedSettings.Resolution, s.resolution);
    EXPECT_EQ(game->EditedSettings.Music, s.music);
    EXPECT_EQ(game->EditedSettings.Sounds, s.sounds);
    EXPECT_EQ(game->EditedSettings.Language, list[std::size_t(s.language)].Id);
    const bool stepped = s.row < kOk;
    EXPECT_EQ(clickSounds() - sounds, stepped ? int(std::strlen(s.arrows)) : 0);
    if (s.row == kLanguageRow) {
      EXPECT_EQ(SettingsEntrySprite(*game, kLanguageRow),
                game->Views.SettingsRows.Languages[std::size_t(s.language)].Highlighted.get());
    }
  }
  EXPECT_EQ(game->Settings.GameScreen, 1);  // only the copy changes
  EXPECT_EQ(game->Settings.Resolution, 7);
}

TEST_F(SettingsScreen, CancelAndEscapeDropTheCopy) {
  struct Case {
    const char* name;
    bool escape;
  };
  for (const Case& c : {Case{"Cancel", false}, Case{"Escape", true}}) {
    SCOPED_TRACE(c.name);
    Start(1, 1);
    OpenFromMenu();
    ClickRow(kMusicRow);
    ClickRow(kModeRow);
    ClickRow(kLanguageRow);
    const int sounds = clickSounds();
    if (c.escape) {
      EscapeReleased(*game);
      EXPECT_EQ(clickSounds(), sounds);  // no click sound for a key
    } else {
      ClickRow(kCancel);
      EXPECT_EQ(clickSounds(), sounds + 1);
      EXPECT_EQ(HoverOf(game->Ui, Screen::SettingsScreen), 0);
    }
    EXPECT_EQ(game->ScreenState, Screen::MainMenu);
    EXPECT_EQ(HoverOf(game->Ui, Screen::MainMenu), 0);
    EXPECT_EQ(game->Settings.Music, 0);
    EXPECT_EQ(game->Settings.GameScreen, 1);
    EXPECT_EQ(game->Settings.Language, "en_GB");
    OpenFromMenu();  // the copy is the live settings again
    EXPECT_EQ(game->EditedSettings.Music, 0);
    EXPECT_EQ(game->EditedSettings.GameScreen, 1);
    EXPECT_EQ(Entry(kModeRow).Sprite, 52);
    EXPECT_EQ(LogText(), "");
    TearDown();
    game.reset();
  }
}

TEST_F(SettingsScreen, ClicksSoundByTheLiveSoundsSettingUntilOkTakesTheNewOne) {
  Start(2);
  game->Settings.Sounds = 0;
  OpenFromMenu();
  ClickRow(kSoundsRow);
  EXPECT_EQ(game->EditedSettings.Sounds, 1);
  ClickRow(kOk);
  EXPECT_EQ(clickSounds(), 0);
  EXPECT_EQ(game->Settings.Sounds, 1);
  OpenFromMenu();
  EXPECT_EQ(clickSounds(), 1);
  EXPECT_NE(LogText().find("Sounds:\t\tON\r\n"), std::string::npos);
}

TEST_F(SettingsScreen, OkWithoutChangesReopensNothingAndLogsOnlyTheSoundsLine) {
  Start(2);
  const std::uint64_t renderer = platform::ScreenRendererGeneration();
  OpenFromMenu();
  ClickRow(kOk);
  EXPECT_EQ(game->ScreenState, Screen::MainMenu);
  EXPECT_EQ(HoverOf(game->Ui, Screen::SettingsScreen), 0);
  EXPECT_FALSE(game->ScreenReopened);
  EXPECT_EQ(platform::ScreenRendererGeneration(), renderer);
  EXPECT_EQ(LogText(), "Sounds:\t\tON\r\n");
}

TEST_F(SettingsScreen, MusicFollowsTheCopyOnlyWhenItDiffersFromTheLiveSetting) {
  struct Case {
    const char* name;
    int live, clicks;
    std::string log;
    bool playing;
  };
  const Case cases[] = {
      {"off and on again", 1, 2, "Sounds:\t\tON\r\n", true},
      {"on to off", 1, 1, "Music:\t\tOFF\r\nSounds:\t\tON\r\n", false},
      {"off to on", 0, 1, "Music:\t\tON\r\nSounds:\t\tON\r\n", true},
      {"off stays off", 0, 0, "Sounds:\t\tON\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(2, 1, c.live);  // start-up starts the menu music when Music is on
    const platform::SoundInstance before = game->MusicChannel;
    OpenFromMenu();
    ClickRow(kMusicRow, c.clicks);
    ClickRow(kOk);
    EXPECT_EQ(game->Settings.Music, (c.live + c.clicks) % 2);
    EXPECT_EQ(MusicPlaying(*game, kMenuMusic), c.playing);
    // Untouched music keeps its instance; switched on, a new one starts from the beginning.
    if (c.live == 1 && c.playing) {
      EXPECT_EQ(game->MusicChannel, before);
    }
    if (c.live == 0 && c.playing) {
      EXPECT_NE(game->MusicChannel, before);
    }
    EXPECT_EQ(LogText(), c.log);
    TearDown();
    game.reset();
  }
}

// On a 1920 x 1080 desktop, with and without a task bar and a frame: a saved window size
// larger than the usable area with its frame opens at the largest one that fits (the setting
// keeps the choice), and the size row cycles through only those, so Settings -> windowed -> OK
// can never open a window off the screen.
TEST_F(SettingsScreen, TheSizeRowOffersOnlyWindowsThatFitTheDesktop) {
  struct Case {
    PixelSize usable, frame;
    int saved, opened;
    std::vector<int> cycle;  // the row's values, click after click
  };
  const Case cases[] = {
      {{1920, 1080}, {0, 0}, 5, 3, {0, 1, 2, 3, 0}},
      {{1920, 1080}, {2, 31}, 3, 2, {0, 1, 2, 0}},  // 1920 x 1080 with a title bar: too tall
      {{1920, 1040}, {0, 0}, 8, 2, {0, 1, 2, 0}},
      {{1920, 1040}, {0, 0}, 1, 1, {2, 0, 1}},
      {{1368, 799}, {2, 31}, 6, 2, {0, 1, 2, 0}},   // 1366 x 768 exactly, with the frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.usable.Height) + ", frame " + std::to_string(c.frame.Height) +
                 ", saved " + std::to_string(c.saved));
    desktop = {1920, 1080};
    usableDesktop = c.usable;
    windowFrame = c.frame;
    Start(1, c.saved);
    const PixelSize opened = ResolutionSize(c.opened);
    EXPECT_EQ(platform::ScreenWidth(), opened.Width);
    EXPECT_EQ(platform::ScreenHeight(), opened.Height);
    EXPECT_EQ(game->Settings.Resolution, c.saved);
    OpenFromMenu();
    EXPECT_EQ(game->Views.SettingsRows.ShownResolution, c.opened);
    for (int expected : c.cycle) {
      ClickRow(kResolutionRow);
      EXPECT_EQ(game->EditedSettings.Resolution, expected);
      EXPECT_EQ(game->Views.SettingsRows.ShownResolution, expected);
    }
    // The size the cycle ends on is applied; the window fits with its frame.
    ClickRow(kOk);
    ASSERT_FALSE(game->Fatal);
    EXPECT_LE(platform::ScreenWidth() + c.frame.Width, c.usable.Width);
    EXPECT_LE(platform::ScreenHeight() + c.frame.Height, c.usable.Height);
    TearDown();
    game.reset();
  }
  // From borderless: switched to windowed, the row never reaches 2560 x 1440, nor with a frame
  // 1920 x 1080.
  for (const PixelSize frame : {PixelSize{0, 0}, PixelSize{2, 31}}) {
    desktop = {1920, 1080};
    usableDesktop = {1920, 1080};
    windowFrame = frame;
    Start(2, 1);
    OpenFromMenu();
    ClickRow(kModeRow, 2);
    for (int i = 0; i < kResolutionCount; ++i) {
      ClickRow(kResolutionRow);
      EXPECT_LE(game->EditedSettings.Resolution, frame.Height == 0 ? 3 : 2);
    }
    TearDown();
    game.reset();
  }
}

// One run on a smaller desktop never throws the player's window size away: not by opening at
// the size that fits, not by an OK that leaves the size row alone, in any display mode.
TEST_F(SettingsScreen, ASavedSizeTooLargeForTheDesktopIsKept) {
  struct Case {
    const char* what;
    int mode;
    std::function<void()> edit;  // on the settings screen, before OK
    bool reopens;
  };
  const Case cases[] = {
      {"windowed, OK at once", 1, [] {}, false},
      {"windowed, the row cycled back to the size the window has", 1,
       [this] { ClickRow(kResolutionRow, 3); }, false},
      {"windowed to borderless", 1, [this] { ClickRow(kModeRow); }, true},
      {"borderless, OK at once", 2, [] {}, false},
      {"borderless to windowed", 2, [this] { ClickRow(kModeRow, 2); }, true},
      {"fullscreen to borderless", 0, [this] { ClickRow(kModeRow, 2); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    desktop = {1920, 1080};
    usableDesktop = {1920, 1080};
    windowFrame = {2, 31};
    Start(c.mode, 3);
    EXPECT_EQ(game->Settings.Resolution, 3);
    OpenFromMenu();
    c.edit();
    ClickRow(kOk);
    ASSERT_FALSE(game->Fatal);
    EXPECT_EQ(game->ScreenReopened, c.reopens);
    EXPECT_EQ(game->Settings.Resolution, 3);
    if (game->Settings.GameScreen == WindowedMode) {
      EXPECT_EQ(platform::ScreenWidth(), 1366);
      EXPECT_EQ(platform::ScreenHeight(), 768);
    }
    TearDown();
    game.reset();
  }
}

TEST_F(SettingsScreen, AResolutionPickedOutsideWindowedModeIsNotTaken) {
  Start(2, 1);
  const std::uint64_t renderer = platform::ScreenRendererGeneration();
  OpenFromMenu();
  ClickRow(kModeRow, 2);        // borderless -> fullscreen -> windowed
  ClickRow(kResolutionRow, 3);  // 1 -> 4
  ClickRow(kModeRow);           // borderless again
  ClickRow(kOk);
  EXPECT_EQ(game->ScreenState, Screen::MainMenu);
  EXPECT_FALSE(game->ScreenReopened);
  EXPECT_EQ(platform::ScreenRendererGeneration(), renderer);
  EXPECT_EQ(game->Settings.GameScreen, 2);
  EXPECT_EQ(game->Settings.Resolution, 1);
}

TEST_F(SettingsScreen, ALanguageChangeAloneRebuildsEveryViewWithoutAReopen) {
  Start(1, 0);
  const std::uint64_t renderer = platform::ScreenRendererGeneration();
  // The panels with their titles and one button of each view.
  const int sprites[] = {8, 10, 12, 14, 15, 17, 19, 20, 22, 32, 38, 44, 60, 62, 64, 66};
  std::vector<platform::Image> before;
  for (int number : sprites) before.push_back(Pixels(number));
  OpenFromMenu();
  StepLanguageTo("de_DE");
  ClickRow(kOk);
  EXPECT_EQ(game->Settings.Language, "de_DE");
  EXPECT_EQ(game->ScreenState, Screen::MainMenu);
  EXPECT_EQ(platform::ScreenRendererGeneration(), renderer);
  for (std::size_t i = 0; i < std::size(sprites); ++i) {
    platform::Image now = Pixels(sprites[i]);
    EXPECT_EQ(now.width, before[i].width) << sprites[i];
    EXPECT_NE(now.rgba, before[i].rgba) << sprites[i];
  }
  EXPECT_EQ(LogText(), "Sounds:\t\tON\r\nLoad language (de_DE):\t\tOK\r\n");
}

TEST_F(SettingsScreen, ANewWindowSizeReopensTheScreenAndReplaysTheSlide) {
  Start(1, 0);
  ASSERT_GE(game->PuzzleSetList.Sets.size(), 3u);
  game->PuzzleSetList.CurrentSetIndex = 2;
  game->Ui.SplashOffset = 24 * game->Ui.SplashStep;  // where the first slide ended
  const int offset = game->Ui.SplashOffset;
  const platform::Image startButton = Pixels(22);
  OpenFromMenu();
  ClickRow(kResolutionRow);
  StepLanguageTo("fr_FR");
  ClickRow(kOk);
  ASSERT_FALSE(game->Fatal);
  EXPECT_EQ(platform::ScreenWidth(), 1280);
  EXPECT_EQ(platform::ScreenHeight(), 720);
  EXPECT_EQ(game->Settings.Resolution, 1);
  EXPECT_TRUE(game->ScreenReopened);
  EXPECT_EQ(game->ScreenState, Screen::SplashSlide);
  EXPECT_EQ(game->Ui.IntroFrames, 0);
  EXPECT_EQ(game->Ui.SplashOffset, offset);
  EXPECT_NE(AssetSprite(*game, SplashSprite), nullptr);
  // The sets again, at the new thumbnail size, on the same set; every progress file written.
  EXPECT_EQ(game->PuzzleSetList.CurrentSetIndex, 2);
  const SetPictures* shown = ShownSetPictures(*game, game->DrawState.Thumbnails);
  ASSERT_NE(shown, nullptr);
  platform::Sprite* thumbnail = shown->Thumbnail[0].get();
  ASSERT_NE(thumbnail, nullptr);
  EXPECT_EQ(platform::SpriteWidth(*thumbnail),
            game->Layout.ThumbnailWidth + game->Layout.ThumbnailFrame);
  for (const PuzzleSet& set : game->PuzzleSetList.Sets)
    EXPECT_TRUE(fs::exists(saves.path + set.SaveName)) << set.SaveName;
  // One reopen, after which the views show the new language.
  EXPECT_NE(Pixels(22).rgba, startButton.rgba);
  // The opening's lines, the image pass again (no font, no sounds), no desktop size.
  const std::string log = LogText();
  EXPECT_EQ(log.rfind("Sounds:\t\tON\r\nLoad language (fr_FR):\t\tOK\r\n"
                      "Opening screen (Windowed):\t\tOK\r\nScreenwidth:\t\t1280\r\n"
                      "Screenheight:\t\t720\r\nAspectRatio:\t\t3\r\n",
                      0),
            0u);
  EXPECT_NE(log.find("Load asset (settings.png):\t\tOK\r\n"), std::string::npos);
  EXPECT_EQ(log.find(".ogg"), std::string::npos);
  EXPECT_EQ(log.find(".ttf"), std::string::npos);
  EXPECT_EQ(log.find("ScreenWidth:"), std::string::npos);
  const std::string tail = "Load asset (confetti_6.png):\t\tOK\r\nTileSize: \t\t80\r\n";
  EXPECT_EQ(log.substr(log.size() - std::min(log.size(), tail.size())), tail);
  for (int i = 0; i < 25 && game->ScreenState == Screen::SplashSlide; ++i) RunOneFrame(*game);
  EXPECT_EQ(game->ScreenState, Screen::MainMenu);
}

TEST_F(SettingsScreen, OkThatSwitchesToFullscreenEndsTheWindowEventsOfItsFrame) {
  Start(1, 0);
  OpenFromMenu();
  ClickRow(kModeRow, 2);  // windowed -> borderless -> fullscreen
  ASSERT_EQ(game->EditedSettings.GameScreen, 0);
  // Through the loop: the pointer onto OK in one frame, the click and a second one in the next.
  Point ok = Centre(kOk);
  platform::PushMotion(ok.x, ok.y, 0, 0);
  RunOneFrame(*game);
  ASSERT_EQ(HoverOf(game->Ui, Screen::SettingsScreen), kOk);
  platform::PushButton(platform::MouseButton::Left, true, ok.x, ok.y);
  platform::PushButton(platform::MouseButton::Left, false, ok.x, ok.y);
  platform::PushButton(platform::MouseButton::Left, true, ok.x, ok.y);
  platform::PushButton(platform::MouseButton::Left, false, ok.x, ok.y);
  RunOneFrame(*game);
  ASSERT_FALSE(game->Fatal);
  EXPECT_EQ(platform::ScreenKind(), platform::WindowKind::Fullscreen);
  EXPECT_EQ(game->Settings.GameScreen, 0);
  EXPECT_EQ(LogText().find("Opening screen (Fullscreen):\t\tOK"),
            LogText().rfind("Opening screen (Fullscreen):\t\tOK"));  // one reopen only
  EXPECT_EQ(game->ScreenState, Screen::SplashSlide);
}

// OK by Enter, keypad Enter or a controller's A reopens the screen in the frame of the press,
// as a click does, through every change of display mode both ways and a new window size.
TEST_F(SettingsScreen, OkByTheKeysOrAControllerReopensInItsFrame) {
  enum Input { Return, KeypadEnter, PadA };
  struct Step {
    int modeSteps, sizeSteps;  // clicks on the mode and window-size rows
    Input ok;
    int mode;                  // the mode then open
  } steps[] = {
      {1, 0, Return, 1},       // fullscreen -> windowed
      {0, 1, KeypadEnter, 1},  // another window size
      {2, 0, PadA, 0},         // windowed -> fullscreen
      {2, 0, Return, 2},       // fullscreen -> borderless
      {2, 0, PadA, 1},         // borderless -> windowed
      {1, 0, KeypadEnter, 2},  // windowed -> borderless
      {1, 0, Return, 0},       // borderless -> fullscreen
  };
  static constexpr platform::WindowKind kKinds[] = {platform::WindowKind::Fullscreen,
                                                    platform::WindowKind::Windowed,
                                                    platform::WindowKind::Borderless};
  Start(0);
  // A build whose SDL has no game controllers presses Return where A would be.
  const int pad = platform::PadsSupported() ? platform::VirtualPadAttach() : -1;
  for (int i = 0; i < 10 && pad >= 0 && platform::PadCount() == 0; ++i) ASSERT_TRUE(Frame());
  int reopens = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "to mode " << step.mode << " by input " << step.ok);
    OpenFromMenu();
    ClickRow(kModeRow, step.modeSteps);
    ClickRow(kResolutionRow, step.sizeSteps);
    const int width = platform::ScreenWidth();
    // Down to OK, each press in a frame of its own, the pointer standing still.
    for (int i = 0; i < 8 && HoverOf(game->Ui, Screen::SettingsScreen) != kOk; ++i)
      ASSERT_TRUE(KeysFrame({Key::Down}));
    ASSERT_EQ(HoverOf(game->Ui, Screen::SettingsScreen), kOk);
    if (step.ok == PadA && pad >= 0) {
      platform::VirtualPadButton(pad, platform::PadButton::Accept, true);
      ASSERT_TRUE(Frame());
      platform::VirtualPadButton(pad, platform::PadButton::Accept, false);
    } else {
      ASSERT_TRUE(KeysFrame({step.ok == KeypadEnter ? Key::KeypadEnter : Key::Return}));
    }
    ASSERT_FALSE(game->Fatal);
    ++reopens;
    EXPECT_FALSE(game->ReopenRequested);
    EXPECT_EQ(game->ScreenState, Screen::SplashSlide);
    EXPECT_EQ(platform::ScreenKind(), kKinds[step.mode]);
    EXPECT_EQ(game->Settings.GameScreen, step.mode);
    if (step.sizeSteps > 0) {
      EXPECT_NE(platform::ScreenWidth(), width);
    }
    // The slide and the menu follow without another input.
    for (int i = 0; i < 40 && game->ScreenState != Screen::MainMenu; ++i) ASSERT_TRUE(Frame());
    ASSERT_EQ(game->ScreenState, Screen::MainMenu);
  }
  if (pad >= 0) platform::VirtualPadDetach(pad);
  const std::string log = LogText();
  int openings = 0;
  for (std::size_t at = log.find("Opening screen ("); at != std::string::npos;
       at = log.find("Opening screen (", at + 1))
    ++openings;
  EXPECT_EQ(openings, reopens);
}

TEST_F(SettingsScreen, AReopenForgetsTheButtonHeldOverTheClosedWindow) {
  Start(0);
  OpenFromMenu();
  ClickRow(kModeRow);  // fullscreen -> windowed
  // OK pressed through the loop (a click in fullscreen); its release is lost with the window.
  const Point ok = Centre(kOk);
  platform::PointerPlace(ok.x, ok.y);
  platform::PushButton(platform::MouseButton::Left, true, ok.x, ok.y);
  RunOneFrame(*game);
  ASSERT_EQ(platform::ScreenKind(), platform::WindowKind::Windowed);
  EXPECT_FALSE(platform::ButtonDown(platform::MouseButton::Left));
  // Back to fullscreen: the first press there clicks, as after a fresh start.
  game->ScreenState = Screen::MainMenu;
  OpenFromMenu();
  ClickRow(kModeRow, 2);  // windowed -> borderless -> fullscreen
  ClickRow(kOk);
  ASSERT_EQ(platform::ScreenKind(), platform::WindowKind::Fullscreen);
  game->ScreenState = Screen::MainMenu;
  const ButtonEntry& help = ButtonsOf(game->Views, Screen::MainMenu).Entries[3];
  platform::PointerPlace((help.Left + help.Right) / 2, (help.Top + help.Bottom) / 2);
  platform::PushButton(platform::MouseButton::Left, true, 0, 0);
  platform::PushButton(platform::MouseButton::Left, false, 0, 0);
  RunOneFrame(*game);
  EXPECT_EQ(game->ScreenState, Screen::HelpScreen);
}

TEST_F(SettingsScreen, TheRunningPuzzlesTilesAndPreviewStillShowAfterAReopen) {
  Start(2);
  ASSERT_TRUE(StartPicture(*game, 0, StartMode::Play));
  const platform::Rgb black{0, 0, 0};
  auto drawPuzzle = [&](bool preview) {
    platform::ScreenClear(black);
    DrawBoard(*game, game->DrawState);
    if (preview) DrawPreviewOverlay(*game, game->DrawState);
    platform::Image frame;
    EXPECT_TRUE(platform::ScreenGrab(frame));
    return frame;
  };
  const platform::Image board = drawPuzzle(false), preview = drawPuzzle(true);
  ASSERT_NE(board.rgba, preview.rgba);
  // Borderless to fullscreen keeps the desktop's size, so the frames must come out the same.
  OpenSettingsScreen(*game);
  game->EditedSettings.GameScreen = 0;
  ApplySettings(*game);
  ReopenWhenRequested(*game);
  ASSERT_FALSE(game->Fatal);
  ASSERT_EQ(platform::ScreenKind(), platform::WindowKind::Fullscreen);
  EXPECT_EQ(drawPuzzle(false).rgba, board.rgba);
  EXPECT_EQ(drawPuzzle(true).rgba, preview.rgba);
}

// Resident memory of this process in bytes. The allocator first hands back the free pages it
// keeps after the screen-sized buffers of the larger sizes: what is left is what the game holds.
long long ResidentBytes() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * 4096;
}

TEST_F(SettingsScreen, TwentyReopensThroughEveryModeAndSizeLeakNothing) {
  Start(1, 0);
  struct Counts {
    int sprites, textures, fonts;
    bool operator==(const Counts&) const = default;
  };
  auto reopenTo = [&](int mode, int resolution) {
    OpenSettingsScreen(*game);
    game->EditedSettings.GameScreen = mode;
    game->EditedSettings.Resolution = resolution;
    ApplySettings(*game);
    ReopenWhenRequested(*game);
    EXPECT_FALSE(game->Fatal);
    game->ScreenState = Screen::MainMenu;
    RunOneFrame(*game);  // textures made for what the menu shows
    return Counts{platform::LiveSpriteCount(), platform::LiveTextureCount(),
                  platform::LiveFontCount()};
  };
  const Counts first = reopenTo(0, 0);
  EXPECT_GT(first.textures, 0);
  const long long memory = ResidentBytes();
  // Windowed at every size in turn, with fullscreen and borderless between them.
  for (int i = 1; i < 19; ++i) {
    if (i % 2 == 1)
      reopenTo(1, (i / 2) % 9);
    else
      reopenTo(i % 4 == 0 ? 0 : 2, 0);
  }
  const Counts last = reopenTo(0, 0);
  EXPECT_EQ(last.sprites, first.sprites);
  EXPECT_EQ(last.textures, first.textures);
  EXPECT_EQ(last.fonts, first.fonts);
  EXPECT_LT(ResidentBytes(), memory + memory / 10);
}

TEST_F(SettingsScreen, AReopenThatFailsHasWrittenTheProgressButNotTheSettings) {
  // A program folder of links to the shipped files, so that the archive can go missing.
  test::TempFolder folder;
  for (const auto& entry : fs::directory_iterator(PICTARO_DIST_DIR))
    fs::create_symlink(entry.path(), folder.path + entry.path().filename().string());
  Start(2, 1, 0, folder.path);
  ASSERT_FALSE(game->PuzzleSetList.Sets.empty());
  PuzzleSet& set = game->PuzzleSetList.Sets[0];
  RecordCompleted(set, 5);
  const std::string saveName = set.SaveName;
  fs::remove(folder.path + "Pictaro.data");
  OpenFromMenu();
  ClickRow(kModeRow, 2);  // borderless -> fullscreen -> windowed
  ClickRow(kOk);
  EXPECT_TRUE(game->Fatal);
  EXPECT_TRUE(game->QuitRequested);
  EXPECT_EQ(platform::RecordedMessageBoxes().size(), 1u);
  PuzzleSet onDisk;
  onDisk.SaveName = saveName;
  ReadProgress(onDisk, saves.path);
  EXPECT_EQ(onDisk.Solved[5], 1);
  EXPECT_FALSE(fs::exists(saves.path + kSettingsFileName));
}

TEST_F(SettingsScreen, WithoutLanguagesTheLanguageRowShowsNothingAndItsClickChangesNothing) {
  Start(2);
  game->Languages.LanguageList.clear();
  BuildSettingsView(*game);
  OpenFromMenu();
  EXPECT_EQ(SettingsEntrySprite(*game, 1), nullptr);
  ClickRow(kLanguageRow);
  EXPECT_EQ(game->EditedSettings.Language, "en_GB");
  ClickRow(kOk);
  EXPECT_EQ(LogText(), "Sounds:\t\tON\r\n");  // no language load
}

TEST_F(SettingsScreen, MusicAndSoundKeysDoNothingOnTheSettingsScreen) {
  Start(1, 0, 1);
  OpenFromMenu();
  for (platform::Key key : {platform::Key::M, platform::Key::N}) {
    platform::PushKey(key, true);
    platform::PushKey(key, false);
  }
  RunOneFrame(*game);
  EXPECT_EQ(game->ScreenState, Screen::SettingsScreen);
  EXPECT_EQ(game->Settings.Music, 1);
  EXPECT_EQ(game->Settings.Sounds, 1);
  EXPECT_EQ(game->EditedSettings.Music, 1);
  EXPECT_EQ(game->EditedSettings.Sounds, 1);
}

}  // namespace
