// What the browser and start dialog tests share: a game laid out for a screen (1920 x 1080
// unless told) with its puzzle sets, points inside the hit-table entries, and a real set file
// on disk.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "display/layout.h"
#include "platform/image.h"
#include "puzzle/puzzle_set.h"
#include "shell/game.h"
#include "test_support.h"

namespace browser_test {

struct Point {
  int x, y;
};

inline Point Inside(const Game& game, int entry) {
  const BrowserHitEntry& e = game.Layout.BrowserHitTable[entry];
  return {(e.Left + e.Right) / 2, (e.Top + e.Bottom) / 2};
}

inline void LayOut(Game& game, int width = 1920, int height = 1080) {
  game.ScreenWidth = width;
  game.ScreenHeight = height;
  game.Layout = ComputeLayout(width, height);
  LayoutSetTitleBar(game.Layout, height);
  LayoutSetLeftIcon(game.Layout);
  LayoutSetRightIcon(game.Layout);
  LayoutSetHomeIcon(game.Layout);
}

// `count` sets without files behind them: enough for paging and the hit table.
inline void AddBareSets(Game& game, int count) {
  for (int n = 0; n < count; ++n) {
    PuzzleSet set;
    set.FileName = "set" + std::to_string(n) + ".ptro";
    game.PuzzleSetList.Sets.push_back(std::move(set));
  }
  game.PuzzleSetList.LastSetIndex = count - 1;
}

inline platform::Image Solid(int width, int height, std::uint8_t g) {
  platform::Image image{width, height, {}};
  for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {40, g, 200, 255});
  return image;
}

// One set file of sixteen small BMP pictures in the game's folder, read as discovery reads it,
// as the only set.
struct SetOnDisk {
  test::TempFolder folder;
  std::string path;

  void Install(Game& game) {
    SetFileContents c;
    c.Title = "Tests";
    for (int i = 0; i < kSetPictureCount; ++i) {
      c.PictureName[i] = "p" + std::to_string(i);
      c.Thumbnail[i] = platform::EncodeBmp32(Solid(16, 9, std::uint8_t(i)));
      c.Picture[i] = platform::EncodeBmp32(Solid(32, 18, std::uint8_t(10 * i)));
    }
    EncodedSetFile file = EncodeSetFile(c);
    ASSERT_TRUE(file.ok) << file.error;
    path = folder.path + "tests.ptro";
    test::WriteBytes(path, file.bytes);
    std::optional<PuzzleSet> set = ReadSetFile(folder.path, "tests.ptro");
    ASSERT_TRUE(set.has_value());
    game.GameDir = folder.path;
    game.PuzzleSetList.Sets.clear();
    game.PuzzleSetList.Sets.push_back(std::move(*set));
    game.PuzzleSetList.CurrentSetIndex = 0;
    game.PuzzleSetList.LastSetIndex = 0;
  }
  void Remove() { std::filesystem::remove(path); }
  // Cut in the middle of the pictures: the header and thumbnails stay readable.
  void Truncate() {
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 500);
  }
};

// Every cell at home except cells 1 and 9, which hold each other's tiles.
inline PictureArrangement OneAndNineExchanged() {
  PictureArrangement homes{};
  for (int k = 0; k < kBoardCells; ++k) homes[k] = std::uint8_t(k);
  homes[1] = 9;
  homes[9] = 1;
  return homes;
}

}  // namespace browser_test
