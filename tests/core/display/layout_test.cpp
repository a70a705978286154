/*
 * Checks where the layout puts the browser, board, preview, buttons and logo for given screen
 * sizes. Most tests build a finished Layout through one helper that runs the setters in turn;
 * others call ComputeLayout alone, to see the state before the icons are set or to look at the
 * board only. Exact pixel tables pin chosen screens, while sweeps over many sizes check rules such
 * as fitting and not overlapping. Hit tests then probe the same rectangles at their border pixels.
 */
#include "display/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The layout as it stands once the assets and the main menu have set their metrics.
Layout FullLayout(int width, int height) {
  // ComputeLayout comes first because the setters fill in the layout it returns. The title bar
  // precedes the left and right icons, whose expected places are measured from its edges.
  Layout l = ComputeLayout(width, height);
  LayoutSetTitleBar(l, height);
  LayoutSetLeftIcon(l);
  LayoutSetRightIcon(l);
  LayoutSetHomeIcon(l);
  LayoutSetButtons(l);
  return l;
}

// One expected number: the name is printed on failure, and read fetches the value from whichever
// layout is under test, so one loop can check unlike fields.
struct Metric {
  const char* name;
  int (*read)(const Layout&);
  int expected;
};

// Expands to two initialisers, the name and the reader, so the expected value written after it
// completes a Metric. The lambda captures nothing, which lets it convert to the plain function
// pointer.
#define FIELD(f) #f, [](const Layout& l) { return l.f; }
// The same for a field of one browser entry; CELL(0, Left) is reported as "Left of cell 0". The
// index must be a constant, as the lambda cannot capture a variable.
#define CELL(i, f) #f " of cell " #i, [](const Layout& l) { return l.BrowserHitTable[i].f; }

struct LayoutCase {
  int width, height;
  std::vector<Metric> metrics;
};

TEST(Layout, MetricsOfTheEdgeCaseScreens) {
  // Each screen lists just the metrics it is there to pin. At 1920 x 1080 the numbers hang
  // together: a cell is 380 + 8 = 388 wide, and rows step by 215 + 34 = 249, giving tops 59, 308,
  // 557 and 806. The trophy sits at its cell's bottom left and the return icon ends at the cell's
  // right edge.
  const std::vector<LayoutCase> cases = {
      {1920, 1080,
       {{FIELD(AspectRatio), 3},      {FIELD(LayoutWidth), 1920},   {FIELD(ThumbnailWidth), 380},
        {FIELD(ThumbnailHeight), 207},
        {FIELD(ThumbnailFrame), 8},   {FIELD(CellWidth), 388},      {FIELD(CellHeight), 215},
        {FIELD(ColumnGap), 47},       {FIELD(RowGap), 34},          {FIELD(IconSize), 49},
        {FIELD(TitleBarWidth), 637},  {FIELD(TileSize), 120},       {FIELD(BoardLeft), 0},
        {FIELD(BoardTop), 0},         {FIELD(PreviewWidth), 960},   {FIELD(PreviewHeight), 540},
        {FIELD(PreviewX), 476},       {FIELD(PreviewY), 266},       {CELL(0, Left), 114},
        {CELL(1, Left), 549},         {CELL(2, Left), 983},         {CELL(3, Left), 1418},
        {CELL(0, Top), 59},           {CELL(4, Top), 308},          {CELL(8, Top), 557},
        {CELL(12, Top), 806},         {FIELD(TitleBarX), 642},      {FIELD(TitleBarY), 1031},
        {FIELD(ButtonWidth), 260},    {FIELD(ButtonHeight), 70},    {FIELD(SplashStep), 43},
        {CELL(5, TrophyX), 549},      {CELL(5, TrophyY), 308 + 215 - 49},
        {CELL(5, ReturnX), 549 + 388 - 49}}},
      {1024, 768,
       {{FIELD(AspectRatio), 1}, {FIELD(TileSize), 64},   {FIELD(BoardTop), 96},
        {FIELD(BoardLeft), 0},   {FIELD(IconSize), 26},   {CELL(0, Left), 67},
        {CELL(1, Left), 296},    {CELL(2, Left), 524},    {CELL(3, Left), 753},
        {CELL(0, Top), 133},     {CELL(4, Top), 263},     {CELL(8, Top), 393},
        {CELL(12, Top), 523}}},
      // A hair wider than 16:9, but of its class: sized from its own width.
      {1366, 768,
       {{FIELD(AspectRatio), 3}, {FIELD(LayoutWidth), 1366}, {FIELD(TileSize), 85},
        {FIELD(BoardLeft), 3}}},
      {1400, 1050,
       {{FIELD(AspectRatio), 1}, {FIELD(TileSize), 87}, {FIELD(BoardTop), 134},
        {FIELD(BoardLeft), 4}}},
      // Half a pixel goes to the even neighbour: 52.5 gives 52, 133.5 above gives 134.
      {1680, 1050, {{FIELD(AspectRatio), 4}, {FIELD(BoardTop), 52}}},
      // Wider than 16:9: sized from a 5:3 area of the height (1800 wide), centred; the board
      // still fills the height.
      {2560, 1080,
       {{FIELD(AspectRatio), 6},    {FIELD(LayoutWidth), 1800},   {FIELD(ThumbnailWidth), 360},
        {FIELD(IconSize), 46},      {CELL(0, Top), 81},           {CELL(12, Bottom), 999},
        {CELL(0, Left), 479},       {CELL(3, Right), 2081},       {FIELD(TitleBarY), 1034},
        {FIELD(TitleBarX), 981},    {FIELD(ButtonWidth), 243},    {FIELD(TileSize), 120},
        {FIELD(BoardLeft), 320},    {FIELD(BoardTop), 0},         {FIELD(CenterX), 1280}}},
      {1360, 768, {{FIELD(AspectRatio), 3}}},
      // Custom: the largest tile with which the board fits, centred both ways.
      {1280, 768,
       {{FIELD(AspectRatio), 8}, {FIELD(TileSize), 80}, {FIELD(BoardLeft), 0},
        {FIELD(BoardTop), 24}}},
  };
  for (const LayoutCase& c : cases) {
    const Layout l = FullLayout(c.width, c.height);
    for (const Metric& m : c.metrics)
      EXPECT_EQ(m.read(l), m.expected) << c.width << " x " << c.height << ": " << m.name;
  }
}

TEST(Layout, ClassifyAspectRatioByTheTwoDigitText) {
  struct Case {
    int width, height, expected;
  };
  // Near neighbours can part: 2560 x 1080 (about 2.37) and 3440 x 1440 (about 2.39) are class 6,
  // but 3840 x 1600 (2.4) is custom, 8. A height of 0 must also give 8.
  const Case cases[] = {
      {1440, 960, 0},  {1024, 768, 1},  {1280, 1024, 2}, {1920, 1080, 3}, {1366, 768, 3},
      {1360, 768, 3},  {1680, 1050, 4}, {2048, 1080, 5}, {2560, 1080, 6}, {3440, 1440, 6},
      {5120, 1440, 7}, {3840, 1080, 7}, {1280, 768, 8},  {3840, 1600, 8}, {1080, 1920, 8},
      {800, 0, 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyAspectRatio(c.width, c.height), c.expected) << c.width << " x " << c.height;
}

TEST(Layout, CustomScreensFitTheWholeBoardCentred) {
  const int sizes[][2] = {{1280, 768}, {3840, 1600}, {1080, 1920}, {1000, 1000}, {300, 250}};
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    const Layout l = ComputeLayout(w, h);
    // Stops the test if a size is not custom, since the checks below are meant for that class.
    ASSERT_EQ(l.AspectRatio, 8) << w << " x " << h;
    // An empty board of zero-sized tiles would pass the four bounds checks that follow.
    EXPECT_GT(l.TileSize, 0);
    EXPECT_GE(l.BoardLeft, 0) << w << " x " << h;
    EXPECT_GE(l.BoardTop, 0) << w << " x " << h;
    EXPECT_LE(l.BoardLeft + 16 * l.TileSize, w) << w << " x " << h;
    EXPECT_LE(l.BoardTop + 9 * l.TileSize, h) << w << " x " << h;
    // Centred within a pixel, and as large as fits: one more pixel of tile would not.
    EXPECT_LE(std::abs((h - 9 * l.TileSize) - 2 * l.BoardTop), 1) << w << " x " << h;
    // One direction being full is enough. For 3840 x 1600 the tile is 177: at 178 the height would
    // need 1602, though the width would still have room.
    EXPECT_TRUE(16 * (l.TileSize + 1) > w || 9 * (l.TileSize + 1) > h) << w << " x " << h;
  }
}

// Screens wider than 16:9, of every class they fall in (17:9, 21:9, 32:9 and custom ones), at
// heights from small laptops to 5K: the browser's cells, icons and title bar lie inside the
// screen and never overlap (touching edges are no overlap: the hit rule is strict), and the
// board and the preview fit.
TEST(Layout, WideScreensKeepTheBrowserAndBoardOnTheScreen) {
  struct Rect {
    int left, top, right, bottom;
  };
  auto inside = [](Rect r, int w, int h) {
    return r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h;
  };
  auto overlap = [](Rect a, Rect b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  const int heights[] = {480, 576, 720, 768, 800, 900, 1050, 1080, 1200, 1440, 1600, 2160, 2880};
  const double ratios[] = {1.79, 1.8, 1.85, 1.9, 2.0, 2.33, 2.37, 2.39, 2.4, 3.0, 3.56, 4.0, 5.0};
  // Counts the screens that fell in each class, indexed by AspectRatio, so kAspectCustom has to
  // stay the highest class number.
  int wideClasses[kAspectCustom + 1] = {};
  for (int h : heights) {
    for (double ratio : ratios) {
      const int w = int(h * ratio);
      const Layout l = FullLayout(w, h);
      ++wideClasses[l.AspectRatio];
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
      // The browser is sized from an area narrower than the screen, such as 1800 of 2560 at a
      // height of 1080.
      EXPECT_LT(l.LayoutWidth, w);
      std::vector<Rect> rects;
      for (const BrowserHitEntry& e : l.BrowserHitTable)
        rects.push_back({e.Left, e.Top, e.Right, e.Bottom});
      const Rect titleBar{l.TitleBarX, l.TitleBarY, l.TitleBarX + l.TitleBarWidth,
                          l.TitleBarY + l.TitleBarHeight};
      // Added after the hit entries, so the highest index in a failure message means the title
      // bar.
      rects.push_back(titleBar);
      for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(inside(rects[i], w, h)) << "entry " << i;
        for (std::size_t j = i + 1; j < rects.size(); ++j)
          EXPECT_FALSE(overlap(rects[i], rects[j])) << "entries " << i << " and " << j;
      }
      EXPECT_TRUE(inside({l.BoardLeft, l.BoardTop, l.BoardLeft + 16 * l.TileSize,
                          l.BoardTop + 9 * l.TileSize}, w, h));
      EXPECT_TRUE(inside({l.PreviewX, l.PreviewY, l.PreviewX + l.PreviewWidth + l.PreviewFrame,
                          l.PreviewY + l.PreviewHeight + l.PreviewFrame}, w, h));
    }
  }
  // Guards the sweep itself: if the ratios or the classes change, a wide class no screen reaches
  // fails here instead of going untested.
  for (int c : {5, 6, 7, kAspectCustom}) EXPECT_GT(wideClasses[c], 0) << "class " << c;
}

TEST(Layout, BorderLinesOfAnEntryAreNoHit) {
  const Layout l = FullLayout(1920, 1080);
  // Cell 0 spans 114..502 x 59..274.
  EXPECT_EQ(BrowserHitTest(l, 114, 100), -1);
  EXPECT_EQ(BrowserHitTest(l, 115, 100), 0);
  EXPECT_EQ(BrowserHitTest(l, 501, 273), 0);
  EXPECT_EQ(BrowserHitTest(l, 502, 100), -1);
  EXPECT_EQ(BrowserHitTest(l, 200, 59), -1);
  // Column 1 starts at 549 and row 2 at 557, so the cell is 2 * 4 + 1 = 9.
  EXPECT_EQ(BrowserHitTest(l, 550, 600), 9);
  // The icons: home at the corner, previous and next beside the title bar.
  EXPECT_EQ(BrowserHitTest(l, 1, 1), kBrowserHome);
  EXPECT_EQ(BrowserHitTest(l, 49, 1), -1);
  EXPECT_EQ(l.BrowserHitTable[kBrowserLeft].Left, 642 - 49 - 12);
  EXPECT_EQ(BrowserHitTest(l, 642 - 49 - 12 + 1, 1032), kBrowserLeft);
  EXPECT_EQ(l.BrowserHitTable[kBrowserRight].Left, 642 + 637 + 12);
  // The icon spans 1291 to 1340, so 1339 is its last column that hits, and 1079 is the screen's
  // last row.
  EXPECT_EQ(BrowserHitTest(l, 642 + 637 + 12 + 48, 1079), kBrowserRight);
}

TEST(Layout, IconEntriesHitNothingBeforeTheIconsAreLoaded) {
  const Layout l = ComputeLayout(1920, 1080);
  EXPECT_EQ(BrowserHitTest(l, 1, 1), -1);
  // Under the strict rule an entry whose edges coincide contains no point, not even its own
  // corner.
  EXPECT_EQ(BrowserHitTest(l, 0, 0), -1);
}

TEST(Layout, LogoMetricsRoundHalvesToEven) {
  struct Case {
    int logoHeight, logoY;
  };
  // h / 1.5 - h / 2: 50 exactly, 0.5 gives 0, 1.5 gives 2, 2.5 gives 2.
  const Case cases[] = {{300, 50}, {3, 0}, {9, 2}, {15, 2}};
  for (const Case& c : cases) {
    Layout l = ComputeLayout(1920, 1080);
    LayoutSetLogo(l, 1080, 960, c.logoHeight);
    EXPECT_EQ(l.LogoY, c.logoY) << c.logoHeight;
    EXPECT_EQ(l.LogoX, 480);
    // The bottom edge of the logo when centred on the screen: 390 + 300 = 690 for the first case.
    // Integer division drops the half pixel for odd heights, so 3 gives 538 + 3 = 541.
    EXPECT_EQ(l.MenuCenterY, (1080 - c.logoHeight) / 2 + c.logoHeight);
  }
}

}  // namespace
