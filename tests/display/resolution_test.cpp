/*
 * Checks the table of screen sizes, the replacement of a bad index by a default one, and the
 * arithmetic that centres a window on the screen.
 */
#include "display/resolution.h"

#include <gtest/gtest.h>

#include "display/layout.h"
#include "platform/screen.h"

namespace {

TEST(ResolutionTable, EntriesGiveTheirSizesAndAreAllSixteenByNine) {
  // Listed in index order, since the loop compares entry i with row i.
  const PixelSize expected[kResolutionCount] = {{1024, 576},  {1280, 720},  {1366, 768},
                                                {1920, 1080}, {2048, 1152}, {2560, 1440},
                                                {2880, 1620}, {3200, 1800}, {3840, 2160}};
  for (int i = 0; i < kResolutionCount; ++i) {
    const PixelSize size = ResolutionSize(i);
    EXPECT_EQ(size.Width, expected[i].Width) << ResolutionTable[i];
    EXPECT_EQ(size.Height, expected[i].Height) << ResolutionTable[i];
    // 1366 x 768 is only roughly 16:9, so the classification must tolerate rounding.
    EXPECT_EQ(ClassifyAspectRatio(size.Width, size.Height), 3) << ResolutionTable[i];
  }
}

TEST(ResolutionTable, AnIndexOutsideTheTableBecomesTheDefault) {
  // The last index is the lowest int, written as a subtraction because 2147483648 does not fit an
  // int.
  const int cases[][2] = {{0, 0}, {8, 8}, {-1, 1}, {9, 1}, {1000, 1}, {-2147483647 - 1, 1}};
  for (const auto& c : cases) EXPECT_EQ(ValidResolution(c[0]), c[1]) << c[0];
  EXPECT_EQ(ResolutionSize(9).Width, 1280);
}

TEST(WindowCentring, HalfTheDifferenceButNeverOffTheScreen) {
  struct Case {
    int screenW, screenH, outerW, outerH, x, y;
  };
  // Odd differences round down: 1366 - 1025 = 341 gives 170. Each axis is clamped separately, so
  // 1920 - 2000 gives 0 while 1080 - 500 still gives 290.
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
