/*
 * Exercises the puzzle set browser by calling its input functions directly on a Game and reading
 * the state they leave: shown set, icon numbers, clicked slot, next screen and number of click
 * sounds. Prepare has to run first, because clicks and hovers are resolved against the laid-out
 * hit table. A second fixture opens a 480 x 270 window, gives sprites and thumbnails flat colours,
 * draws the browser and compares pixels of the grabbed frame. Sets are either bare list entries,
 * enough for paging and hovering, or real files in temporary folders where pictures or thumbnails
 * must be read.
 */
#include "screens/browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "assets/assets.h"
#include "browser_fixture.h"
#include "click_sounds.h"
#include "flow/screen_flow.h"
#include "platform/screen.h"
#include "puzzle/set_discovery.h"
#include "screens/browser_view.h"
#include "screens/colours.h"
#include "shell/game.h"
#include "test_support.h"

namespace {

using browser_test::Inside;
using browser_test::Point;

// A game showing the browser on a 1920 x 1080 screen in windowed mode, sounds on.
void Prepare(Game& game) {
  // With no size given, the layout is the 1920 x 1080 one that literal points such as 960, 1079 in
  // the tests below rely on.
  browser_test::LayOut(game);
  game.Settings.Sounds = 1;
  game.Settings.GameScreen = 1;
  game.ScreenState = Screen::PuzzleSetBrowser;
  BrowserResetIcons(game);
}

// The windowed path: the pointer rests on the entry for a frame, then the release arrives.
void ClickEntry(Game& game, int entry) {
  // One point serves both calls, so the hover state and the click can't disagree about the entry.
  Point p = Inside(game, entry);
  UpdateHover(game, p.x, p.y);
  LeftClick(game, p.x, p.y);
}
void HoverEntry(Game& game, int entry) {
  Point p = Inside(game, entry);
  UpdateHover(game, p.x, p.y);
}

// Tests that loop over cases declare their own game and clickSounds, which hide these members, so
// a case starts from fresh state with a sound count of zero. Tests that use the members accumulate
// sounds until Reset.
struct BrowserGame : ::testing::Test {
  Game game;
  test::ClickSounds clickSounds;
  void SetUp() override { Prepare(game); }
};

enum class Move { ClickPrevious, ClickNext, Wheel };

// One row of the paging table: sets and from describe the start, to and sounds the expected
// result. In the rows, sounds is 1 exactly where to differs from from.
struct PagingCase {
  const char* what;
  int sets;
  int from;
  Move move;
  // Read for Move::Wheel rows alone. The sign gives the direction, positive towards the first set
  // and negative towards the last; the size doesn't matter, so -720 goes from set 0 to set 1 just
  // as -120 does.
  int wheelDelta;
  // Value for Settings.GameScreen: 0 is fullscreen, where a wheel turn is ignored, while the rows
  // with 1 and 2 page by wheel.
  int gameScreen;
  int to;
  int sounds;
};

TEST_F(BrowserGame, PagingStopsSilentlyAtBothEnds) {
  const PagingCase cases[] = {
      {"previous on the first set", 3, 0, Move::ClickPrevious, 0, 1, 0, 0},
      {"next on the first set", 3, 0, Move::ClickNext, 0, 1, 1, 1},
      {"next on the last set", 3, 2, Move::ClickNext, 0, 1, 2, 0},
      {"previous on the last set", 3, 2, Move::ClickPrevious, 0, 1, 1, 1},
      {"wheel forward on the first set", 3, 0, Move::Wheel, 120, 1, 0, 0},
      {"wheel backward on the first set", 3, 0, Move::Wheel, -120, 2, 1, 1},
      {"wheel backward on the last set", 3, 2, Move::Wheel, -120, 1, 2, 0},
      {"wheel forward on the last set", 3, 2, Move::Wheel, 120, 2, 1, 1},
      {"a large wheel delta moves one set", 3, 0, Move::Wheel, -720, 1, 1, 1},
      {"the wheel does nothing in fullscreen", 3, 0, Move::Wheel, -120, 0, 0, 0},
      {"one set: previous", 1, 0, Move::ClickPrevious, 0, 1, 0, 0},
      {"one set: next", 1, 0, Move::ClickNext, 0, 1, 0, 0},
      {"one set: wheel forward", 1, 0, Move::Wheel, 120, 1, 0, 0},
      {"one set: wheel backward", 1, 0, Move::Wheel, -120, 1, 0, 0},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    const test::ClickSounds clickSounds;
    Prepare(game);
    // Has to follow Prepare, which sets GameScreen to 1 and would overwrite the row's value.
    game.Settings.GameScreen = c.gameScreen;
    browser_test::AddBareSets(game, c.sets);
    game.PuzzleSetList.CurrentSetIndex = c.from;
    if (c.move == Move::ClickPrevious) ClickEntry(game, kBrowserLeft);
    if (c.move == Move::ClickNext) ClickEntry(game, kBrowserRight);
    if (c.move == Move::Wheel) WheelTurn(game, c.wheelDelta);
    EXPECT_EQ(game.PuzzleSetList.CurrentSetIndex, c.to);
    // Compares addresses, so CurrentSet must return the list's own element and not a copy. Every
    // row has at least one set and keeps to below sets, so the index is in range.
    EXPECT_EQ(CurrentSet(game.PuzzleSetList), &game.PuzzleSetList.Sets[c.to]);
    EXPECT_EQ(clickSounds(), c.sounds);
    EXPECT_EQ(game.ScreenState, Screen::PuzzleSetBrowser);
  }
}

// Deltas of 1 and -1 are enough for a full step, so small turns aren't collected until they reach
// 120. The index goes 0, 1, 2 and back to 1, with one sound per move.
TEST_F(BrowserGame, WheelTurnsMoveOneSetEach) {
  browser_test::AddBareSets(game, 4);
  WheelTurn(game, -1);
  WheelTurn(game, -1);
  EXPECT_EQ(game.PuzzleSetList.CurrentSetIndex, 2);
  WheelTurn(game, 1);
  EXPECT_EQ(game.PuzzleSetList.CurrentSetIndex, 1);
  EXPECT_EQ(clickSounds(), 3);
}

// Starting at set 1 of 3, one click reaches either end. For the left arrow the icon reads 74 on
// hover, stays 74 after the move to set 0 and through the silent second click, falls to 73 once
// the pointer is on the title bar, and stays 73 when it returns.
TEST_F(BrowserGame, ArrowKeepsItsHighlightAfterReachingTheEndUntilThePointerLeaves) {
  // Pointers to members let the same loop body check whichever icon the case names.
  int Views::*left = &Views::LeftIcon;
  int Views::*right = &Views::RightIcon;
  struct Case {
    const char* what;
    int entry;
    int from;
    int Views::*icon;
    int normal, active;
  };
  const Case cases[] = {
      {"previous icon reaching the first set", kBrowserLeft, 1, left, 73, 74},
      {"next icon reaching the last set", kBrowserRight, 1, right, 75, 76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    const test::ClickSounds clickSounds;
    Prepare(game);
    browser_test::AddBareSets(game, 3);
    game.PuzzleSetList.CurrentSetIndex = c.from;
    HoverEntry(game, c.entry);
    EXPECT_EQ(game.Views.*c.icon, c.active);
    ClickEntry(game, c.entry);
    EXPECT_NE(game.PuzzleSetList.CurrentSetIndex, c.from);
    HoverEntry(game, c.entry);
    EXPECT_EQ(game.Views.*c.icon, c.active) << "the highlight stays while the pointer stays";
    ClickEntry(game, c.entry);
    // The count covers both clicks of the case: the first moved and sounded, the second added
    // nothing.
    EXPECT_EQ(clickSounds(), 1) << "a click at the end is silent";
    UpdateHover(game, 960, 1079);  // the title bar between the arrows
    EXPECT_EQ(game.Views.*c.icon, c.normal);
    HoverEntry(game, c.entry);
    EXPECT_EQ(game.Views.*c.icon, c.normal) << "no highlight where no move is possible";
  }
}

// The hit test excludes the border, so x = 1 is on the icon and x = 0 is not. With a single set
// neither arrow can move, and both keep their normal pictures.
TEST_F(BrowserGame, HomeIconHighlightsWhileThePointerIsOnIt) {
  browser_test::AddBareSets(game, 1);
  UpdateHover(game, 1, 1);
  EXPECT_EQ(game.Views.HomeIcon, 72);
  UpdateHover(game, 0, 1);  // the entry's own border line
  EXPECT_EQ(game.Views.HomeIcon, 71);
  UpdateHover(game, -1, -1);  // pointer outside the window
  EXPECT_EQ(game.Views.HomeIcon, 71);
  EXPECT_EQ(game.Views.LeftIcon, 73);
  EXPECT_EQ(game.Views.RightIcon, 75);
}

TEST_F(BrowserGame, ClicksHitTheCellsByTheStrictRuleInIndexOrder) {
  browser_test::AddBareSets(game, 2);
  // Every picture has a saved game, so a hit opens the start dialog without reading a file.
  game.PuzzleSetList.Sets[0].InProgress.fill(1);
  const BrowserHitEntry& first = game.Layout.BrowserHitTable[0];
  const BrowserHitEntry& second = game.Layout.BrowserHitTable[1];
  // Entry 4 lies directly below entry 0, as a row holds four pictures; the gap between rows is
  // measured from this pair.
  const BrowserHitEntry& below = game.Layout.BrowserHitTable[4];
  // Pins the numbers the cases are built from: with Left 114 and Top 59 the first case clicks at
  // 115, 60 and must hit, while the left border case clicks at 114, 109 and must miss.
  ASSERT_EQ(first.Left, 114);
  ASSERT_EQ(first.Top, 59);
  struct Case {
    const char* what;
    int x, y;
    int slot;
  };
  const Case cases[] = {
      {"the white frame's first pixel in", first.Left + 1, first.Top + 1, 0},
      {"the frame at the bottom right", first.Right - 1, first.Bottom - 1, 0},
      {"the middle of picture 6", Inside(game, 6).x, Inside(game, 6).y, 6},
      {"the last picture", Inside(game, 15).x, Inside(game, 15).y, 15},
      {"the left border line", first.Left, first.Top + 50, -1},
      {"the top border line", first.Left + 50, first.Top, -1},
      {"the right border line", first.Right, first.Top + 50, -1},
      {"the bottom border line", first.Left + 50, first.Bottom, -1},
      {"the gap between two columns", (first.Right + second.Left) / 2, first.Top + 50, -1},
      {"the gap between two rows", first.Left + 50, (first.Bottom + below.Top) / 2, -1},
      {"the title bar", 960, 1079, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A hit in the previous case left the start dialog open, so the browser has to be put back
    // before the next click.
    game.ScreenState = Screen::PuzzleSetBrowser;
    // No case expects slot 7, so a click that failed to write ClickedSlot would show up, on a miss
    // (-1) as well as on a hit.
    game.Ui.ClickedSlot = 7;
    LeftClick(game, c.x, c.y);
    EXPECT_EQ(game.Ui.ClickedSlot, c.slot);
    EXPECT_EQ(game.ScreenState,
              c.slot == -1 ? Screen::PuzzleSetBrowser : Screen::StartDialog);
    EXPECT_EQ(clickSounds(), 0) << "opening the start dialog is silent";
  }
}

// Picture 2 is untouched and picture 5 is solved; neither has a saved game, so both go straight to
// the board without the start dialog.
TEST_F(BrowserGame, AnUnsolvedOrSolvedPictureStartsAtOnceWithTheClickSound) {
  // A bare set isn't enough here: starting a picture reads it from the set's file, which therefore
  // has to exist for the whole loop.
  browser_test::SetOnDisk set;
  set.Install(game);
  PuzzleSet& shown = game.PuzzleSetList.Sets[0];
  shown.Solved[5] = 1;
  for (int picture : {2, 5}) {
    SCOPED_TRACE(picture);
    game.ScreenState = Screen::PuzzleSetBrowser;
    // Both pictures share the fixture's counter, so it is cleared to let each expect exactly one
    // sound.
    clickSounds.Reset();
    ClickEntry(game, picture);
    EXPECT_EQ(game.ScreenState, Screen::BoardBuildIn);
    EXPECT_EQ(game.Puzzle.CurrentPicture, picture);
    EXPECT_EQ(clickSounds(), 1);
    // The loaded picture is scaled to the board, 16 tiles wide at the current tile size.
    EXPECT_EQ(game.Puzzle.PictureImage.width, 16 * game.Layout.TileSize);
  }
  EXPECT_EQ(shown.Solved[5], 1) << "the trophy stays";
}

// A failed read must be noticed before anything is committed. ClickedSlot does record the picture,
// but the screen, current picture, music, tile sprites and sound count stay as they were.
TEST_F(BrowserGame, APictureThatCannotBeReadLeavesEverythingAsItWas) {
  struct Case {
    const char* what;
    bool removed;
    int picture;
  };
  const Case cases[] = {
      {"set file removed", true, 4},
      {"set file truncated", false, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    const test::ClickSounds clickSounds;
    Prepare(game);
    browser_test::SetOnDisk set;
    set.Install(game);
    // Differs from both clicked pictures, 4 and 15, so an early write to CurrentPicture would be
    // seen.
    game.Puzzle.CurrentPicture = 9;
    // Music is switched on so that a silent channel afterwards proves the start was abandoned, not
    // that the setting suppressed it.
    game.Settings.Music = 1;
    if (c.removed)
      set.Remove();
    else
      set.Truncate();
    ClickEntry(game, c.picture);
    EXPECT_EQ(game.Ui.ClickedSlot, c.picture);
    EXPECT_EQ(game.ScreenState, Screen::PuzzleSetBrowser);
    EXPECT_EQ(clickSounds(), 0);
    EXPECT_EQ(game.Puzzle.CurrentPicture, 9);
    EXPECT_EQ(game.MusicChannel, 0u) << "no music was started";
    EXPECT_EQ(game.Puzzle.View.TileSprites.size(), 0u);
    // Truncation costs picture 15 but not 14, so a failure on one picture must not block the
    // others of the same set. A removed file has nothing left to try.
    if (!c.removed) {
      ClickEntry(game, 14);
      EXPECT_EQ(game.ScreenState, Screen::BoardBuildIn) << "what still reads plays";
    }
  }
}

TEST_F(BrowserGame, HomeAndEscapeReturnToTheMainMenuKeepingTheShownSet) {
  browser_test::AddBareSets(game, 3);
  game.PuzzleSetList.CurrentSetIndex = 2;
  // A non-zero highlight is planted so that the reset to 0 on entering the menu can be observed;
  // it is planted again before Escape because the Home click has already cleared it.
  HoverOf(game.Ui, Screen::MainMenu) = 4;
  ClickEntry(game, kBrowserHome);
  EXPECT_EQ(game.ScreenState, Screen::MainMenu);
  EXPECT_EQ(HoverOf(game.Ui, Screen::MainMenu), 0);
  EXPECT_EQ(clickSounds(), 1);

  game.ScreenState = Screen::PuzzleSetBrowser;
  HoverOf(game.Ui, Screen::MainMenu) = 4;
  EscapeReleased(game);
  EXPECT_EQ(game.ScreenState, Screen::MainMenu);
  EXPECT_EQ(HoverOf(game.Ui, Screen::MainMenu), 0);
  // Still the one sound from the Home click above, as the counter isn't reset between the two ways
  // out.
  EXPECT_EQ(clickSounds(), 1) << "Escape is silent";
  EXPECT_EQ(game.PuzzleSetList.CurrentSetIndex, 2);
}

TEST_F(BrowserGame, WithoutAnySetOnlyTheHomeIconWorks) {
  game.PuzzleSetList.CurrentSetIndex = 2;  // left from an earlier scan that found sets
  // By these two numbers alone set 2 has neighbours on both sides, so paging and hovering have to
  // look at the empty list itself to stay still.
  game.PuzzleSetList.LastSetIndex = 3;
  // The casts give the braced list a single element type, which the range-for needs to deduce it.
  for (int entry : {0, 9, 15, int(kBrowserLeft), int(kBrowserRight)}) {
    SCOPED_TRACE(entry);
    HoverEntry(game, entry);
    ClickEntry(game, entry);
    EXPECT_EQ(game.Ui.ClickedSlot, -1);
    EXPECT_EQ(game.ScreenState, Screen::PuzzleSetBrowser);
  }
  WheelTurn(game, 120);
  WheelTurn(game, -120);
  EXPECT_EQ(game.Views.LeftIcon, 73);
  EXPECT_EQ(game.Views.RightIcon, 75);
  EXPECT_EQ(game.PuzzleSetList.CurrentSetIndex, 2);
  EXPECT_EQ(clickSounds(), 0);
  // With no set to show, a direct start must report failure too, without relying on the hit test
  // to stop it.
  EXPECT_FALSE(StartShownPicture(game, 0, false));

  HoverEntry(game, kBrowserHome);
  EXPECT_EQ(game.Views.HomeIcon, 72);
  ClickEntry(game, kBrowserHome);
  EXPECT_EQ(game.ScreenState, Screen::MainMenu);
  EXPECT_EQ(clickSounds(), 1);
}

// The drawn frame of a small windowed screen, each sprite a solid colour told apart by number.
struct BrowserDrawing : ::testing::Test {
  Game game;
  // The screen is opened before any sprite is created, and the ASSERTs end the setup if a step
  // fails; GoogleTest then skips the test body.
  void SetUp() override {
    ASSERT_TRUE(platform::InitSprite());
    platform::ScreenRequest request;
    request.kind = platform::WindowKind::Windowed;
    request.width = 480;
    request.height = 270;
    request.title = "browser test";
    ASSERT_TRUE(platform::ScreenOpen(request));
    Prepare(game);
    // Replaces the 1920 x 1080 layout made by Prepare. The icon, thumbnail and title bar sizes
    // below are read after this, so the sprites match the small window.
    browser_test::LayOut(game, 480, 270);
    const int icon = game.Layout.IconSize;
    for (int n : {71, 72, 73, 74, 75, 76, int(TrophySprite), int(ReturnSprite)})
      SetAssetSprite(game, n, Solid(icon, icon, Colour(n)));
    // Set 0 a file of thumbnails each of one colour, its title bar a plain template with an
    // empty title; set 1 without a file.
    const Layout& l = game.Layout;
    SetFileContents c;
    for (int i = 0; i < kSetPictureCount; ++i)
      c.Thumbnail[i] = platform::EncodeBmp32(Plain(l.ThumbnailWidth, l.ThumbnailHeight, Colour(i)));
    EncodedSetFile file = EncodeSetFile(c);
    ASSERT_TRUE(file.ok);
    test::WriteBytes(folder.path + "set.ptro", file.bytes);
    std::optional<PuzzleSet> set = ReadSetFile(folder.path, "set.ptro");
    ASSERT_TRUE(set);
    // The two bare entries must exist before the file-backed set can be moved into place 0; entry
    // 1 stays bare.
    browser_test::AddBareSets(game, 2);
    game.PuzzleSetList.Sets[0] = std::move(*set);
    SetAssetSprite(game, TitleBarTemplate, Solid(l.TitleBarWidth, l.TitleBarHeight, Colour(99)));
    game.Assets.Fonts[SetTitleFont] = platform::FontOpen(test::kFontPath, 40, 1.0f);
  }
  // GoogleTest calls this even when an ASSERT ended SetUp early, so it can also run without an
  // open screen.
  void TearDown() override { platform::ScreenClose(); }

  // The number is carried in red alone, doubled: thumbnail 15 gives 30 and icon 74 gives 148.
  // Numbers must stay below 128, since the byte wraps there and two numbers would share a colour.
  static platform::Rgb Colour(int n) { return {std::uint8_t(2 * n), 7, 250}; }
  static platform::Image Plain(int width, int height, platform::Rgb c) {
    platform::Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, 255});
    return image;
  }
  // A member, so that set.ptro outlives SetUp: the thumbnails are read from the file when the set
  // is shown, not when it is listed.
  test::TempFolder folder;
  static platform::SpriteHandle Solid(int width, int height, platform::Rgb colour) {
    platform::SpriteHandle sprite = platform::SpriteCreate(width, height);
    platform::SpriteFillRect(*sprite, 0, 0, width, height, colour);
    return sprite;
  }
  // Grabs the whole frame and picks one pixel at four bytes each, so 240, 135 in a 480-wide frame
  // starts at byte (135 * 480 + 240) * 4 = 260160. The point must lie inside the frame, as it
  // isn't checked. EXPECT is used because ASSERT can't appear in a function that returns a value.
  platform::Rgb At(int x, int y) {
    platform::Image frame;
    EXPECT_TRUE(platform::ScreenGrab(frame));
    const std::uint8_t* p = &frame.rgba[(std::size_t(y) * frame.width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Needs an exact match in red, green and blue. The channels are cast to int for the message
  // because bytes would print as characters.
  void ExpectAt(int x, int y, platform::Rgb colour, const char* what) {
    platform::Rgb seen = At(x, y);
    EXPECT_TRUE(seen.r == colour.r && seen.g == colour.g && seen.b == colour.b)
        << what << " at " << x << ", " << y << ": " << int(seen.r) << " " << int(seen.g) << " "
        << int(seen.b);
  }
};

// Pictures 0 to 3 cover the four combinations of solved and saved: neither, trophy, saved game,
// both.
TEST_F(BrowserDrawing, ShowsTheSetWithItsMarksAndTheChosenIconPictures) {
  PuzzleSet& set = game.PuzzleSetList.Sets[0];
  set.Solved[1] = 1;
  set.InProgress[2] = 1;
  set.Solved[3] = 1;
  set.InProgress[3] = 1;
  // Set directly, without a hover, to show that drawing takes the icon number from Views; the home
  // and right icons keep their normal 71 and 75.
  game.Views.LeftIcon = 74;
  DrawBrowser(game, game.DrawState);
  const BrowserHitEntry* t = game.Layout.BrowserHitTable;
  const Layout& l = game.Layout;
  ExpectAt((t[0].Right + t[1].Left) / 2, t[0].Top + 5, PanelBlue, "the gap");
  ExpectAt(1, 1, Colour(71), "home icon");
  ExpectAt(Inside(game, kBrowserLeft).x, Inside(game, kBrowserLeft).y, Colour(74), "left icon");
  ExpectAt(Inside(game, kBrowserRight).x, Inside(game, kBrowserRight).y, Colour(75),
           "right icon");
  ExpectAt(l.CenterX, l.TitleBarY + 2, Colour(99), "title bar");
  struct Mark {
    int picture;
    bool trophy, saved;
  };
  for (Mark m : {Mark{0, false, false}, Mark{1, true, false}, Mark{2, false, true},
                 Mark{3, true, true}}) {
    SCOPED_TRACE(m.picture);
    ExpectAt(Inside(game, m.picture).x, t[m.picture].Top + 2, Colour(m.picture), "thumbnail");
    // Without a mark the corner must show the thumbnail's own colour. Picture 1 thus has the
    // trophy colour here and Colour(1) in its return corner.
    ExpectAt(t[m.picture].TrophyX + 1, t[m.picture].TrophyY + 1,
             m.trophy ? Colour(TrophySprite) : Colour(m.picture), "trophy corner");
    ExpectAt(t[m.picture].ReturnX + 1, t[m.picture].ReturnY + 1,
             m.saved ? Colour(ReturnSprite) : Colour(m.picture), "return corner");
  }
  ExpectAt(Inside(game, 15).x, Inside(game, 15).y, Colour(15), "the last thumbnail");
}

TEST_F(BrowserDrawing, WithoutAnySetTheHomeIconAndTheNoSetsLineShow) {
  game.PuzzleSetList.Sets.clear();
  game.Views.HomeIcon = 72;
  game.Assets.Fonts[SetTitleFont] = platform::FontOpen(test::kFontPath, 40, 1.0f);
  // Fatal on failure, because the font is dereferenced below to measure the text.
  ASSERT_TRUE(game.Assets.Fonts[SetTitleFont]);
  game.TextTable["tBrowserNOSETS"] = "PUT SETS BESIDE THE GAME";
  BuildBrowserView(game);
  DrawBrowser(game, game.DrawState);
  ExpectAt(1, 1, Colour(72), "home icon");
  for (int entry : {0, 15, int(kBrowserLeft), int(kBrowserRight)})
    ExpectAt(Inside(game, entry).x, Inside(game, entry).y, PanelBlue, "nothing");
  ExpectAt(game.Layout.CenterX, game.Layout.TitleBarY + 2, PanelBlue, "no title bar");

  // The line, centred, at the set titles' scale: its letters inside its place, nothing else
  // drawn around it.
  const platform::Font& font = *AssetFont(game, SetTitleFont);
  const platform::TextSize natural = platform::MeasureText(font, "PUT SETS BESIDE THE GAME");
  const ScreenRect line = NoSetsLineRect(game.Layout, 480, natural.width, natural.height);
  // Titles are scaled by the title bar's height over 100, in whole pixels: a bar 50 high would
  // draw the line at half its natural width.
  EXPECT_EQ(line.Width, natural.width * game.Layout.TitleBarHeight / 100);
  // The window's centre is 240, 135; one pixel of slack covers the halves lost in integer
  // division.
  EXPECT_NEAR(line.X + line.Width / 2, 240, 1);
  EXPECT_NEAR(line.Y + line.Height / 2, 135, 1);
  platform::Image frame;
  ASSERT_TRUE(platform::ScreenGrab(frame));
  int inside = 0, outside = 0;
  // Starting at row 30 keeps the home icon in the top corner out of the count, so whatever differs
  // from the background here has to belong to the line.
  for (int y = 30; y < 240; ++y)
    for (int x = 0; x < 480; ++x) {
      const std::uint8_t* p = &frame.rgba[(std::size_t(y) * 480 + x) * 4];
      if (p[0] == PanelBlue.r && p[1] == PanelBlue.g && p[2] == PanelBlue.b) continue;
      const bool inLine = x >= line.X && x < line.X + line.Width && y >= line.Y &&
                          y < line.Y + line.Height;
      ++(inLine ? inside : outside);
    }
  // An eighth of the rectangle shows that real lettering was drawn, not a few stray pixels.
  EXPECT_GT(inside, line.Width * line.Height / 8);
  EXPECT_EQ(outside, 0);

  // With a set to show, the middle of the screen is the gap between the thumbnails.
  browser_test::AddBareSets(game, 1);
  // BuildBrowserView isn't called again: drawing itself must drop the line as soon as the list has
  // a set.
  DrawBrowser(game, game.DrawState);
  ExpectAt(240, 135, PanelBlue, "no line over a set");
}

// Damaged sets among whole ones, some damaged only after discovery, each shown in the browser:
// a cell shows its own thumbnail where it reads and decodes and the background where it does
// not; every listed set has its title bar; files that are no set are not listed.
TEST_F(BrowserDrawing, EachSetShowsTheThumbnailsThatDecodeAndNothingOfAnother) {
  const Layout& l = game.Layout;
  // Red tells the cell and green the set, so a thumbnail from the wrong set is caught: set 2, cell
  // 7 is 84, 60, 250. With 16 cells and 8 sets the largest values are 180 and 210, which fit a
  // byte.
  auto tag = [](int n, int i) { return platform::Rgb{std::uint8_t(12 * i), std::uint8_t(30 * n), 250}; };
  auto contents = [&](int n) {
    SetFileContents c;
    for (int i = 0; i < kSetPictureCount; ++i)
      c.Thumbnail[i] = platform::EncodeBmp32(Plain(l.ThumbnailWidth, l.ThumbnailHeight, tag(n, i)));
    return c;
  };
  auto bytes = [](const SetFileContents& c) { return EncodeSetFile(c).bytes; };
  // Overwrites four bytes, lowest first, so -5 is stored as FB FF FF FF. The caller must leave
  // four bytes from at within the buffer.
  auto put32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = std::uint8_t(v >> (8 * k));
  };
  // All generated thumbnails have the same dimensions and so the same encoded size, which makes
  // the cutting point below computable.
  const std::size_t thumbnailBytes = contents(0).Thumbnail[0].size();
  // Damage done after discovery, when the set is already listed but has not been drawn.
  enum class Later { Nothing, Cut, Remove };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    // Cells expected to show the background; the remaining ones must show their own tag colour.
    std::vector<int> missing;
    Later later = Later::Nothing;
  };
  SetFileContents broken = contents(1);
  // Cell 3 holds bytes that don't decode and cell 5 holds none. Their lengths differ from the
  // other thumbnails', yet the cells after them must still be found.
  broken.Thumbnail[3] = std::vector<std::uint8_t>(300, 0x42);
  broken.Thumbnail[5].clear();
  SetFileContents negative = contents(2);
  negative.Thumbnail[7].clear();
  std::vector<std::uint8_t> negativeFile = bytes(negative);
  // Changes the four-byte entry for cell 7, at 2249 + 28 = 2277. That thumbnail is empty, so no
  // image data is lost, and the other fifteen cells must still show.
  put32(negativeFile, 2249 + 4 * 7, std::uint32_t(-5));
  std::vector<std::uint8_t> cut = bytes(contents(3));
  // Keeps the header, nine whole thumbnails and half of the tenth: cells 0 to 8 survive and 9 to
  // 15 are missing.
  cut.resize(kSetHeaderSize + 9 * thumbnailBytes + thumbnailBytes / 2);
  std::vector<std::uint8_t> lying = bytes(contents(4));
  // The first entry becomes the largest positive 32-bit value. The set must still be listed with
  // its title bar, but with no thumbnail shown.
  put32(lying, 2249, 0x7FFFFFFF);
  std::vector<int> all(kSetPictureCount);
  for (int i = 0; i < kSetPictureCount; ++i) all[std::size_t(i)] = i;
  // The position in this table is also the set number passed to contents and tag, so rows must
  // stay in file name order, the order expected from Discover.
  const Case cases[] = {
      {"a-whole.ptro", bytes(contents(0)), {}},
      {"b-broken.ptro", bytes(broken), {3, 5}},
      {"c-negative.ptro", negativeFile, {7}},
      {"d-cut.ptro", cut, {9, 10, 11, 12, 13, 14, 15}},
      {"e-lying.ptro", lying, all},
      {"f-cut-later.ptro", bytes(contents(5)), {9, 10, 11, 12, 13, 14, 15}, Later::Cut},
      {"g-removed-later.ptro", bytes(contents(6)), all, Later::Remove},
      {"h-whole.ptro", bytes(contents(7)), {}},
  };
  test::TempFolder sets;
  for (const Case& c : cases) test::WriteBytes(sets.path + c.name, c.file);
  // These three names fall between the b and c sets, so wrongly listing one would change the count
  // and shift the sets after it.
  test::WriteBytes(sets.path + "b0-empty.ptro", {});
  test::WriteBytes(sets.path + "b1-junk.ptro", test::Bytes("JUNK"));
  std::filesystem::create_directory(sets.path + "b2-folder.ptro");
  game.PuzzleSetList = PuzzleSetList{};
  // The same folder is given for both arguments, and the count below also requires that no set is
  // listed twice.
  Discover(game.PuzzleSetList, sets.path, sets.path);
  ASSERT_EQ(game.PuzzleSetList.Sets.size(), std::size(cases));
  for (const Case& c : cases) {
    // The file has the same layout as the d set, so cutting it to that length loses the same
    // cells, 9 to 15.
    if (c.later == Later::Cut) std::filesystem::resize_file(sets.path + c.name, cut.size());
    if (c.later == Later::Remove) std::filesystem::remove(sets.path + c.name);
  }
  // Shown from the last to the first, so that each is made when shown or decoded ahead.
  for (int n = int(std::size(cases)) - 1; n >= 0; --n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.name);
    game.PuzzleSetList.CurrentSetIndex = n;
    // Stops at a wrong order, since the colours expected below are computed from n and would
    // otherwise fail with misleading messages.
    ASSERT_EQ(game.PuzzleSetList.Sets[std::size_t(n)].FileName, c.name);
    DrawBrowser(game, game.DrawState);
    ExpectAt(l.CenterX, l.TitleBarY + 2, Colour(99), "title bar");
    for (int i = 0; i < kSetPictureCount; ++i) {
      const bool missing = std::find(c.missing.begin(), c.missing.end(), i) != c.missing.end();
      // The set drawn just before was n + 1, with green 30 higher, so a leftover from it in an
      // unreadable cell would not pass as background.
      ExpectAt(Inside(game, i).x, Inside(game, i).y, missing ? PanelBlue : tag(n, i), "cell");
    }
  }
}

}  // namespace
