#include "puzzle/look_alike.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "puzzle/board.h"

namespace {

constexpr int kTile = 8;
constexpr std::uint8_t kSky[3] = {40, 110, 200};

struct Picture {
  platform::Image image{kBoardColumns * kTile, kBoardRows * kTile,
                        std::vector<std::uint8_t>(std::size_t(kBoardCells) * kTile * kTile * 4)};
  Picture() {
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) Set(x, y, kSky[0], kSky[1], kSky[2]);
  }
  void Set(int x, int y, int r, int g, int b) {
    std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
    p[0] = std::uint8_t(r), p[1] = std::uint8_t(g), p[2] = std::uint8_t(b), p[3] = 255;
  }
  // Every pixel of the tile at cell (cx, cy) through f(x, y) within the tile.
  void Paint(int cx, int cy, const std::function<void(Picture&, int, int)>& f) {
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) f(*this, cx * kTile + x, cy * kTile + y);
  }
};

// A flat sky with white letters on three tiles, and sky tiles a shade off: a whole tile by the
// tolerance, one pixel just past it, a whole tile just past it.
Picture SkyWithText() {
  Picture p;
  const auto letter = [](int stroke) {
    return [stroke](Picture& q, int x, int y) {
      if (x % kTile == stroke || y % kTile == 2) q.Set(x, y, 255, 255, 255);
    };
  };
  p.Paint(3, 4, letter(1));
  p.Paint(4, 4, letter(5));
  p.Paint(5, 4, letter(5));  // the same letter twice: a pair of twins among the letters
  const int t = kLookAlikeTolerance;
  p.Paint(8, 1, [t](Picture& q, int x, int y) { q.Set(x, y, kSky[0], kSky[1], kSky[2] + t); });
  p.Paint(9, 1, [](Picture& q, int x, int y) {
    if (x % kTile == 3 && y % kTile == 3) q.Set(x, y, kSky[0] + kLookAlikeTolerance + 1, kSky[1], kSky[2]);
  });
  p.Paint(10, 1, [t](Picture& q, int x, int y) { q.Set(x, y, kSky[0], kSky[1] - t - 1, kSky[2]); });
  return p;
}

TEST(LookAlike, TilesWithinTheToleranceAreTwinsAndTilesJustPastItAreNot) {
  const LookAlikeTwins twins = FindLookAlikes(SkyWithText().image, kTile);
  const int sky = CellIndex(0, 0);
  const struct {
    const char* what;
    int a, b;
    bool twins;
  } cases[] = {
      {"two sky tiles", sky, CellIndex(15, 8), true},
      {"sky and a tile off by the tolerance", sky, CellIndex(8, 1), true},
      {"sky and a tile with one pixel past it", sky, CellIndex(9, 1), false},
      {"sky and a tile just past it", sky, CellIndex(10, 1), false},
      {"sky and a letter", sky, CellIndex(3, 4), false},
      {"two different letters", CellIndex(3, 4), CellIndex(4, 4), false},
      {"the same letter twice", CellIndex(4, 4), CellIndex(5, 4), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(twins[std::size_t(c.a)].test(std::size_t(c.b)), c.twins);
    EXPECT_EQ(twins[std::size_t(c.b)].test(std::size_t(c.a)), c.twins);
  }
  EXPECT_FALSE(twins[std::size_t(sky)].test(std::size_t(sky))) << "no tile is its own twin";
  // The 138 plain sky tiles, the one off by the tolerance and the pair of equal letters.
  EXPECT_EQ(CountTilesWithATwin(twins), 138 + 1 + 2);
}

// As a decode fills a picture from the top: its rows are taken in bands as they come in,
// of any height and across the rows of tiles, while the rows below still hold what was there
// before.
TEST(LookAlike, TwinsFoundBandByBandAsAPictureComesInAreTheWholePicturesTwins) {
  const Picture whole = SkyWithText();
  const std::size_t pixelRowBytes = std::size_t(whole.image.width) * 4;
  for (const int band : {1, 3, kTile, kTile + 5, whole.image.height}) {
    for (const std::uint8_t below : {std::uint8_t(0), std::uint8_t(255)}) {
      SCOPED_TRACE(testing::Message() << "bands of " << band << " rows over " << int(below));
      platform::Image arriving = whole.image;
      std::fill(arriving.rgba.begin(), arriving.rgba.end(), below);
      LookAlikeRows rows;
      for (int from = 0; from < arriving.height; from += band) {
        EXPECT_EQ(CountTilesWithATwin(rows.Twins()), 0) << "nothing before the last row";
        const int to = std::min(from + band, arriving.height);
        EXPECT_FALSE(rows.AddPixelRows(arriving, kTile, from + 1, to)) << "rows out of turn";
        std::copy_n(whole.image.rgba.begin() + std::ptrdiff_t(pixelRowBytes * from),
                    pixelRowBytes * std::size_t(to - from),
                    arriving.rgba.begin() + std::ptrdiff_t(pixelRowBytes * from));
        ASSERT_TRUE(rows.AddPixelRows(arriving, kTile, from, to));
      }
      EXPECT_FALSE(rows.AddPixelRows(arriving, kTile, arriving.height, arriving.height + 1));
      EXPECT_EQ(rows.Twins(), FindLookAlikes(whole.image, kTile));
    }
  }
}

TEST(LookAlike, RowsAreTakenOnlyFromAPictureOfTheBoardsSize) {
  const Picture whole = SkyWithText();
  LookAlikeRows wrongSize;
  EXPECT_FALSE(wrongSize.AddPixelRows(whole.image, kTile - 1, 0, 1));
  EXPECT_FALSE(wrongSize.AddPixelRows(whole.image, kTile, 0, 0)) << "no rows";
  EXPECT_EQ(wrongSize.pixelRowsIn, 0) << "nothing taken";
}

TEST(LookAlike, APictureNotOfTheBoardsSizeHasNoTwins) {
  Picture p;
  EXPECT_EQ(CountTilesWithATwin(FindLookAlikes(p.image, kTile - 1)), 0);
  EXPECT_EQ(CountTilesWithATwin(FindLookAlikes(p.image, 0)), 0);
  p.image.rgba.pop_back();
  EXPECT_EQ(CountTilesWithATwin(FindLookAlikes(p.image, kTile)), 0);
}

void Exchange(Board& board, int a, int b) {
  std::swap(board.Cells[std::size_t(a)].Home, board.Cells[std::size_t(b)].Home);
}

TEST(LookAlike, ACellCountsAtHomeWhenItShowsATileThatLooksLikeItsOwn) {
  Board board;
  PutTilesAtHome(board);
  board.Twins = FindLookAlikes(SkyWithText().image, kTile);
  // Sky tiles exchanged among themselves, far and wide, and the two equal letters.
  for (int x = 0; x < 8; ++x) Exchange(board, CellIndex(x, 0), CellIndex(15 - x, 8));
  Exchange(board, CellIndex(0, 5), CellIndex(8, 1));
  Exchange(board, CellIndex(4, 4), CellIndex(5, 4));
  EXPECT_EQ(CountTilesAtHome(board), kBoardCells) << "the picture looks whole, so it is";

  const struct {
    const char* what;
    int a, b;
  } tellable[] = {
      {"a letter in the sky", CellIndex(3, 4), CellIndex(2, 2)},
      {"a tile one pixel off in the sky", CellIndex(9, 1), CellIndex(12, 6)},
      {"a tile a shade past the tolerance in the sky", CellIndex(10, 1), CellIndex(1, 7)},
  };
  for (const auto& c : tellable) {
    SCOPED_TRACE(c.what);
    Exchange(board, c.a, c.b);
    EXPECT_EQ(CountTilesAtHome(board), kBoardCells - 2);
    Exchange(board, c.a, c.b);
  }
}

}  // namespace
