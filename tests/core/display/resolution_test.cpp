#include "display/resolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/layout.h"
#include "platform/screen.h"

namespace {

TEST(ResolutionTable, EntriesGiveTheirSizesAndAreAllSixteenByNine) {
  const PixelSize expected[kResolutionCount] = {{1024, 576},  {1280, 720},  {1366, 768},
                                                {1920, 1080}, {2048, 1152}, {2560, 1440},
                                                {2880, 1620}, {3200, 1800}, {3840, 2160}};
  for (int i = 0; i < kResolutionCount; ++i) {
    const PixelSize size = ResolutionSize(i);
    EXPECT_EQ(size.Width, expected[i].Width) << ResolutionTable[i];
    EXPECT_EQ(size.Height, expected[i].Height) << ResolutionTable[i];
    EXPECT_EQ(ClassifyAspectRatio(size.Width, size.Height), 3) << ResolutionTable[i];
  }
}

TEST(ResolutionTable, AnIndexOutsideTheTableBecomesTheDefault) {
  const int cases[][2] = {{0, 0}, {8, 8}, {-1, 1}, {9, 1}, {1000, 1}, {-2147483647 - 1, 1}};
  for (const auto& c : cases) EXPECT_EQ(ValidResolution(c[0]), c[1]) << c[0];
  EXPECT_EQ(ResolutionSize(9).Width, 1280);
}

// Which window sizes a desktop's usable area holds with their frame, the largest of them for a
// saved size that does not fit, and the size row's cycle through the ones that do.
TEST(ResolutionTable, OnlySizesThatFitTheUsableAreaWithTheirFrameAreOffered) {
  struct Case {
    WindowRoom room;
    int largest;  // the largest entry that fits
  };
  const PixelSize none{0, 0}, titleBar{2, 31}, windowsFrame{16, 39};
  const Case cases[] = {
      {{{1920, 1080}, none}, 3},       // no frame: 1920 x 1080 fits exactly
      {{{1920, 1080}, titleBar}, 2},   // its title bar would be off the screen
      {{{1920, 1040}, none}, 2},       // a task bar
      {{{1920, 1040}, windowsFrame}, 2},
      {{{2560, 1400}, none}, 4},       {{{2560, 1440}, titleBar}, 4},
      {{{3840, 2160}, none}, 8},       {{{3840, 2160}, titleBar}, 7},
      {{{1366, 768}, none}, 2},        {{{1366, 768}, titleBar}, 1},
      {{{1365, 768}, none}, 1},
      {{{1282, 751}, titleBar}, 1},    // exactly 1280 x 720 with the frame
      {{{1281, 751}, titleBar}, 0},    {{{1282, 750}, titleBar}, 0},
      {{{800, 600}, none}, 0},         // nothing fits: the smallest all the same
      {{{0, 0}, none}, 8},             // not known: nothing is refused
      {{{0, 0}, titleBar}, 8},
      {{{1920, 1080}, {2147483647, 2147483647}}, 0},  // no wrap round into a fit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.room.Usable.Width) + " x " +
                 std::to_string(c.room.Usable.Height) + ", frame " +
                 std::to_string(c.room.Frame.Width) + " x " +
                 std::to_string(c.room.Frame.Height));
    for (int i = 0; i < kResolutionCount; ++i) {
      EXPECT_EQ(ResolutionFits(i, c.room), i <= c.largest) << i;
      EXPECT_EQ(FittingResolution(i, c.room), i <= c.largest ? i : c.largest) << i;
      EXPECT_EQ(NextFittingResolution(i, c.room), i >= c.largest ? 0 : i + 1) << i;
    }
    EXPECT_EQ(FittingResolution(12, c.room), std::min(1, c.largest));
  }
}

TEST(WindowCentring, HalfTheDifferenceButNeverOffTheScreen) {
  struct Case {
    int screenW, screenH, outerW, outerH, x, y;
  };
  const Case cases[] = {
      {1920, 1080, 1282, 752, 319, 164},  // a framed 1280 x 720 window
      {1920, 1080, 1920, 1080, 0, 0},
      {1920, 1080, 3840, 2160, 0, 0},     // larger than the screen: its top-left corner
      {1920, 1080, 2000, 500, 0, 290},    // wider only
      {1366, 768, 1025, 577, 170, 95},
  };
  for (const Case& c : cases) {
    const platform::WindowOrigin o =
        platform::CentredWindowOrigin(c.screenW, c.screenH, c.outerW, c.outerH);
    EXPECT_EQ(o.x, c.x) << c.outerW << " x " << c.outerH;
    EXPECT_EQ(o.y, c.y) << c.outerW << " x " << c.outerH;
  }
}

}  // namespace
