// A puzzle played frame by frame through the real frame loop in the offscreen driver: pushed
// mouse and key events, frames read back from the drawing surface.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "assets/assets.h"
#include "cell_on_screen.h"
#include "display/layout.h"
#include "localisation/language.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "puzzle/board_view.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_play.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/tile_sprites.h"
#include "screens/build_in_view.h"
#include "screens/button_table.h"
#include "screens/leave_dialog_view.h"
#include "screens/quit_dialog_view.h"
#include "screens/text_drawing.h"
#include "shell/frame_loop.h"
#include "shell/game.h"
#include "test_support.h"

namespace {

using platform::Image;
using platform::MouseButton;

constexpr int kWidth = 1024, kHeight = 768;  // TileSize 64, BoardLeft 0, BoardTop 96

struct Pixel {
  int r, g, b;
  bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Pixel& p) {
  return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// Every tile of the picture is one flat colour told apart by its cell.
Pixel TileColour(int cell) { return {40 + cell, 255 - cell, 90}; }
constexpr Pixel kGridMark{255, 255, 255};
constexpr Pixel kPickMark{246, 130, 52};
constexpr Pixel kConfetti{255, 0, 255};
constexpr Pixel kPanelBlue{23, 120, 181};

Image Filled(int width, int height, auto colourAt) {
  Image image{width, height, {}};
  image.rgba.resize(std::size_t(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::array<int, 4> c = colourAt(x, y);
      for (int i = 0; i < 4; ++i) image.rgba[(std::size_t(y) * width + x) * 4 + i] = c[i];
    }
  }
  return image;
}

// An overlay the size of a tile: its colour in the top-left 6 x 6 pixels, clear elsewhere.
platform::SpriteHandle CornerMark(int tile, Pixel colour) {
  Image image = Filled(tile, tile, [&](int x, int y) {
    return std::array<int, 4>{colour.r, colour.g, colour.b, x < 6 && y < 6 ? 255 : 0};
  });
  return platform::SpriteFromImage(image, platform::Transparency::Alpha);
}

class PuzzleFrames : public ::testing::Test {
 protected:
  test::TempFolder dir;
  Game game;

  void SetUp() override {
    ASSERT_TRUE(platform::InitSprite());
    ASSERT_TRUE(platform::InitKeyboard());
    ASSERT_TRUE(platform::InitMouse());
    platform::ScreenRequest request;
    request.kind = platform::WindowKind::Windowed;
    request.width = kWidth;
    request.height = kHeight;
    request.title = "puzzle frames";
    ASSERT_TRUE(platform::ScreenOpen(request));
    platform::ScreenShowWindow();
    platform::ScreenSetFrameCap(0);

    game.Settings.GameScreen = 1;  // windowed: clicks on release
    game.Settings.Music = 0;
    game.ScreenWidth = kWidth;
    game.ScreenHeight = kHeight;
    game.Layout = ComputeLayout(kWidth, kHeight);
    game.GameDir = dir.path;
    game.SaveTo = dir.path;
    game.Input.FrameWasActive = true;
    const int tile = game.Layout.TileSize;
    SetAssetSprite(game, GridSprite, CornerMark(tile, kGridMark));
    SetAssetSprite(game, SelectedSprite, CornerMark(tile, kPickMark));
    for (int n = 0; n < 6; ++n) {
      Image dot = Filled(8, 8, [](int, int) { return std::array<int, 4>{255, 0, 255, 255}; });
      SetAssetSprite(game, ConfettiSprite1 + n,
                     platform::SpriteFromImage(dot, platform::Transparency::Alpha));
    }

    SetFileContents contents;
    contents.Title = "Frames";
    const Image picture = Filled(16 * tile, 9 * tile, [&](int x, int y) {
      const Pixel c = TileColour(CellIndex(x / tile, y / tile));
      return std::array<int, 4>{c.r, c.g, c.b, 255};
    });
    for (int i = 0; i < kSetPictureCount; ++i) {
      contents.Picture[i] = platform::EncodeBmp32(picture);
    }
    EncodedSetFile file = EncodeSetFile(contents);
    ASSERT_TRUE(file.ok);
    test::WriteBytes(dir.path + "frames.ptro", file.bytes);
    std::optional<PuzzleSet> set = ReadSetFile(dir.path, "frames.ptro");
    ASSERT_TRUE(set);
    game.PuzzleSetList.Sets.push_back(std::move(*set));
    ScatterConfetti(game);

    game.Puzzle.CurrentPicture = 0;
    ASSERT_TRUE(StartPicture(game, 0, StartMode::Play));
  }
  void TearDown() override {
    game.Assets = Assets{};
    game.Puzzle.Board = Board{};
    game.Puzzle.PreviewSprite.reset();
    platform::ScreenClose();
  }

  void Frame() {
    ASSERT_TRUE(RunOneFrame(game));
    ASSERT_TRUE(platform::ScreenActive()) << "an inactive frame would drop the input";
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Click(MouseButton button, int x, int y) {
    platform::PushMotion(x, y, 0, 0);
    platform::PushButton(button, true, x, y);
    platform::PushButton(button, false, x, y);
  }
  void ClickCell(int cell) {
    const CellRect t = test::CellOnScreen(game, cell);
    Click(MouseButton::Left, t.Left + 30, t.Top + 30);
  }
  void Key(platform::Key key) {
    platform::PushKey(key, true);
    platform::PushKey(key, false);
  }
  Pixel ScreenAt(int x, int y) {
    Image frame;
    EXPECT_TRUE(platform::ScreenGrab(frame));
    const std::uint8_t* p = &frame.rgba[(std::size_t(y) * frame.width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // What the last frame shows in the corner and the middle of a cell.
  Pixel Corner(int cell) {
    return ScreenAt(test::CellOnScreen(game, cell).Left + 2, test::CellOnScreen(game, cell).Top + 2);
  }
  Pixel Middle(int cell) {
    return ScreenAt(test::CellOnScreen(game, cell).Left + 40,
                    test::CellOnScreen(game, cell).Top + 40);
  }

  void SkipToPlay() {
    Frames(kBoardCells + 1);
    ASSERT_EQ(game.ScreenState, Screen::PicturePreview);
    Click(MouseButton::Left, 5, 5);
    Frame();
    ASSERT_EQ(game.ScreenState, Screen::Playing);
  }
};

TEST_F(PuzzleFrames, BuildInShowsOneMoreCellPerFrameAndIgnoresInput) {
  Frame();
  EXPECT_EQ(Middle(0), kPanelBlue) << "the first frame is drawn before any cell is revealed";
  Frame();
  EXPECT_EQ(Middle(0), TileColour(game.Puzzle.Board.Cells[0].Home));
  EXPECT_EQ(Corner(0), kGridMark) << "revealed cells carry the grid during the build-in";
  EXPECT_EQ(Middle(1), kPanelBlue);
  ClickCell(5);
  Click(MouseButton::Right, 300, 300);
  Click(MouseButton::Middle, 300, 300);
  Key(platform::Key::Escape);
  Frames(kBoardCells - 2);
  EXPECT_EQ(game.ScreenState, Screen::BoardBuildIn);
  EXPECT_EQ(game.Puzzle.Board.SelectionCount, 0);
  Frame();  // draws the last cell, then the build-in is over
  EXPECT_EQ(Middle(143), TileColour(game.Puzzle.Board.Cells[143].Home));
  EXPECT_EQ(game.ScreenState, Screen::PicturePreview);
  EXPECT_EQ(game.Puzzle.GridShown, 1);

  // The preview waits; a click on a cell dismisses it without picking anything.
  Frames(5);
  EXPECT_EQ(game.ScreenState, Screen::PicturePreview);
  const Layout& l = game.Layout;
  EXPECT_EQ(ScreenAt(l.PreviewX, l.PreviewY), (Pixel{255, 255, 255})) << "the preview's frame";
  ClickCell(60);
  Frame();
  EXPECT_EQ(game.ScreenState, Screen::Playing);
  EXPECT_EQ(game.Puzzle.Board.SelectionCount, 0);
}

// A shadow of one colour takes a quicker way through the build-in (the bare background cleared
// already dimmed); a twin with one pixel off takes the plain way. Both frames must look alike.
TEST_F(PuzzleFrames, BuildInUnderAOneColourShadowLooksAsUnderAnyOther) {
  auto shadow = [&](int cornerAlpha) {
    Image image = Filled(16, 16, [&](int x, int y) {
      return std::array<int, 4>{0, 0, 0, x == 15 && y == 15 ? cornerAlpha : 153};
    });
    platform::SpriteHandle sprite = platform::SpriteFromImage(image, platform::Transparency::Alpha);
    platform::SpriteSetDisplaySize(*sprite, kWidth, kHeight);
    return sprite;
  };
  Frames(4);
  ASSERT_EQ(game.ScreenState, Screen::BoardBuildIn);
  const Tile& revealed = game.Puzzle.Board.Cells[2];
  const Tile& hidden = game.Puzzle.Board.Cells[20];
  ASSERT_TRUE(revealed.Shown);
  ASSERT_FALSE(hidden.Shown);
  const CellRect revealedAt = test::CellOnScreen(game, 2), hiddenAt = test::CellOnScreen(game, 20);
  const Layout& l = game.Layout;
  struct Spot {
    const char* what;
    int x, y;
  } spots[] = {{"revealed cell", revealedAt.Left + 40, revealedAt.Top + 40},
               {"its grid mark", revealedAt.Left + 2, revealedAt.Top + 2},
               {"unrevealed cell", hiddenAt.Left + 40, hiddenAt.Top + 40},
               {"above the board", 500, l.BoardTop / 2},
               {"the preview", l.PreviewX + l.PreviewWidth / 2, l.PreviewY + l.PreviewHeight / 2}};
  std::vector<Pixel> seen[2];
  for (int twin = 0; twin < 2; ++twin) {
    SetAssetSprite(game, ShadowSprite, shadow(twin == 0 ? 153 : 152));
    DrawBoardBuildIn(game, game.DrawState);
    for (const Spot& spot : spots) seen[twin].push_back(ScreenAt(spot.x, spot.y));
  }
  for (std::size_t i = 0; i < std::size(spots); ++i) {
    SCOPED_TRACE(spots[i].what);
    EXPECT_NEAR(seen[0][i].r, seen[1][i].r, 1);
    EXPECT_NEAR(seen[0][i].g, seen[1][i].g, 1);
    EXPECT_NEAR(seen[0][i].b, seen[1][i].b, 1);
  }
  const Pixel tile = TileColour(revealed.Home);
  EXPECT_NEAR(seen[0][0].r, tile.r * 102 / 255, 1) << "the revealed cell is dimmed";
  EXPECT_NEAR(seen[0][0].g, tile.g * 102 / 255, 1);
  EXPECT_NEAR(seen[0][2].b, kPanelBlue.b * 102 / 255, 1) << "so is the bare background";
  EXPECT_NE(seen[0][4], seen[0][2]) << "the preview is drawn over the shadow";
}

TEST_F(PuzzleFrames, TheFrameAfterTheSecondPickShowsBothMarksThenTheExchange) {
  SkipToPlay();
  const int a = 10, b = 100;
  const int homeA = game.Puzzle.Board.Cells[a].Home, homeB = game.Puzzle.Board.Cells[b].Home;
  ClickCell(a);
  Frame();
  EXPECT_EQ(Corner(a), kPickMark);
  EXPECT_EQ(Corner(b), kGridMark);
  ClickCell(b);
  Frame();
  EXPECT_EQ(Corner(a), kPickMark);
  EXPECT_EQ(Corner(b), kPickMark) << "both marks before the commit";
  EXPECT_EQ(Middle(a), TileColour(homeA));
  Frame();
  EXPECT_EQ(Middle(a), TileColour(homeB));
  EXPECT_EQ(Middle(b), TileColour(homeA));
  EXPECT_EQ(Corner(a), kGridMark);
  EXPECT_EQ(Corner(b), kGridMark);

  // A right click drops a single pick; G hides the grid but never a pick's mark.
  ClickCell(a);
  Click(MouseButton::Right, 1, 1);
  Frame();
  EXPECT_EQ(Corner(a), kGridMark);
  ClickCell(b);
  game.Puzzle.GridShown = 0;
  Frame();
  EXPECT_EQ(Corner(b), kPickMark);
  EXPECT_EQ(Corner(a), TileColour(game.Puzzle.Board.Cells[a].Home));
}

TEST_F(PuzzleFrames, APickSurvivesTheMenuAndThePreview) {
  SkipToPlay();
  ClickCell(7);
  Frame();
  Click(MouseButton::Middle, 500, 500);
  Frame();
  EXPECT_EQ(game.ScreenState, Screen::PicturePreview);
  Click(MouseButton::Middle, 500, 500);
  Frame();
  EXPECT_EQ(game.ScreenState, Screen::Playing);
  Key(platform::Key::Escape);
  Frame();
  EXPECT_EQ(game.ScreenState, Screen::InGameMenu);
  Click(MouseButton::Left, 2, 2);  // outside every button
  Frame();
  EXPECT_EQ(game.ScreenState, Screen::InGameMenu);
  Key(platform::Key::Escape);
  Frame();
  EXPECT_EQ(game.ScreenState, Screen::Playing);
  EXPECT_EQ(game.Puzzle.Board.SelectionCount, 1);
  EXPECT_EQ(Corner(7), kPickMark);
  ClickCell(8);
  Frames(2);
  EXPECT_EQ(game.Puzzle.Board.SelectionCount, 0);
}

TEST_F(PuzzleFrames, TheLastExchangeShowsThePictureWithoutGridUnderConfetti) {
  SkipToPlay();
  PictureArrangement homes{};
  for (int k = 0; k < kBoardCells; ++k) homes[k] = std::uint8_t(k);
  std::swap(homes[20], homes[21]);
  ASSERT_TRUE(RestoreArrangement(game.Puzzle.Board, homes));
  ClickCell(20);
  Frame();
  ClickCell(21);
  Frame();
  EXPECT_EQ(game.ScreenState, Screen::Completed);
  EXPECT_EQ(game.PuzzleSetList.Sets[0].Solved[0], 1);
  for (ConfettiParticle& particle : game.Confetti) particle = {0, 2000, 1, ConfettiSprite1};
  game.Confetti[0] = {300, 40, 5, ConfettiSprite1 + 3};
  Frame();
  for (int cell : {0, 20, 21, 143}) {
    EXPECT_EQ(Corner(cell), TileColour(cell)) << "no grid and no marks on the finished picture";
  }
  EXPECT_EQ(ScreenAt(302, 42), kConfetti);
  EXPECT_EQ(game.Confetti[0].Y, 45);
  Frame();
  EXPECT_EQ(ScreenAt(302, 47), kConfetti);

  // Any left click leaves for the main menu.
  Click(MouseButton::Left, 700, 700);
  Frame();
  EXPECT_EQ(game.ScreenState, Screen::MainMenu);
}

TEST_F(PuzzleFrames, MenuButtonsRestartAndLeaveWithTheBoardSaved) {
  // Button places of our own: the views' builders need the fonts and texts.
  for (int n = 1; n <= 3; ++n)
    AddButton(ButtonsOf(game.Views, Screen::InGameMenu), 32, 33, 400, 100 * n, 200, 60);
  for (int n = 1; n <= 2; ++n)
    AddButton(ButtonsOf(game.Views, Screen::LeaveDialog), 66, 67, 400, 100 * n, 200, 60);
  auto press = [&](int n) {
    platform::PushMotion(500, 100 * n + 30, 0, 0);
    Frame();  // the hover follows the pointer
    Click(MouseButton::Left, 500, 100 * n + 30);
    Frame();
  };
  SkipToPlay();
  ClickCell(3);
  ClickCell(4);
  Frame();

  Key(platform::Key::Escape);
  Frame();
  ASSERT_EQ(game.ScreenState, Screen::InGameMenu);
  press(2);  // Restart: a new shuffle, straight into play with the grid off
  EXPECT_EQ(game.ScreenState, Screen::Playing);
  EXPECT_EQ(game.Puzzle.GridShown, 0);
  EXPECT_EQ(Corner(0), TileColour(game.Puzzle.Board.Cells[0].Home));

  ClickCell(30);
  ClickCell(31);
  Frame();
  const PictureArrangement played = BoardArrangement(game.Puzzle.Board);
  Key(platform::Key::Escape);
  Frame();
  press(3);  // Quit asks first
  ASSERT_EQ(game.ScreenState, Screen::LeaveDialog);
  press(2);  // No: back to the menu, nothing saved
  EXPECT_EQ(game.ScreenState, Screen::InGameMenu);
  EXPECT_EQ(game.PuzzleSetList.Sets[0].InProgress[0], 0);
  press(3);
  press(1);  // Yes
  EXPECT_EQ(game.ScreenState, Screen::MainMenu);
  const PuzzleSet& set = game.PuzzleSetList.Sets[0];
  EXPECT_EQ(set.InProgress[0], 1);
  EXPECT_EQ(set.Arrangement[0], played);

  // Written at exit and read by the next run, the saved game comes back as it was left.
  ASSERT_TRUE(WriteProgress(set, game.SaveTo));
  std::optional<PuzzleSet> again = ReadSetFile(dir.path, "frames.ptro");
  ASSERT_TRUE(again);
  ReadProgress(*again, game.SaveTo);
  game.PuzzleSetList.Sets[0] = std::move(*again);
  ASSERT_TRUE(StartPicture(game, 0, StartMode::Play));
  EXPECT_EQ(BoardArrangement(game.Puzzle.Board), played);
  Frames(kBoardCells + 1);
  for (int cell : {0, 30, 31, 143}) {
    EXPECT_EQ(Middle(cell), TileColour(played[cell])) << cell;
  }
}

// The quit dialog's panel art and the title font, for the dialog's titles to be drawn on.
class QuitDialogFrames : public PuzzleFrames {
 protected:
  void SetUp() override {
    PuzzleFrames::SetUp();
    platform::SpriteHandle panel = platform::SpriteCreate(640, 520);
    platform::SpriteFillRect(*panel, 0, 0, 640, 520, {90, 90, 90});
    SetAssetSprite(game, 16, std::move(panel));
    game.Assets.Fonts[TitleFont] = platform::FontOpen(test::kFontPath, 60, 1.0f);
    ASSERT_TRUE(game.Assets.Fonts[TitleFont]);
    LayoutSetLogo(game.Layout, kHeight, kWidth / 2, 160);
    LayoutSetButtons(game.Layout);
  }
  // The width of the white title box on the screen, across the panel's title band.
  int ShownTitleWidth(const PanelPlace& place) {
    Image frame;
    EXPECT_TRUE(platform::ScreenGrab(frame));
    int left = kWidth, right = -1;
    for (int y = place.Y + 10; y < place.Y + 22; ++y)
      for (int x = place.X; x < place.X + kWidth / 6; ++x) {
        const std::uint8_t* p = &frame.rgba[(std::size_t(y) * frame.width + x) * 4];
        if (p[0] == 255 && p[1] == 255 && p[2] == 255) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    return right - left + 1;
  }
  int TitleWidth(const std::string& title) {
    return TextSizeOf(AssetFont(game, TitleFont), title).width * (kWidth / 6) / 640;
  }
  int ShownLeaveTitleWidth() {
    game.ScreenState = Screen::LeaveDialog;
    Frame();
    return ShownTitleWidth(PanelOf(game.Views, Screen::LeaveDialog));
  }
};

// The quit dialog over the game saves the board and goes back to the menu, so its title says
// that; over the menu the same panel and buttons ask to quit the program.
TEST_F(QuitDialogFrames, TheQuitDialogOverTheGameHasATitleOfItsOwn) {
  const std::string quitTitle = "QUIT?", leaveTitle = "SAVE AND LEAVE?";
  game.TextTable["tQuitTITLE"] = quitTitle;
  game.TextTable["tLeaveTITLE"] = leaveTitle;
  BuildQuitDialogView(game);
  BuildLeaveDialogView(game);
  SkipToPlay();
  ASSERT_GT(TitleWidth(leaveTitle), TitleWidth(quitTitle) + 20);

  EXPECT_NEAR(ShownLeaveTitleWidth(), TitleWidth(leaveTitle), 3);
  game.ScreenState = Screen::QuitDialog;
  Frame();
  EXPECT_NEAR(ShownTitleWidth(PanelOf(game.Views, Screen::QuitDialog)), TitleWidth(quitTitle), 3);
}

// A language file that knows only the standard keys has no title of its own for the dialog
// over the game: it shows that language's quit title, not the one an earlier language left.
TEST_F(QuitDialogFrames, ALanguageWithoutALeaveTitleShowsItsQuitTitleOverTheGame) {
  const std::string languages = dir.path + "Pictaro.languages";
  ASSERT_TRUE(platform::CreateFolder(languages));
  const std::string englishLeave = "SAVE AND LEAVE?", otherQuit = "BEENDEN?";
  test::WriteText(languages + "/en_GB.language",
                  "[DIALOGS]\r\ntQuitTITLE = QUIT?\r\ntLeaveTITLE = " + englishLeave + "\r\n");
  test::WriteText(languages + "/de_DE.language", "[DIALOGS]\r\ntQuitTITLE = " + otherQuit + "\r\n");
  ASSERT_TRUE(LoadLanguage(game.TextTable, languages, "en_GB"));
  ASSERT_TRUE(LoadLanguage(game.TextTable, languages, "de_DE"));
  BuildQuitDialogView(game);
  BuildLeaveDialogView(game);
  SkipToPlay();
  ASSERT_GT(std::abs(TitleWidth(englishLeave) - TitleWidth(otherQuit)), 20);
  EXPECT_NEAR(ShownLeaveTitleWidth(), TitleWidth(otherQuit), 3);
}

}  // namespace
