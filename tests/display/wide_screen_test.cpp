// The shipped game on screens wider than 16:9, walked through every screen by the pointer: each
// frame's sprites lie on the screen and do not cut into one another, and no two places a click
// can land on overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen.h"
#include "shell/shipped_game.h"

namespace {

struct Rect {
  int left, top, right, bottom;
};

bool Inside(Rect r, int width, int height) {
  return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}
// Interiors meet; shared edges are no overlap, since the hit rule is strict.
bool Overlap(Rect a, Rect b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool Contains(Rect outer, Rect inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}
std::string Text(Rect r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

std::vector<Rect> Buttons(const ButtonTable& table) {
  std::vector<Rect> rects;
  for (int n = 1; n <= ButtonCount(table); ++n) {
    const ButtonEntry& e = table.Entries[std::size_t(n)];
    rects.push_back({e.Left, e.Top, e.Right, e.Bottom});
  }
  return rects;
}

struct ScreenSize {
  int width, height;
};

class WideScreen : public sound_test::ShippedGame,
                   public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // The next frame drawn: every sprite on the screen unless it covers the screen (a background,
  // the shadow); above the last such one, any two either apart or one on the other (a button
  // on its panel, a mark on its thumbnail), never cutting into each other (a panel into the
  // logo, a thumbnail into the title bar). And the screen's hit areas on it and apart.
  void ExpectScreen(const char* name, const std::vector<Rect>& hitAreas) {
    SCOPED_TRACE(name);
    const int w = game->ScreenWidth, h = game->ScreenHeight;
    std::vector<platform::DisplayedSprite> shown;
    platform::ScreenRecordDisplays(&shown);
    const int scaledBefore = platform::ScaledCopyCount();
    Frame();
    platform::ScreenRecordDisplays(nullptr);
    ASSERT_FALSE(shown.empty());
    // Not the screen's first frame: its sprites already have their textures at display size.
    EXPECT_EQ(platform::ScaledCopyCount(), scaledBefore) << "sprites scaled again";
    std::vector<Rect> layer;
    for (const platform::DisplayedSprite& s : shown) {
      const Rect r{s.x, s.y, s.x + s.width, s.y + s.height};
      if (r.left <= 0 && r.top <= 0 && r.right >= w && r.bottom >= h) {
        layer.clear();
        continue;
      }
      EXPECT_TRUE(Inside(r, w, h)) << "sprite at " << Text(r);
      layer.push_back(r);
    }
    for (std::size_t i = 0; i < layer.size(); ++i)
      for (std::size_t j = i + 1; j < layer.size(); ++j)
        EXPECT_TRUE(!Overlap(layer[i], layer[j]) || Contains(layer[i], layer[j]) ||
                    Contains(layer[j], layer[i]))
            << "sprites at " << Text(layer[i]) << " and " << Text(layer[j]);
    for (std::size_t i = 0; i < hitAreas.size(); ++i) {
      EXPECT_TRUE(Inside(hitAreas[i], w, h)) << "hit area " << Text(hitAreas[i]);
      for (std::size_t j = i + 1; j < hitAreas.size(); ++j)
        EXPECT_FALSE(Overlap(hitAreas[i], hitAreas[j]))
            << "hit areas " << Text(hitAreas[i]) << " and " << Text(hitAreas[j]);
    }
  }
  std::vector<Rect> BrowserAreas() {
    std::vector<Rect> rects;
    for (const BrowserHitEntry& e : game->Layout.BrowserHitTable)
      rects.push_back({e.Left, e.Top, e.Right, e.Bottom});
    return rects;
  }
  std::vector<Rect> BoardCells() {
    std::vector<Rect> rects;
    const int size = game->Layout.TileSize;
    for (int k = 0; k < kBoardCells; ++k) {
      const CellRect t = test::CellOnScreen(*game, k);
      rects.push_back({t.Left, t.Top, t.Left + size, t.Top + size});
    }
    return rects;
  }
  // Main-menu button n clicked, the screen it opens checked, left by its button `back`.
  void Visit(int n, Screen screen, const char* name, const ButtonTable& table, int back) {
    ClickAt(Centre(ButtonsOf(game->Views, Screen::MainMenu), n));
    ASSERT_EQ(game->ScreenState, screen) << name;
    ExpectScreen(name, Buttons(table));
    ClickAt(Centre(table, back));
    ASSERT_EQ(game->ScreenState, Screen::MainMenu) << name;
  }
};

TEST_P(WideScreen, EveryScreenStaysOnTheScreenAndItsHitAreasApart) {
  const ScreenSize size = GetParam();
  desktop = usableDesktop = {size.width, size.height};
  Start(2);
  ASSERT_EQ(game->ScreenWidth, size.width);
  ASSERT_EQ(game->ScreenHeight, size.height);
  ExpectScreen("main menu", Buttons(ButtonsOf(game->Views, Screen::MainMenu)));
  Visit(3, Screen::HelpScreen, "help", ButtonsOf(game->Views, Screen::HelpScreen), 1);
  Visit(4, Screen::CreditsScreen, "credits", ButtonsOf(game->Views, Screen::CreditsScreen), 1);
  Visit(5, Screen::QuitDialog, "quit dialog", ButtonsOf(game->Views, Screen::QuitDialog), 2);
  Visit(2, Screen::SettingsScreen, "settings", ButtonsOf(game->Views, Screen::SettingsScreen), 7);

  ClickAt(Centre(ButtonsOf(game->Views, Screen::MainMenu), 1));
  ASSERT_EQ(game->ScreenState, Screen::PuzzleSetBrowser);
  ExpectScreen("browser", BrowserAreas());
  // The arrows page, rather than starting the picture next to them.
  ClickAt(browser_test::Inside(*game, kBrowserRight));
  EXPECT_EQ(game->ScreenState, Screen::PuzzleSetBrowser);
  EXPECT_EQ(game->PuzzleSetList.CurrentSetIndex, 1);
  ClickAt(browser_test::Inside(*game, kBrowserLeft));
  EXPECT_EQ(game->PuzzleSetList.CurrentSetIndex, 0);
  game->PuzzleSetList.Sets[0].InProgress[14] = 1;
  ClickAt(browser_test::Inside(*game, 14));
  ASSERT_EQ(game->ScreenState, Screen::StartDialog);
  ExpectScreen("start dialog", Buttons(ButtonsOf(game->Views, Screen::StartDialog)));
  ClickAt(Centre(ButtonsOf(game->Views, Screen::StartDialog), 3));
  ASSERT_EQ(game->ScreenState, Screen::PuzzleSetBrowser);
  game->PuzzleSetList.Sets[0].InProgress[14] = 0;

  ClickAt(browser_test::Inside(*game, 15));
  ASSERT_EQ(game->ScreenState, Screen::BoardBuildIn);
  // The build-in's end without its 144 frames: the same preview and controls over the board.
  for (Tile& tile : game->Puzzle.Board.Cells) tile.Shown = 1;
  Frame();
  ASSERT_EQ(game->ScreenState, Screen::PicturePreview);
  ExpectScreen("preview and controls", {});
  ClickAt({game->ScreenWidth / 2, game->ScreenHeight / 2});
  ASSERT_EQ(game->ScreenState, Screen::Playing);
  ExpectScreen("board", BoardCells());
  KeysFrame({platform::Key::Escape});
  ASSERT_EQ(game->ScreenState, Screen::InGameMenu);
  ExpectScreen("in-game menu", Buttons(ButtonsOf(game->Views, Screen::InGameMenu)));
  ClickAt(Centre(ButtonsOf(game->Views, Screen::InGameMenu), 3));
  ASSERT_EQ(game->ScreenState, Screen::LeaveDialog);
  ExpectScreen("quit dialog over the game", Buttons(ButtonsOf(game->Views, Screen::LeaveDialog)));
}

// 21:9, 32:9 and their 1440-line forms, 17:9, a wide one of no class, and 16:9 for reference.
INSTANTIATE_TEST_SUITE_P(Sizes, WideScreen,
                         ::testing::Values(ScreenSize{2560, 1080}, ScreenSize{3440, 1440},
                                           ScreenSize{3840, 1080}, ScreenSize{5120, 1440},
                                           ScreenSize{2048, 1080}, ScreenSize{3840, 1600},
                                           ScreenSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
