#include "screens/thumbnail_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "assets/assets.h"
#include "display/layout.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/sprite.h"
#include "puzzle/set_contents.h"
#include "puzzle/set_discovery.h"
#include "screens/browser_view.h"
#include "shell/game.h"
#include "test_support.h"

namespace {

using namespace set_test;

struct SetFolder {
  test::TempFolder game;
  test::TempFolder save;
  void Put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    test::WriteBytes(game.path + name, bytes);
  }
};

std::array<std::uint8_t, 3> PixelAt(const platform::Image& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
  return {p[0], p[1], p[2]};
}

TEST(ThumbnailCache, FramesEachDecodableThumbnailInWhite) {
  SetFolder f;
  SetFileContents c = ImageSet("Colours");
  c.Thumbnail[3] = Blob("garbage", 50);
  c.Thumbnail[9] = {};
  f.Put("c.ptro", Encode(c));
  SetArt art;
  art.ThumbnailWidth = 32;
  art.ThumbnailHeight = 18;
  art.ThumbnailFrame = 5;  // 2 on the left and top, 3 on the right and bottom
  std::optional<PuzzleSet> set = ReadSetFile(f.game.path, "c.ptro");
  ASSERT_TRUE(set);
  const SetPictures pictures = MakeSetPictures(*set, art);
  for (int i = 0; i < kSetPictureCount; ++i) {
    if (i == 3 || i == 9) {
      EXPECT_FALSE(pictures.Thumbnail[i]) << i;
      continue;
    }
    ASSERT_TRUE(pictures.Thumbnail[i]) << i;
    const platform::Sprite& sprite = *pictures.Thumbnail[i];
    ASSERT_EQ(platform::SpriteWidth(sprite), 37);
    ASSERT_EQ(platform::SpriteHeight(sprite), 23);
    platform::Image pixels = platform::SpriteToImage(sprite);
    const std::array<std::uint8_t, 3> white{255, 255, 255};
    const std::array<std::uint8_t, 3> colour{200, std::uint8_t(10 * i), 0};
    EXPECT_EQ(PixelAt(pixels, 1, 1), white) << i;
    EXPECT_EQ(PixelAt(pixels, 2, 2), colour) << i;
    EXPECT_EQ(PixelAt(pixels, 33, 19), colour) << i;
    EXPECT_EQ(PixelAt(pixels, 34, 20), white) << i;
    EXPECT_EQ(PixelAt(pixels, 36, 22), white) << i;
  }
  // The pictures after a broken thumbnail are where they were.
  EXPECT_TRUE(ReadPicture(*set, f.game.path, 15));
}

}  // namespace

namespace {

struct Box {
  int left = 100000, top = 100000, right = -1, bottom = -1;  // inclusive
};

// The pixels that differ from the template's colour.
Box ChangedPixels(const platform::Image& image, std::array<std::uint8_t, 3> templateColour) {
  Box box;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      if (PixelAt(image, x, y) == templateColour) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  return box;
}

TEST(ThumbnailCache, DrawsTheTitleCentredOnACopyOfTheTemplate) {
  platform::FontHandle font =
      platform::FontOpen(test::kFontPath, 40, 1.0f);
  ASSERT_TRUE(font);
  platform::SpriteHandle titleBar =
      platform::SpriteFromImage(Solid(1300, 100, 90, 90, 90), platform::Transparency::Key);
  SetArt art;
  art.TitleBarTemplate = titleBar.get();
  art.TitleFont = font.get();
  art.TitleBarWidth = 637;
  art.TitleBarHeight = 49;

  SetFolder f;
  f.Put("a.ptro", Encode(TaggedSet("Nature")));
  f.Put("b.ptro", Encode(TaggedSet("")));
  PuzzleSetList list;
  Discover(list, f.game.path, f.save.path);
  ASSERT_EQ(list.Sets.size(), 2u);
  const SetPictures first = MakeSetPictures(list.Sets[0], art);
  const SetPictures second = MakeSetPictures(list.Sets[1], art);

  ASSERT_TRUE(first.Title);
  const platform::Sprite& bar = *first.Title;
  EXPECT_EQ(platform::SpriteWidth(bar), 1300);
  EXPECT_EQ(platform::SpriteHeight(bar), 100);
  EXPECT_EQ(platform::SpriteDisplayWidth(bar), 637);
  EXPECT_EQ(platform::SpriteDisplayHeight(bar), 49);
  platform::Image pixels = platform::SpriteToImage(bar);
  const platform::TextSize text = platform::MeasureText(*font, "Nature");
  const Box cell = ChangedPixels(pixels, {90, 90, 90});
  EXPECT_EQ(cell.left, 650 - text.width / 2);
  EXPECT_EQ(cell.right - cell.left + 1, text.width);
  EXPECT_EQ(cell.top, 50 - text.height / 2);
  EXPECT_EQ(cell.bottom - cell.top + 1, text.height);
  EXPECT_EQ(PixelAt(pixels, cell.left, cell.top), (std::array<std::uint8_t, 3>{20, 43, 105}));
  bool white = false;
  for (int x = cell.left; x <= cell.right; ++x)
    white = white || PixelAt(pixels, x, 50) == std::array<std::uint8_t, 3>{255, 255, 255};
  EXPECT_TRUE(white) << "white letters across the middle line";

  // The template itself is untouched, and an empty title leaves the copy as it was.
  EXPECT_EQ(ChangedPixels(platform::SpriteToImage(*titleBar), {90, 90, 90}).right, -1);
  ASSERT_TRUE(second.Title);
  EXPECT_EQ(ChangedPixels(platform::SpriteToImage(*second.Title), {90, 90, 90}).right, -1);
}

}  // namespace

namespace {

TEST(ThumbnailCache, TheBrowsersPicturesAreMadeForTheCurrentLayout) {
  SetFolder f;
  f.Put("a.ptro", Encode(ImageSet("Ant")));
  Game game;
  game.GameDir = f.game.path;
  game.SaveTo = f.save.path;
  game.Layout = ComputeLayout(1920, 1080);
  game.Layout.TitleBarWidth = 637;
  game.Layout.TitleBarHeight = 49;
  SetAssetSprite(game, TitleBarTemplate,
                 platform::SpriteFromImage(Solid(1300, 100, 90, 90, 90), platform::Transparency::Key));
  game.Assets.Fonts[SetTitleFont] =
      platform::FontOpen(test::kFontPath, 40, 1.0f);
  EXPECT_EQ(ShownSetPictures(game, game.DrawState.Thumbnails), nullptr) << "no set";
  DiscoverPuzzleSets(game);
  ASSERT_EQ(game.PuzzleSetList.Sets.size(), 1u);
  const SetPictures* shown = ShownSetPictures(game, game.DrawState.Thumbnails);
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(shown->Thumbnail[0]);
  EXPECT_EQ(platform::SpriteWidth(*shown->Thumbnail[0]), game.Layout.CellWidth);
  EXPECT_EQ(platform::SpriteHeight(*shown->Thumbnail[0]), game.Layout.CellHeight);
  ASSERT_TRUE(shown->Title);
  EXPECT_EQ(platform::SpriteDisplayWidth(*shown->Title), 637);
  EXPECT_NE(ChangedPixels(platform::SpriteToImage(*shown->Title), {90, 90, 90}).right, -1);

  // Another layout: the pictures are made again at its size.
  game.Layout = ComputeLayout(1280, 720);
  shown = ShownSetPictures(game, game.DrawState.Thumbnails);
  ASSERT_TRUE(shown->Thumbnail[0]);
  EXPECT_EQ(platform::SpriteWidth(*shown->Thumbnail[0]), game.Layout.CellWidth);
  EXPECT_EQ(CachedSetCount(game.DrawState.Thumbnails), 1);
}

}  // namespace

namespace {

// Thumbnail i of set n is one colour that tells both apart.
platform::Rgb Tag(int n, int i) { return {std::uint8_t(10 * i), std::uint8_t(7 * n), 99}; }

SetFileContents TaggedColours(int n, const std::string& title) {
  SetFileContents c = TaggedSet(title);
  for (int i = 0; i < kSetPictureCount; ++i) {
    const platform::Rgb t = Tag(n, i);
    c.Thumbnail[i] = platform::EncodeBmp32(Solid(8, 4 + n % 3, t.r, t.g, t.b));
  }
  return c;
}

SetArt SmallArt() {
  SetArt art;
  art.ThumbnailWidth = 16;
  art.ThumbnailHeight = 9;
  art.ThumbnailFrame = 2;
  return art;
}

// The colour inside thumbnail i of the pictures, or nothing without one.
std::optional<platform::Rgb> Inside(const SetPictures& pictures, int i) {
  if (!pictures.Thumbnail[i]) return std::nullopt;
  const platform::Image image = platform::SpriteToImage(*pictures.Thumbnail[i]);
  const std::uint8_t* p = &image.rgba[(std::size_t(4) * image.width + 8) * 4];
  return platform::Rgb{p[0], p[1], p[2]};
}

bool ShowsSet(const SetPictures& pictures, int n) {
  for (int i = 0; i < kSetPictureCount; ++i) {
    const std::optional<platform::Rgb> seen = Inside(pictures, i);
    if (!seen || seen->r != Tag(n, i).r || seen->g != Tag(n, i).g || seen->b != Tag(n, i).b)
      return false;
  }
  return true;
}

std::uint64_t ThumbnailBytes(const PuzzleSet& set) {
  std::uint64_t bytes = 0;
  for (std::int32_t length : set.ThumbnailLength) bytes += std::uint64_t(std::max(length, 0));
  return bytes;
}

// Waits for the decodes ahead to have read `bytes` more than `before`; false after ten seconds.
bool ReadAhead(std::uint64_t before, std::uint64_t bytes) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (platform::FileBytesRead() - before < bytes) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Paging one way, back, and in jumps through 30 sets: each set shown is its own, and the cache
// never holds more than its bound, nor do the sprites alive grow with the sets seen.
TEST(ThumbnailCache, HoldsAFewSetsWhateverIsShownAndEachShowsItsOwnPictures) {
  SetFolder f;
  constexpr int kSets = 30;
  for (int n = 0; n < kSets; ++n)
    f.Put("set" + std::to_string(100 + n) + ".ptro", Encode(TaggedColours(n, "S" + std::to_string(n))));
  PuzzleSetList list;
  Discover(list, f.game.path, f.save.path);
  ASSERT_EQ(int(list.Sets.size()), kSets);
  const int spritesBefore = platform::LiveSpriteCount();
  ThumbnailCache cache;
  std::vector<int> order;
  for (int n = 0; n < kSets; ++n) order.push_back(n);
  for (int n = kSets - 1; n >= 0; --n) order.push_back(n);
  for (int k = 0; k < kSets; ++k) order.push_back((k * 11) % kSets);
  int mostSprites = 0;
  for (int n : order) {
    SCOPED_TRACE(n);
    const SetPictures& shown = ShowSetPictures(cache, list.Sets, n, SmallArt());
    EXPECT_TRUE(ShowsSet(shown, n));
    EXPECT_LE(CachedSetCount(cache), kCachedSets);
    mostSprites = std::max(mostSprites, platform::LiveSpriteCount() - spritesBefore);
  }
  EXPECT_LE(mostSprites, kCachedSets * kSetPictureCount);
  ClearThumbnailCache(cache);
  EXPECT_EQ(platform::LiveSpriteCount(), spritesBefore);
}

// The set after the shown one is decoded behind it: its file may go before it is shown and its
// pictures still show. The one after that was not, and shows none once its file is gone.
TEST(ThumbnailCache, TheNextSetIsDecodedBeforeItIsShown) {
  SetFolder f;
  for (int n = 0; n < 3; ++n)
    f.Put("set" + std::to_string(n) + ".ptro", Encode(TaggedColours(n, "S" + std::to_string(n))));
  PuzzleSetList list;
  Discover(list, f.game.path, f.save.path);
  ASSERT_EQ(list.Sets.size(), 3u);
  ThumbnailCache cache;
  const std::uint64_t before = platform::FileBytesRead();
  EXPECT_TRUE(ShowsSet(ShowSetPictures(cache, list.Sets, 0, SmallArt()), 0));
  ASSERT_TRUE(ReadAhead(before, ThumbnailBytes(list.Sets[0]) + ThumbnailBytes(list.Sets[1])));
  std::filesystem::remove(f.game.path + "set1.ptro");
  std::filesystem::remove(f.game.path + "set2.ptro");
  EXPECT_TRUE(ShowsSet(ShowSetPictures(cache, list.Sets, 1, SmallArt()), 1));
  const SetPictures& gone = ShowSetPictures(cache, list.Sets, 2, SmallArt());
  for (int i = 0; i < kSetPictureCount; ++i) EXPECT_FALSE(gone.Thumbnail[i]) << i;
}

// A rescan that finds the files in another order, or a file of the same name holding another
// set, shows each set's own pictures, never those cached for the name or the place.
TEST(ThumbnailCache, ARescanNeverShowsAnotherSetsPictures) {
  SetFolder f;
  f.Put("a.ptro", Encode(TaggedColours(0, "Ant")));
  f.Put("b.ptro", Encode(TaggedColours(1, "Bee")));
  PuzzleSetList list;
  Discover(list, f.game.path, f.save.path);
  ThumbnailCache cache;
  EXPECT_TRUE(ShowsSet(ShowSetPictures(cache, list.Sets, 0, SmallArt()), 0));
  EXPECT_TRUE(ShowsSet(ShowSetPictures(cache, list.Sets, 1, SmallArt()), 1));

  f.Put("0.ptro", Encode(TaggedColours(2, "Cat")));  // comes first now
  SetFileContents other = TaggedColours(3, "Bee");  // b.ptro again, its images of other sizes
  for (int i = 0; i < kSetPictureCount; ++i) {
    const platform::Rgb t = Tag(3, i);
    other.Thumbnail[i] = platform::EncodeBmp32(Solid(12, 4, t.r, t.g, t.b));
  }
  f.Put("b.ptro", Encode(other));
  Rescan(list, f.game.path, f.save.path);
  ASSERT_EQ(list.Sets.size(), 3u);
  EXPECT_TRUE(ShowsSet(ShowSetPictures(cache, list.Sets, 0, SmallArt()), 2));
  EXPECT_TRUE(ShowsSet(ShowSetPictures(cache, list.Sets, 1, SmallArt()), 0));
  EXPECT_TRUE(ShowsSet(ShowSetPictures(cache, list.Sets, 2, SmallArt()), 3));
}

// A show that may not wait (a frame's, its time spent) shows at once the set's title and the
// thumbnails decoded so far, each the set's own; the later shows fill in the rest, to the
// pictures a show that waits makes, a broken thumbnail missing as it is there.
TEST(ThumbnailCache, AShowThatMayNotWaitFillsInTheSamePicturesLater) {
  SetFolder f;
  SetFileContents c = TaggedColours(0, "S0");
  c.Thumbnail[6] = Blob("garbage", 50);
  f.Put("a.ptro", Encode(c));
  f.Put("b.ptro", Encode(TaggedColours(1, "S1")));
  PuzzleSetList list;
  Discover(list, f.game.path, f.save.path);
  ASSERT_EQ(list.Sets.size(), 2u);
  SetArt art = SmallArt();
  art.TitleBarWidth = 40;
  art.TitleBarHeight = 8;
  const platform::SpriteHandle bar =
      platform::SpriteFromImage(Solid(80, 16, 90, 90, 90), platform::Transparency::Key);
  const platform::FontHandle font = platform::FontOpen(test::kFontPath, 12, 1.0f);
  art.TitleBarTemplate = bar.get();
  art.TitleFont = font.get();
  ThumbnailCache cache;
  for (int n : {1, 0}) {
    SCOPED_TRACE(n);
    const SetPictures made = MakeSetPictures(list.Sets[std::size_t(n)], art);
    cache.WaitUntil = 1;  // long past
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool first = true;
    for (;;) {
      const SetPictures& shown = ShowSetPictures(cache, list.Sets, n, art);
      if (first) {
        EXPECT_TRUE(shown.Title) << "the title at once";
      }
      first = false;
      int missing = 0;
      for (int i = 0; i < kSetPictureCount; ++i) {
        const std::optional<platform::Rgb> seen = Inside(shown, i);
        if (!seen) {
          ++missing;
          continue;
        }
        EXPECT_EQ(seen->g, Tag(n, i).g) << "thumbnail " << i << " of another set";
      }
      if (missing == (n == 0 ? 1 : 0) || std::chrono::steady_clock::now() > end) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    cache.WaitUntil = 0;
    const SetPictures& shown = ShowSetPictures(cache, list.Sets, n, art);
    for (int i = 0; i < kSetPictureCount; ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(bool(shown.Thumbnail[i]), bool(made.Thumbnail[i]));
      if (!made.Thumbnail[i]) continue;
      EXPECT_EQ(platform::SpriteToImage(*shown.Thumbnail[i]).rgba,
                platform::SpriteToImage(*made.Thumbnail[i]).rgba);
    }
    ASSERT_TRUE(shown.Title);
    EXPECT_EQ(platform::SpriteToImage(*shown.Title).rgba,
              platform::SpriteToImage(*made.Title).rgba);
  }
}

// The main menu decodes the browser's current set ahead: its file may go before the browser
// is entered and its pictures still show.
TEST(ThumbnailCache, TheMainMenuDecodesTheCurrentSetBeforeTheBrowserShowsIt) {
  SetFolder f;
  f.Put("a.ptro", Encode(TaggedColours(0, "S0")));
  f.Put("b.ptro", Encode(TaggedColours(1, "S1")));
  Game game;
  game.GameDir = f.game.path;
  game.SaveTo = f.save.path;
  game.Layout = ComputeLayout(1920, 1080);
  DiscoverPuzzleSets(game);
  ASSERT_EQ(game.PuzzleSetList.Sets.size(), 2u);
  game.PuzzleSetList.CurrentSetIndex = 1;
  const std::uint64_t before = platform::FileBytesRead();
  DecodeShownSetAhead(game, game.DrawState.Thumbnails);
  ASSERT_TRUE(ReadAhead(before, ThumbnailBytes(game.PuzzleSetList.Sets[1])));
  std::filesystem::remove(f.game.path + "b.ptro");
  const SetPictures* shown = ShownSetPictures(game, game.DrawState.Thumbnails);
  ASSERT_NE(shown, nullptr);
  for (int i = 0; i < kSetPictureCount; ++i) EXPECT_TRUE(shown->Thumbnail[i]) << i;
}

}  // namespace
