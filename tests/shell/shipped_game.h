// A game started from the shipped program folder with music on, driven one frame at a time
// through the real frame loop with events pushed into the system queue (offscreen screen).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "assets/assets.h"
#include "cell_on_screen.h"
#include "click_sounds.h"
#include "display/screen_opening.h"
#include "flow/browser_fixture.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "puzzle/board.h"
#include "shell/frame_loop.h"
#include "shell/game.h"
#include "shell/music.h"
#include "test_support.h"

namespace sound_test {

using platform::Key;
using platform::MouseButton;
using platform::SoundStatus;
using platform::WindowEventKind;
using Point = browser_test::Point;

class ShippedGame : public ::testing::Test {
 protected:
  // Start-up from the shipped folder, then straight to the main menu (the intro has its own
  // tests). The menu music is the one start-up began. Another program folder may be given.
  void Start(int mode, int music = 1, int resolution = 1, const std::string& gameDir = "") {
    platform::PlatformOptions options;
    options.frameCapOff = true;
    options.recordMessageBoxes = true;
    // Windows of every size open on the offscreen display: a desktop area that holds them all.
    options.desktopUsableWidth = usableDesktop.Width;
    options.desktopUsableHeight = usableDesktop.Height;
    options.desktopWidth = desktop.Width;
    options.desktopHeight = desktop.Height;
    options.windowFrameWidth = windowFrame.Width;
    options.windowFrameHeight = windowFrame.Height;
    platform::SetPlatformOptions(options);
    game = std::make_unique<Game>();
    game->GameDir = gameDir.empty() ? std::string(PICTARO_DIST_DIR) + "/" : gameDir;
    game->SaveTo = saves.path;
    game->Settings.Language = "en_GB";
    game->Settings.GameScreen = mode;
    game->Settings.Resolution = resolution;
    game->Settings.Music = music;
    ASSERT_TRUE(StartUpScreenAndContent(*game));
    clickSounds.Reset();
    game->ScreenState = Screen::MainMenu;
    platform::InputPump();
    platform::InputClearWindowEvents();
  }
  void TearDown() override {
    if (game) {
      LogClose(game->Log);
      ReleaseAssets(*game);
      CloseGameScreen(*game);
    }
    platform::InputPump();
    platform::InputDiscard();
    platform::SetPlatformOptions(platform::PlatformOptions{});
  }

  bool Frame() { return RunOneFrame(*game); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void TapKey(Key key) {
    platform::PushKey(key, true);
    platform::PushKey(key, false);
  }
  // One frame with the keys pressed and released within it, in this order.
  bool KeysFrame(std::initializer_list<Key> keys) {
    for (Key key : keys) TapKey(key);
    return Frame();
  }
  void MoveTo(Point p) {
    if (game->Settings.GameScreen == 0) platform::PointerPlace(p.x, p.y);
    else platform::PushMotion(p.x, p.y, 0, 0);
  }
  // The pointer rests for a frame (hover), then the left button is pressed and released.
  void ClickAt(Point p) {
    MoveTo(p);
    ASSERT_TRUE(Frame());
    platform::PushButton(MouseButton::Left, true, p.x, p.y);
    platform::PushButton(MouseButton::Left, false, p.x, p.y);
    ASSERT_TRUE(Frame());
  }
  Point Centre(const ButtonTable& table, int n) {
    const ButtonEntry& e = table.Entries[n];
    return {(e.Left + e.Right) / 2, (e.Top + e.Bottom) / 2};
  }
  Point CellCentre(int cell) {
    const CellRect t = test::CellOnScreen(*game, cell);
    const int half = game->Layout.TileSize / 2;
    return {t.Left + half, t.Top + half};
  }

  // From the main menu: Start, a picture without a saved game, the build-in, then a click on
  // the preview to play.
  void PlayPicture(int picture) {
    ClickAt(Centre(ButtonsOf(game->Views, Screen::MainMenu), 1));
    ASSERT_EQ(game->ScreenState, Screen::PuzzleSetBrowser);
    ClickAt(browser_test::Inside(*game, picture));
    ASSERT_EQ(game->ScreenState, Screen::BoardBuildIn);
    for (int i = 0; i < 300 && game->ScreenState == Screen::BoardBuildIn; ++i) Frame();
    ASSERT_EQ(game->ScreenState, Screen::PicturePreview);
    ClickAt({game->ScreenWidth / 2, game->ScreenHeight / 2});
    ASSERT_EQ(game->ScreenState, Screen::Playing);
  }
  // Every tile but those of cells 0 and 1 at home; two clicks exchange them.
  void SolveByTwoClicks() {
    std::array<std::uint8_t, kBoardCells> homes{};
    for (int k = 0; k < kBoardCells; ++k) homes[k] = std::uint8_t(k);
    std::swap(homes[0], homes[1]);
    ASSERT_TRUE(RestoreArrangement(game->Puzzle.Board, homes));
    ClickAt(CellCentre(0));
    ClickAt(CellCentre(1));
    for (int i = 0; i < 3 && game->ScreenState == Screen::Playing; ++i) Frame();
    ASSERT_EQ(game->ScreenState, Screen::Completed);
  }

  // The track whose instance MusicChannel is while it plays or is paused; -1 for none.
  int Track() {
    const platform::Sound* sound = platform::SoundInstanceSound(game->MusicChannel);
    for (int t : {kMenuMusic, kGameMusic, kCompleteMusic}) {
      if (sound && sound == game->Sounds[t].get()) return t;
    }
    return -1;
  }
  SoundStatus Status() { return platform::SoundInstanceStatus(game->MusicChannel); }

  // The desktop Start reports: the offscreen display's size (0) with an area every window
  // size fits in, unless a test gives its own.
  PixelSize desktop{0, 0};
  PixelSize usableDesktop{3840, 2160};
  PixelSize windowFrame{0, 0};  // what a Windowed window's frame adds (the offscreen one: none)
  test::TempFolder saves;
  std::unique_ptr<Game> game;
  test::ClickSounds clickSounds;  // from the start-up on
};

}  // namespace sound_test
