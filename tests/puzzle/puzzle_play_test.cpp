// A running puzzle over a real set file: start, build-in, restart, completion, leaving with
// the board saved and continuing it from the progress file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "cell_on_screen.h"
#include "display/layout.h"
#include "flow/screen_flow.h"
#include "hostile_files.h"
#include "platform/sound.h"
#include "puzzle/board_view.h"
#include "puzzle/look_alike.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_play.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/puzzle_start.h"
#include "puzzle/tile_sprites.h"
#include "screens/board_build_in.h"
#include "screens/in_game_menu.h"
#include "screens/playing.h"
#include "shell/diagnostic_log.h"
#include "shell/game.h"
#include "shell/music.h"
#include "shell/shortcuts.h"
#include "test_support.h"

namespace {

// Pixel (x, y) carries x in red and green and y in blue, so every tile shows where it came from.
platform::Image Coordinates(int width, int height) {
  platform::Image image{width, height, {}};
  image.rgba.resize(std::size_t(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[(std::size_t(y) * width + x) * 4];
      p[0] = std::uint8_t(x & 0xFF);
      p[1] = std::uint8_t(x >> 8);
      p[2] = std::uint8_t(y & 0xFF);
      p[3] = 255;
    }
  }
  return image;
}

platform::Image Solid(int width, int height, std::uint8_t grey) {
  platform::Image image{width, height, {}};
  image.rgba.assign(std::size_t(width) * height * 4, grey);
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

// One colour per tile, far apart from its neighbours' (red by column, green by row) and blue
// by picture: no two tiles of a picture look alike, so each counts only in its own cell.
platform::Image TileColours(int picture) {
  platform::Image image{kBoardColumns, kBoardRows, {}};
  image.rgba.resize(std::size_t(kBoardCells) * 4);
  for (int y = 0; y < kBoardRows; ++y)
    for (int x = 0; x < kBoardColumns; ++x) {
      std::uint8_t* p = &image.rgba[(std::size_t(y) * kBoardColumns + x) * 4];
      p[0] = std::uint8_t(x * 16), p[1] = std::uint8_t(y * 28), p[2] = std::uint8_t(10 * picture);
      p[3] = 255;
    }
  return image;
}

struct Pixel {
  int r, g, b;
  bool operator==(const Pixel&) const = default;
};
Pixel At(const platform::Image& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
  return {p[0], p[1], p[2]};
}

// A game on a 1920 x 1080 layout whose current set is one file of sixteen pictures (small BMPs
// of one colour per tile unless a test puts its own picture in a slot).
struct PuzzleGame {
  test::TempFolder dir;
  Game game;
  SetFileContents contents;

  explicit PuzzleGame(int screenWidth = 1920, int screenHeight = 1080) {
    for (int i = 0; i < kSetPictureCount; ++i) {
      contents.Picture[i] = platform::EncodeBmp32(TileColours(i));
    }
    contents.Title = "Test";
    game.ScreenWidth = screenWidth;
    game.ScreenHeight = screenHeight;
    game.Layout = ComputeLayout(screenWidth, screenHeight);
    game.GameDir = dir.path;
    game.SaveTo = dir.path;
    platform::RngSeed(game.Rng, 1234);
  }
  // Writes the set file and makes it the current set (progress read from SaveTo).
  PuzzleSet& Load() {
    EncodedSetFile file = EncodeSetFile(contents);
    EXPECT_TRUE(file.ok) << file.error;
    test::WriteBytes(dir.path + "test.ptro", file.bytes);
    std::optional<PuzzleSet> set = ReadSetFile(dir.path, "test.ptro");
    EXPECT_TRUE(set);
    ReadProgress(*set, game.SaveTo);
    game.PuzzleSetList.Sets.clear();
    game.PuzzleSetList.Sets.push_back(std::move(*set));
    game.PuzzleSetList.CurrentSetIndex = 0;
    return game.PuzzleSetList.Sets[0];
  }
  bool Start(int picture, StartMode mode = StartMode::Play) {
    game.Puzzle.CurrentPicture = picture;
    return StartPicture(game, picture, mode);
  }
  PuzzleSet& Set() { return game.PuzzleSetList.Sets[0]; }
};

void ExpectFullBoard(const Game& game) {
  const int tile = game.Layout.TileSize;
  ASSERT_EQ(game.Puzzle.View.TileSprites.size(), std::size_t(kBoardCells));
  EXPECT_EQ(game.Puzzle.PictureImage.width, 16 * tile);
  EXPECT_EQ(game.Puzzle.PictureImage.height, 9 * tile);
  for (int k = 0; k < kBoardCells; ++k) {
    const TileSprite& entry = game.Puzzle.View.TileSprites[k];
    EXPECT_EQ(entry.Home, k);
    ASSERT_TRUE(entry.Sprite);
    EXPECT_EQ(platform::SpriteWidth(*entry.Sprite), tile);
    EXPECT_EQ(platform::SpriteHeight(*entry.Sprite), tile);
    const Tile& cell = game.Puzzle.Board.Cells[k];
    EXPECT_EQ(CellSprite(game.Puzzle.View, game.Puzzle.Board, k),
              game.Puzzle.View.TileSprites[cell.Home].Sprite.get());
  }
  ASSERT_TRUE(game.Puzzle.PreviewSprite);
  EXPECT_EQ(platform::SpriteWidth(*game.Puzzle.PreviewSprite),
            game.Layout.PreviewWidth + game.Layout.PreviewFrame);
}

TEST(PuzzleStart, TilesAreCutInCellOrderFromThePictureScaledToTheBoard) {
  PuzzleGame p;
  p.contents.Picture[0] = platform::EncodeBmp32(Coordinates(1920, 1080));
  p.Load();
  ASSERT_TRUE(p.Start(0));
  ExpectFullBoard(p.game);
  struct Case {
    int tile;             // TileSprites entry
    int pictureX, pictureY;  // the picture's pixel at the tile's top-left corner
  } cases[] = {{0, 0, 0}, {1, 0, 120}, {9, 120, 0}, {CellIndex(15, 8), 1800, 960}};
  for (const Case& c : cases) {
    const platform::Image tile = platform::SpriteToImage(*p.game.Puzzle.View.TileSprites[c.tile].Sprite);
    for (auto [dx, dy] : {std::pair{0, 0}, {119, 0}, {0, 119}, {119, 119}}) {
      EXPECT_EQ(At(tile, dx, dy), At(p.game.Puzzle.PictureImage, c.pictureX + dx, c.pictureY + dy))
          << "tile " << c.tile << " at " << dx << "," << dy;
    }
  }
  // Tile (1, 0) spans x 120..239, y 0..119 of the picture.
  const platform::Image tile9 = platform::SpriteToImage(*p.game.Puzzle.View.TileSprites[9].Sprite);
  EXPECT_EQ(At(tile9, 0, 0), (Pixel{120, 0, 0}));
  EXPECT_EQ(At(tile9, 119, 119), (Pixel{239, 0, 119}));

  // The preview: the picture at half size inside a white frame of PreviewFrame / 2 at the top
  // left and the rest at the bottom right.
  const Layout& l = p.game.Layout;
  const platform::Image preview = platform::SpriteToImage(*p.game.Puzzle.PreviewSprite);
  ASSERT_EQ(preview.width, l.PreviewWidth + l.PreviewFrame);
  ASSERT_EQ(preview.height, l.PreviewHeight + l.PreviewFrame);
  const Pixel white{255, 255, 255};
  EXPECT_EQ(At(preview, 0, 0), white);
  EXPECT_EQ(At(preview, l.PreviewFrame / 2 - 1, l.PreviewFrame / 2 - 1), white);
  EXPECT_EQ(At(preview, preview.width - 1, preview.height - 1), white);
  const Pixel inside = At(preview, l.PreviewFrame / 2 + l.PreviewWidth - 1, l.PreviewFrame / 2);
  EXPECT_NEAR(inside.r + 256 * inside.g, 1919, 4) << "the right edge of the picture";
}

// A flat sky with a band of colours across the fifth row of tiles, a colour a tile far apart
// from its neighbours': the sky's tiles are twins, the band's are not.
platform::Image SkyWithABand(int width, int height) {
  platform::Image image = Solid(width, height, 180);
  for (int y = height * 4 / 9; y < height * 5 / 9; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[(std::size_t(y) * width + x) * 4];
      const int column = x * kBoardColumns / width;
      p[0] = std::uint8_t(column * 16), p[1] = 40, p[2] = std::uint8_t(200 - column * 8);
    }
  return image;
}

// A JPEG twice the board's size is decoded at half scale, its tiles, twins and preview made
// while the decode runs: the same as cutting, comparing and shrinking the finished decode.
TEST(PuzzleStart, APictureCutWhileDecodingMatchesOneCutAfterwards) {
  for (const auto make : {Coordinates, SkyWithABand}) {
    SCOPED_TRACE(make == Coordinates ? "coordinates" : "sky with a band");
    PuzzleGame p(1024, 768);
    const Layout& l = p.game.Layout;
    const int boardWidth = 16 * l.TileSize, boardHeight = 9 * l.TileSize;
    p.contents.Picture[0] = platform::EncodeJpeg(make(2 * boardWidth, 2 * boardHeight), 90);
    p.Load();
    ASSERT_TRUE(p.Start(0));
    ExpectFullBoard(p.game);

    const auto plain =
        platform::DecodeImageAtLeast(p.contents.Picture[0], boardWidth, boardHeight);
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->width, boardWidth) << "decoded at half scale";
    EXPECT_TRUE(p.game.Puzzle.PictureImage.rgba == plain->rgba);
    const LookAlikeTwins twins = FindLookAlikes(*plain, l.TileSize);
    EXPECT_EQ(p.game.Puzzle.Board.Twins, twins);
    if (make == SkyWithABand) {
      EXPECT_GE(CountTilesWithATwin(twins), kBoardCells - 3 * kBoardColumns);
      EXPECT_LE(CountTilesWithATwin(twins), kBoardCells - kBoardColumns);
    }
    std::vector<TileSprite> cut;
    ASSERT_TRUE(CutTiles(cut, *plain, l.TileSize));
    for (int k = 0; k < kBoardCells; ++k) {
      EXPECT_TRUE(platform::SpriteToImage(*p.game.Puzzle.View.TileSprites[k].Sprite).rgba ==
                  platform::SpriteToImage(*cut[k].Sprite).rgba)
          << "tile " << k;
    }
    const platform::SpriteHandle preview =
        MakePreviewSprite(*plain, l.PreviewWidth, l.PreviewHeight, l.PreviewFrame);
    EXPECT_TRUE(platform::SpriteToImage(*p.game.Puzzle.PreviewSprite).rgba ==
                platform::SpriteToImage(*preview).rgba);
  }
}

TEST(PuzzleStart, WholeNumberShrinksAverageEachBlock) {
  // Each pixel value v at (x, y) is x + 10 * y in red, 255 - that in green, alpha 200.
  auto grid = [](int w, int h) {
    platform::Image image{w, h, {}};
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int v = x + 10 * y;
        image.rgba.insert(image.rgba.end(), {std::uint8_t(v), std::uint8_t(255 - v), 7, 200});
      }
    }
    return image;
  };
  struct Case {
    int w, h, outW, outH, x, y;
    int red, green;  // the block means, rounded half up
  } cases[] = {
      {4, 2, 2, 1, 1, 0, 8, 248},   // red (2 + 3 + 12 + 13) / 4 = 7.5
      {6, 3, 2, 1, 1, 0, 14, 241},  // columns 3..5, rows 0..2: 4 + 10
      {4, 4, 2, 2, 1, 1, 28, 228},  // red (22 + 23 + 32 + 33) / 4 = 27.5
      {3, 2, 3, 2, 2, 1, 12, 243},  // same size: untouched
  };
  for (const Case& c : cases) {
    const platform::Image out = ScaleImage(grid(c.w, c.h), c.outW, c.outH);
    ASSERT_EQ(out.width, c.outW);
    ASSERT_EQ(out.height, c.outH);
    const std::uint8_t* p = &out.rgba[(std::size_t(c.y) * out.width + c.x) * 4];
    EXPECT_EQ(p[0], c.red) << c.w << "x" << c.h;
    EXPECT_EQ(p[1], c.green);
    EXPECT_EQ(p[2], 7);
    EXPECT_EQ(p[3], 200);
  }
  // Any other shape goes through the general smooth resize, still to the exact size.
  const platform::Image odd = ScaleImage(grid(5, 3), 2, 2);
  EXPECT_EQ(odd.width, 2);
  EXPECT_EQ(odd.height, 2);
}

TEST(PuzzleStart, PicturesOfAnyShapeGiveAFullBoard) {
  // 1 x 1, a 4000 x 10 strip and a 7000 x 7000 JPEG on a 1024 x 768 screen (TileSize 64).
  PuzzleGame p(1024, 768);
  p.contents.Picture[1] = platform::EncodeBmp32(Solid(1, 1, 200));
  p.contents.Picture[2] = platform::EncodeBmp32(Coordinates(4000, 10));
  p.contents.Picture[3] = platform::EncodeJpeg(Solid(7000, 7000, 90), 90);
  p.Load();
  for (int picture : {1, 2, 3}) {
    SCOPED_TRACE(picture);
    ASSERT_TRUE(p.Start(picture));
    ExpectFullBoard(p.game);
    EXPECT_EQ(p.game.ScreenState, Screen::BoardBuildIn);
  }
  // The single pixel stretched over every tile.
  const platform::Image corner = platform::SpriteToImage(*p.game.Puzzle.View.TileSprites[143].Sprite);
  EXPECT_NEAR(At(corner, 63, 63).r, 90, 3);
}

TEST(PuzzleStart, AnUnreadablePictureStartsNothing) {
  PuzzleGame p;
  p.contents.Picture[5] = test::Bytes("not a picture");
  p.Load();
  ASSERT_TRUE(p.Start(0));
  const auto before = BoardArrangement(p.game.Puzzle.Board);
  const platform::Sprite* firstTile = CellSprite(p.game.Puzzle.View, p.game.Puzzle.Board, 0);
  p.game.ScreenState = Screen::PuzzleSetBrowser;
  EXPECT_FALSE(p.Start(5));
  EXPECT_EQ(p.game.ScreenState, Screen::PuzzleSetBrowser);
  EXPECT_EQ(BoardArrangement(p.game.Puzzle.Board), before);
  EXPECT_EQ(CellSprite(p.game.Puzzle.View, p.game.Puzzle.Board, 0), firstTile);
  // Gone from disk since discovery: the same.
  test::WriteBytes(p.dir.path + "test.ptro", test::Bytes("PTRO"));
  EXPECT_FALSE(p.Start(0));
  EXPECT_EQ(p.game.ScreenState, Screen::PuzzleSetBrowser);
}

// A picture damaged in the set file (a photo stored cut short) starts nothing, as one that
// does not decode: the browser stays, and the log says what is wrong with it. The set's other
// pictures play.
TEST(PuzzleStart, ADamagedPictureStartsNothingAndTheLogSaysWhy) {
  PuzzleGame p;
  const std::vector<std::uint8_t> photo = test::PhotoJpeg(640, 360);
  p.contents.Picture[4] = std::vector<std::uint8_t>(photo.begin(), photo.begin() + photo.size() / 2);
  p.contents.Picture[5] = photo;
  p.Load();
  ASSERT_TRUE(LogOpen(p.game.Log, p.dir.path + "log.txt"));
  p.game.ScreenState = Screen::PuzzleSetBrowser;
  EXPECT_FALSE(p.Start(4));
  EXPECT_EQ(p.game.ScreenState, Screen::PuzzleSetBrowser);
  ASSERT_TRUE(p.Start(5));
  ExpectFullBoard(p.game);
  LogClose(p.game.Log);
  const std::string log = test::ReadText(p.dir.path + "log.txt");
  EXPECT_NE(log.find("Picture 5 of test.ptro:\t\tFAILED (a JPEG that is damaged (Premature end "
                     "of JPEG file))"),
            std::string::npos)
      << log;
}

// A 108-megapixel phone photo and a 20000 x 1000 panorama stored as they are play on a
// 1920 x 1080 board, stretched to it as every picture is; a header that claims 65500 x 65500
// pixels over a few bytes starts nothing, at once, and the log says why.
TEST(PuzzleStart, BigPhotosPlayAndALyingHeaderIsRefusedWithItsCause) {
  PuzzleGame p;
  p.contents.Picture[0] = test::PhotoJpeg(12000, 9000);
  p.contents.Picture[1] = test::PhotoJpeg(20000, 1000);
  p.contents.Picture[2] = hostile::BlankJpeg(65500, 65500);
  p.Load();
  ASSERT_TRUE(LogOpen(p.game.Log, p.dir.path + "log.txt"));
  for (int picture : {0, 1}) {
    SCOPED_TRACE(picture);
    ASSERT_TRUE(p.Start(picture));
    ExpectFullBoard(p.game);
    // The photo's gradients cross the board: red grows to the right, green downwards.
    EXPECT_LT(At(p.game.Puzzle.PictureImage, 2, 2).r + 150, At(p.game.Puzzle.PictureImage, 1917, 2).r);
    EXPECT_LT(At(p.game.Puzzle.PictureImage, 2, 2).g + 150, At(p.game.Puzzle.PictureImage, 2, 1077).g);
  }
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(p.Start(2));
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.1);
  LogClose(p.game.Log);
  const std::string log = test::ReadText(p.dir.path + "log.txt");
  EXPECT_NE(log.find("Picture 3 of test.ptro:\t\tFAILED (its header claims 65500 x 65500 pixels, "
                     "far more than a JPEG of 136 bytes holds"),
            std::string::npos)
      << log;
}

PictureArrangement IdentityWith1And9Exchanged() {
  PictureArrangement homes{};
  for (int k = 0; k < kBoardCells; ++k) homes[k] = std::uint8_t(k);
  std::swap(homes[1], homes[9]);
  return homes;
}

TEST(PuzzleStart, ASavedGameIsRebuiltAndAFreshStartIgnoresItsBytes) {
  PuzzleGame p;
  PuzzleSet& set = p.Load();
  set.Arrangement[4] = IdentityWith1And9Exchanged();
  set.InProgress[4] = 1;
  ASSERT_TRUE(p.Start(4));
  EXPECT_EQ(BoardArrangement(p.game.Puzzle.Board), set.Arrangement[4]);
  EXPECT_EQ(p.game.Puzzle.Board.Cells[1].Home, 9);
  EXPECT_EQ(p.game.Puzzle.Board.Cells[9].Home, 1);
  EXPECT_EQ(CellSprite(p.game.Puzzle.View, p.game.Puzzle.Board, 1),
            p.game.Puzzle.View.TileSprites[9].Sprite.get());

  set.InProgress[4] = 0;  // Start a new: the bytes stay but mean nothing
  ASSERT_TRUE(p.Start(4));
  EXPECT_NE(BoardArrangement(p.game.Puzzle.Board), set.Arrangement[4]);
  EXPECT_LT(CountTilesAtHome(p.game.Puzzle.Board), 20) << "shuffled";
}

TEST(PuzzleStart, BuildInRevealsACellPerFrameThenWaitsInThePreview) {
  PuzzleGame p;
  p.Load();
  p.game.Puzzle.GridShown = 1;
  ASSERT_TRUE(p.Start(2));
  EXPECT_EQ(p.game.ScreenState, Screen::BoardBuildIn);
  EXPECT_EQ(p.game.Puzzle.GridShown, 0);
  for (const Tile& tile : p.game.Puzzle.Board.Cells) {
    EXPECT_FALSE(tile.Shown);
    EXPECT_FALSE(tile.Selected);
  }
  for (int frame = 1; frame <= kBoardCells; ++frame) {
    AdvanceBuildIn(p.game);
    ASSERT_EQ(p.game.ScreenState, Screen::BoardBuildIn) << frame;
    EXPECT_TRUE(p.game.Puzzle.Board.Cells[frame - 1].Shown);
  }
  AdvanceBuildIn(p.game);
  EXPECT_EQ(p.game.ScreenState, Screen::PicturePreview);
  EXPECT_EQ(p.game.Puzzle.GridShown, 1);
}

// Solves the board but for the pair in cells 0 and 1, which are exchanged.
void OneSwapFromSolved(Game& game) {
  PictureArrangement homes{};
  for (int k = 0; k < kBoardCells; ++k) homes[k] = std::uint8_t(k);
  std::swap(homes[0], homes[1]);
  ASSERT_TRUE(RestoreArrangement(game.Puzzle.Board, homes));
  game.Puzzle.Board.TilesAtHome = 142;
}

TEST(PuzzleStart, RestartCutsAnewStraightIntoPlayWithTheGridOff) {
  PuzzleGame p;
  PuzzleSet& set = p.Load();
  set.Arrangement[3] = IdentityWith1And9Exchanged();
  set.InProgress[3] = 1;
  ASSERT_TRUE(p.Start(3));  // Continue
  p.game.ScreenState = Screen::Playing;
  p.game.Puzzle.GridShown = 1;
  const CellRect cell = test::CellOnScreen(p.game, CellIndex(2, 2));
  BoardClick(p.game, cell.Left + 5, cell.Top + 5);
  BoardClick(p.game, cell.Left + 125, cell.Top + 5);
  CommitSwap(p.game);
  p.game.ScreenState = Screen::InGameMenu;
  HoverOf(p.game.Ui, Screen::InGameMenu) = 2;
  HoverOf(p.game.Ui, Screen::LeaveDialog) = 1;

  RestartCurrentPicture(p.game);
  EXPECT_EQ(p.game.ScreenState, Screen::Playing);
  EXPECT_EQ(p.game.Puzzle.GridShown, 0);
  EXPECT_EQ(HoverOf(p.game.Ui, Screen::InGameMenu), 0);
  EXPECT_EQ(HoverOf(p.game.Ui, Screen::LeaveDialog), 0);
  EXPECT_EQ(BoardArrangement(p.game.Puzzle.Board), set.Arrangement[3]) << "the saved game again";
  for (const Tile& tile : p.game.Puzzle.Board.Cells) EXPECT_FALSE(tile.Selected);
  EXPECT_EQ(p.game.Puzzle.Board.SelectionCount, 0);
  EXPECT_EQ(set.InProgress[3], 1) << "Restart changes no progress";

  // A fresh picture shuffles anew at every restart.
  set.InProgress[3] = 0;
  ASSERT_TRUE(p.Start(3));
  const auto first = BoardArrangement(p.game.Puzzle.Board);
  RestartCurrentPicture(p.game);
  EXPECT_EQ(p.game.ScreenState, Screen::Playing);
  EXPECT_NE(BoardArrangement(p.game.Puzzle.Board), first);
}

TEST(PuzzleCompletion, TheLastExchangeCompletesThePicture) {
  PuzzleGame p;
  PuzzleSet& set = p.Load();
  set.InProgress[6] = 1;
  set.Arrangement[6] = IdentityWith1And9Exchanged();
  ASSERT_TRUE(p.Start(6));
  p.game.ScreenState = Screen::Playing;
  p.game.Puzzle.GridShown = 1;
  const Tile& a = p.game.Puzzle.Board.Cells[1];
  const Tile& b = p.game.Puzzle.Board.Cells[9];
  BoardClick(p.game, test::CellOnScreen(p.game, 1).Left + 1, test::CellOnScreen(p.game, 1).Top + 1);
  BoardClick(p.game, test::CellOnScreen(p.game, 9).Right - 1,
             test::CellOnScreen(p.game, 9).Bottom - 1);
  EXPECT_EQ(p.game.ScreenState, Screen::Playing) << "both marks are drawn before the commit";
  EXPECT_TRUE(a.Selected && b.Selected);
  CommitSwap(p.game);
  EXPECT_EQ(p.game.Puzzle.Board.TilesAtHome, kBoardCells);
  EXPECT_EQ(p.game.ScreenState, Screen::Completed);
  EXPECT_EQ(p.game.Puzzle.GridShown, 0);
  EXPECT_EQ(set.Solved[6], 1);
  EXPECT_EQ(set.InProgress[6], 0);
  EXPECT_EQ(set.Arrangement[6], IdentityWith1And9Exchanged()) << "the old bytes stay";
}

TEST(PuzzleCompletion, AnExchangeShortOfTheEndKeepsPlaying) {
  PuzzleGame p;
  PuzzleSet& set = p.Load();
  ASSERT_TRUE(p.Start(6));
  p.game.ScreenState = Screen::Playing;
  OneSwapFromSolved(p.game);
  const CellRect a = test::CellOnScreen(p.game, 0);
  const CellRect far = test::CellOnScreen(p.game, 100);
  BoardClick(p.game, a.Left + 1, a.Top + 1);
  BoardClick(p.game, far.Left + 1, far.Top + 1);
  CommitSwap(p.game);
  EXPECT_EQ(p.game.ScreenState, Screen::Playing);
  EXPECT_EQ(p.game.Puzzle.Board.TilesAtHome, 141);
  EXPECT_EQ(set.Solved[6], 0);
}

// A flat blue picture with a white bar of text across cells 5..10 of row 4; the cells from 6 to
// 9 are covered wall to wall and look alike, as do all the blue ones.
platform::Image BlueWithWhiteText() {
  platform::Image image{320, 180, {}};  // 20 x 20 pixels a cell
  image.rgba.resize(std::size_t(320) * 180 * 4);
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool text = x >= 104 && x < 216 && y >= 86 && y < 94;
      std::uint8_t* p = &image.rgba[(std::size_t(y) * 320 + x) * 4];
      p[0] = text ? 255 : 20, p[1] = text ? 255 : 60, p[2] = text ? 255 : 190, p[3] = 255;
    }
  return image;
}

TEST(PuzzleCompletion, ABoardWhoseLookAlikeTilesAreExchangedCompletes) {
  PuzzleGame p;
  p.contents.Picture[5] = platform::EncodeBmp32(BlueWithWhiteText());
  PuzzleSet& set = p.Load();
  // Every blue cell but (0, 0) holds another blue tile, the wall-to-wall text cells hold each
  // other's tiles, and one text tile lies in the blue corner: a single true exchange is left.
  PictureArrangement homes{};
  for (int k = 0; k < kBoardCells; ++k) homes[k] = std::uint8_t(k);
  std::vector<int> blue;
  for (int k = 1; k < kBoardCells; ++k)
    if (k % kBoardRows != 4 || k / kBoardRows < 5 || k / kBoardRows > 10) blue.push_back(k);
  for (std::size_t i = 0; i + 1 < blue.size(); i += 2) std::swap(homes[blue[i]], homes[blue[i + 1]]);
  std::swap(homes[CellIndex(6, 4)], homes[CellIndex(9, 4)]);
  std::swap(homes[CellIndex(7, 4)], homes[CellIndex(8, 4)]);
  std::swap(homes[CellIndex(0, 0)], homes[CellIndex(5, 4)]);
  set.InProgress[5] = 1;
  set.Arrangement[5] = homes;
  ASSERT_TRUE(p.Start(5));
  p.game.ScreenState = Screen::Playing;
  EXPECT_EQ(BoardArrangement(p.game.Puzzle.Board), homes) << "the saved game as it was";

  const CellRect corner = test::CellOnScreen(p.game, CellIndex(0, 0));
  const CellRect text = test::CellOnScreen(p.game, CellIndex(5, 4));
  BoardClick(p.game, corner.Left + 1, corner.Top + 1);
  BoardClick(p.game, text.Left + 1, text.Top + 1);
  CommitSwap(p.game);
  EXPECT_EQ(p.game.Puzzle.Board.TilesAtHome, kBoardCells);
  EXPECT_EQ(p.game.ScreenState, Screen::Completed);
  EXPECT_EQ(set.Solved[5], 1);
}

TEST(InGameMenu, GridTogglesOnlyWhilePlaying) {
  PuzzleGame p;
  const Screen states[] = {Screen::Playing,      Screen::InGameMenu, Screen::LeaveDialog,
                           Screen::PicturePreview, Screen::BoardBuildIn, Screen::Completed};
  for (Screen state : states) {
    p.game.ScreenState = state;
    p.game.Puzzle.GridShown = 1;
    ToggleGrid(p.game);
    EXPECT_EQ(p.game.Puzzle.GridShown, state == Screen::Playing ? 0 : 1) << int(state);
    ToggleGrid(p.game);
    EXPECT_EQ(p.game.Puzzle.GridShown, 1) << int(state);
  }
}

TEST(InGameMenu, LeavingSavesTheBoardAndContinuingRebuildsItAfterARestartOfTheProgram) {
  PuzzleGame p;
  p.Load();
  ASSERT_TRUE(p.Start(7));
  p.game.ScreenState = Screen::Playing;
  // A few exchanges, one pick left open: the saved game holds the board as it lies.
  for (auto [first, second] : {std::pair{0, 50}, {3, 140}, {77, 12}}) {
    const CellRect a = test::CellOnScreen(p.game, first);
    const CellRect b = test::CellOnScreen(p.game, second);
    BoardClick(p.game, a.Left + 2, a.Top + 2);
    BoardClick(p.game, b.Left + 2, b.Top + 2);
    CommitSwap(p.game);
  }
  const CellRect open = test::CellOnScreen(p.game, 20);
  BoardClick(p.game, open.Left + 2, open.Top + 2);
  const auto played = BoardArrangement(p.game.Puzzle.Board);
  p.game.ScreenState = Screen::LeaveDialog;
  SaveAndLeave(p.game);
  EXPECT_EQ(p.Set().InProgress[7], 1);
  EXPECT_EQ(p.Set().Arrangement[7], played);
  EXPECT_EQ(p.Set().Solved[7], 0);
  ASSERT_TRUE(WriteProgress(p.Set(), p.game.SaveTo));

  // The next run: a new game reads the set and its progress and continues the picture.
  PuzzleGame next;
  next.game.GameDir = p.dir.path;
  next.game.SaveTo = p.dir.path;
  std::optional<PuzzleSet> set = ReadSetFile(p.dir.path, "test.ptro");
  ASSERT_TRUE(set);
  ReadProgress(*set, p.dir.path);
  next.game.PuzzleSetList.Sets.push_back(std::move(*set));
  EXPECT_EQ(next.Set().InProgress[7], 1);
  ASSERT_TRUE(next.Start(7));
  EXPECT_EQ(BoardArrangement(next.game.Puzzle.Board), played);
  EXPECT_EQ(next.game.Puzzle.Board.SelectionCount, 0);
  for (int k = 0; k < kBoardCells; ++k) {
    const Tile& cell = next.game.Puzzle.Board.Cells[k];
    EXPECT_EQ(CellSprite(next.game.Puzzle.View, next.game.Puzzle.Board, k),
              next.game.Puzzle.View.TileSprites[cell.Home].Sprite.get());
  }
}

// The five sounds loaded from a short tone, each its own sound, on the dummy audio device.
struct PuzzleWithSounds : PuzzleGame {
  bool ok = platform::SoundSystemInit();
  PuzzleWithSounds() {
    const auto tone = test::ReadBytes(test::DataPath("sounds/tone_quarter_second.ogg"));
    for (int n = 0; n < 5; ++n) {
      game.Sounds[n] = platform::SoundLoad(tone, n < 3 ? platform::SoundKind::Music
                                                        : platform::SoundKind::Effect);
    }
    Load();
  }
  ~PuzzleWithSounds() {
    for (auto& sound : game.Sounds) sound.reset();
    platform::SoundSystemQuit();
  }
  const platform::Sound* Channel() { return platform::SoundInstanceSound(game.MusicChannel); }
  // Plays until every tile but cells 0 and 1 is home, then exchanges those two.
  void Solve() {
    PictureArrangement homes{};
    for (int k = 0; k < kBoardCells; ++k) homes[k] = std::uint8_t(k);
    std::swap(homes[0], homes[1]);
    ASSERT_TRUE(RestoreArrangement(game.Puzzle.Board, homes));
    game.ScreenState = Screen::Playing;
    BoardClick(game, test::CellOnScreen(game, 0).Left + 3, test::CellOnScreen(game, 0).Top + 3);
    BoardClick(game, test::CellOnScreen(game, 1).Left + 3, test::CellOnScreen(game, 1).Top + 3);
    CommitSwap(game);
    ASSERT_EQ(game.ScreenState, Screen::Completed);
  }
};

TEST(PuzzleMusic, EachStepOfAPuzzleSwitchesTheTrackWhenMusicIsOn) {
  PuzzleWithSounds p;
  ASSERT_TRUE(p.ok);
  StartMusic(p.game, kMenuMusic);
  const platform::SoundInstance menu = p.game.MusicChannel;
  ASSERT_TRUE(MusicPlaying(p.game, kMenuMusic));

  ASSERT_TRUE(p.Start(0));
  EXPECT_EQ(platform::SoundInstanceStatus(menu), platform::SoundStatus::Stopped);
  EXPECT_EQ(p.Channel(), p.game.Sounds[kGameMusic].get());
  const platform::SoundInstance inGame = p.game.MusicChannel;

  p.game.ScreenState = Screen::InGameMenu;
  RestartCurrentPicture(p.game);
  EXPECT_EQ(p.game.MusicChannel, inGame) << "Restart leaves the music alone";
  EXPECT_TRUE(MusicPlaying(p.game, kGameMusic));

  p.Solve();
  EXPECT_EQ(platform::SoundInstanceStatus(inGame), platform::SoundStatus::Stopped);
  EXPECT_EQ(p.Channel(), p.game.Sounds[kCompleteMusic].get());

  ReturnToMainMenu(p.game);  // leaving Completed
  EXPECT_EQ(p.Channel(), p.game.Sounds[kMenuMusic].get());

  // Continue later and leave with Yes: the game track gives way to the menu track again.
  ASSERT_TRUE(p.Start(1));
  const platform::SoundInstance again = p.game.MusicChannel;
  EXPECT_EQ(p.Channel(), p.game.Sounds[kGameMusic].get());
  SaveAndLeave(p.game);
  ReturnToMainMenu(p.game);  // what the leave dialog's Yes does next
  EXPECT_EQ(platform::SoundInstanceStatus(again), platform::SoundStatus::Stopped);
  EXPECT_EQ(p.Channel(), p.game.Sounds[kMenuMusic].get());
}

TEST(PuzzleMusic, WithMusicOffAPuzzleStartsNoTrack) {
  PuzzleWithSounds p;
  ASSERT_TRUE(p.ok);
  p.game.Settings.Music = 0;
  ASSERT_TRUE(p.Start(0));
  p.Solve();
  ReturnToMainMenu(p.game);
  ASSERT_TRUE(p.Start(2));
  SaveAndLeave(p.game);
  ReturnToMainMenu(p.game);
  EXPECT_EQ(p.game.MusicChannel, 0u);
}

}  // namespace
