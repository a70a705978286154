#include "platform/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "hostile_files.h"
#include "test_support.h"

namespace {

using platform::Image;

std::vector<std::uint8_t> Fixture(const std::string& name) {
  auto bytes = test::ReadBytes(test::DataPath("images/" + name));
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

Image Filled(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  Image image{w, h, {}};
  for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, a});
  return image;
}

// Left half one colour, right half another.
Image Halves(int w, int h, std::array<std::uint8_t, 4> left, std::array<std::uint8_t, 4> right) {
  Image image{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto& c = x < w / 2 ? left : right;
      image.rgba.insert(image.rgba.end(), c.begin(), c.end());
    }
  return image;
}

std::array<int, 4> Pixel(const Image& image, int x, int y) {
  const std::uint8_t* p = image.rgba.data() + (std::size_t(y) * image.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(ImageDecode, PngPixelsIncludingAlphaAndPalette) {
  auto rgba = platform::DecodeImage(Fixture("rgba_3x2.png"));
  ASSERT_TRUE(rgba);
  EXPECT_EQ(rgba->width, 3);
  EXPECT_EQ(rgba->height, 2);
  EXPECT_EQ(Pixel(*rgba, 0, 0), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(*rgba, 2, 0), (std::array<int, 4>{0, 0, 255, 255}));
  EXPECT_EQ(Pixel(*rgba, 0, 1), (std::array<int, 4>{255, 255, 255, 128}));
  EXPECT_EQ(Pixel(*rgba, 2, 1)[3], 0);

  auto palette = platform::DecodeImage(Fixture("palette_transparent_2x2.png"));
  ASSERT_TRUE(palette);
  EXPECT_EQ(Pixel(*palette, 0, 0), (std::array<int, 4>{255, 255, 0, 255}));
  EXPECT_EQ(Pixel(*palette, 1, 0)[3], 0);
  EXPECT_EQ(Pixel(*palette, 1, 1), (std::array<int, 4>{255, 255, 0, 255}));
}

TEST(ImageDecode, JpegRoundTripAndDctScaling) {
  Image source = Halves(64, 32, {200, 30, 40, 255}, {20, 40, 220, 255});
  auto jpeg = platform::EncodeJpeg(source, 95);
  ASSERT_GT(jpeg.size(), 100u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);

  auto full = platform::DecodeImage(jpeg);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->width, 64);
  EXPECT_EQ(full->height, 32);
  auto left = Pixel(*full, 8, 16), right = Pixel(*full, 56, 16);
  EXPECT_NEAR(left[0], 200, 12);
  EXPECT_NEAR(left[2], 40, 12);
  EXPECT_NEAR(right[2], 220, 12);
  EXPECT_EQ(right[3], 255);

  struct Case {
    int minW, minH, width, height;
  } cases[] = {
      {0, 0, 64, 32}, {8, 4, 8, 4}, {16, 8, 16, 8}, {17, 8, 24, 12}, {16, 9, 24, 12},
      {64, 32, 64, 32}, {100, 100, 64, 32},  // never larger than the picture itself
  };
  for (const Case& c : cases) {
    auto scaled = platform::DecodeImageAtLeast(jpeg, c.minW, c.minH);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->width, c.width) << c.minW << "x" << c.minH;
    EXPECT_EQ(scaled->height, c.height) << c.minW << "x" << c.minH;
  }
}

// PNG and BMP are shrunk by the largest whole factor that keeps the asked size, each pixel the
// mean of its block; a size they cannot reach by a whole factor leaves them whole.
TEST(ImageDecode, OtherFormatsShrinkByWholeFactors) {
  const auto bmp = platform::EncodeBmp32(Halves(12, 6, {200, 0, 0, 255}, {0, 0, 100, 255}));
  struct Case {
    int minW, minH, width, height;
  } cases[] = {{0, 0, 12, 6}, {6, 3, 6, 3}, {4, 2, 4, 2}, {5, 1, 6, 3},
               {0, 2, 4, 2}, {7, 1, 12, 6}, {100, 100, 12, 6}};
  for (const Case& c : cases) {
    auto shrunk = platform::DecodeImageAtLeast(bmp, c.minW, c.minH);
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(shrunk->width, c.width) << c.minW << "x" << c.minH;
    EXPECT_EQ(shrunk->height, c.height) << c.minW << "x" << c.minH;
    EXPECT_EQ(Pixel(*shrunk, 0, 0), (std::array<int, 4>{200, 0, 0, 255}));
    EXPECT_EQ(Pixel(*shrunk, shrunk->width - 1, 0), (std::array<int, 4>{0, 0, 100, 255}));
  }
  // Four of the six pixels: the 2 x 2 means of the fixture's colours.
  auto png = platform::DecodeImageAtLeast(Fixture("rgba_3x2.png"), 1, 1);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 1);
  EXPECT_EQ(png->height, 1);
  auto whole = platform::DecodeImage(Fixture("rgba_3x2.png"));
  ASSERT_TRUE(whole);
  for (int channel = 0; channel < 4; ++channel) {
    int sum = 0;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) sum += Pixel(*whole, x, y)[channel];
    EXPECT_EQ(Pixel(*png, 0, 0)[channel], (sum + 3) / 6) << "channel " << channel;
  }
}

TEST(ImageDecode, Bmp32RoundTripsExactly) {
  Image source = Filled(5, 3, 0, 0, 0);
  for (int i = 0; i < 15; ++i) {
    source.rgba[i * 4] = std::uint8_t(i * 10);
    source.rgba[i * 4 + 1] = std::uint8_t(255 - i);
    source.rgba[i * 4 + 2] = std::uint8_t(i * 3);
  }
  auto bmp = platform::EncodeBmp32(source);
  ASSERT_EQ(bmp.size(), 14u + 40u + 5u * 3u * 4u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(bmp[14], 40);  // information header size
  EXPECT_EQ(bmp[28], 32);  // bits per pixel
  EXPECT_EQ(bmp[30], 0);   // uncompressed
  auto decoded = platform::DecodeImage(bmp);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 5);
  EXPECT_EQ(decoded->height, 3);
  EXPECT_EQ(decoded->rgba, source.rgba);
}

// Every refusal says its cause, and the ones a header decides come at once, before any
// pixel memory is taken. The old caps of 16384 a side are gone: only pixels count.
TEST(ImageDecode, EachRefusalSaysItsCause) {
  auto lyingBmp = platform::EncodeBmp32(Filled(2, 2, 1, 2, 3));
  lyingBmp[18] = 0x20, lyingBmp[19] = 0x4E;  // 20000 wide
  lyingBmp[22] = 0x20, lyingBmp[23] = 0x4E;  // 20000 high
  const auto photo = platform::EncodeJpeg(Halves(64, 32, {200, 30, 40, 255}, {1, 2, 3, 255}), 90);
  // Blocks enough for 201 million grey pixels need 268 kB of file: this one has them.
  const auto overTheCap = hostile::BlankJpeg(20000, 10050, 300'000);
  // 42 million pixels in a PNG as large as that many may be, but twice the decode memory.
  const auto largePng = hostile::ZlibBombPng(7000, 6000, false, 5'000'000);
  struct Case {
    std::string what;
    std::vector<std::uint8_t> bytes;
    std::string cause;  // empty: it decodes
  } cases[] = {
      {"png 16385 wide", Fixture("gray_16385x1.png"), ""},
      {"bmp 16385 wide", platform::EncodeBmp32(Filled(16385, 1, 9, 9, 9)), ""},
      {"jpeg 16385 wide", platform::EncodeJpeg(Filled(16385, 8, 9, 9, 9), 50), ""},
      {"a jpeg header claiming 65500 x 65500", hostile::BlankJpeg(65500, 65500),
       "its header claims 65500 x 65500 pixels, far more than a JPEG of 136 bytes holds"},
      {"a jpeg header claiming 65535 x 65535", hostile::BlankJpeg(65535, 65535),
       "a JPEG that does not decode (Maximum supported image dimension is 65500 pixels)"},
      {"a png header claiming 65535 x 65535", hostile::LyingHeaderPng(65535, 65535),
       "its header claims 65535 x 65535 pixels, far more than a PNG of 69 bytes holds"},
      {"a tiny png claiming 20000 x 20000", Fixture("claims_20000x20000.png"),
       "claims 20000 x 20000 pixels, far more than a PNG of 68 bytes holds"},
      {"a bmp claiming 20000 x 20000", lyingBmp, "claims 20000 x 20000 pixels"},
      {"a png of 64 million pixels in 7860 bytes", Fixture("gray_8001x8000.png"),
       "claims 8001 x 8000 pixels, far more than a PNG of 7860 bytes holds"},
      {"201 million pixels", overTheCap,
       "20000 x 10050 pixels, more than the 200 million a picture may have"},
      {"a png too large to decode whole", largePng,
       "7000 x 6000 pixels take 179 MB to decode (a PNG is decoded whole), more than the 160 MB"},
      {"a jpeg cut in its header", std::vector<std::uint8_t>(photo.begin(), photo.begin() + 200),
       "a JPEG that does not decode ("},
      {"101 scans", hostile::ScanBombJpeg(512, 512, 101),
       "a JPEG whose scans cost far more to decode than any photo of its 1136 bytes (more than "
       "100 scans)"},
      {"not an image", test::Bytes("GIF89a not supported"), "not a PNG, JPEG or BMP image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problem;
    const auto start = std::chrono::steady_clock::now();
    const bool decoded = platform::DecodeImageAtLeast(c.bytes, 1920, 1080, &problem).has_value();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(decoded, c.cause.empty());
    if (c.cause.empty()) continue;
    EXPECT_NE(problem.find(c.cause), std::string::npos) << problem;
    // The same words on the decode the game starts a picture with.
    std::string inRows;
    EXPECT_FALSE(platform::DecodeImageAtLeastInRows(c.bytes, 1920, 1080,
                                                    [](const Image&, int) {}, &inRows));
    EXPECT_EQ(inRows, problem);
    // Header checks take no time; loose, for a loaded machine.
    if (c.what.find("claiming") != std::string::npos) {
      EXPECT_LT(seconds, 0.05);
    }
  }
  auto peek = platform::PeekImageSize(lyingBmp);
  ASSERT_TRUE(peek);
  EXPECT_EQ(peek->width, 20000);
}

// A 108-megapixel phone photo and a 20000 x 1000 panorama come at the scale a 1920 x 1080
// board needs: the photo at a quarter of its size, the panorama, too low for any reduction,
// whole.
TEST(ImageDecode, BigPhotosComeAtTheScaleAsked) {
  const struct Case {
    int width, height, decodedWidth, decodedHeight;
  } cases[] = {{12000, 9000, 3000, 2250}, {20000, 1000, 20000, 1000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.width) + " x " + std::to_string(k.height));
    const std::vector<std::uint8_t> jpeg = test::PhotoJpeg(k.width, k.height);
    std::string problem;
    const auto picture = platform::DecodeImageAtLeast(jpeg, 1920, 1080, &problem);
    ASSERT_TRUE(picture) << problem;
    EXPECT_EQ(picture->width, k.decodedWidth);
    EXPECT_EQ(picture->height, k.decodedHeight);
    // The gradient runs across the whole picture: red grows to the right, green downwards.
    EXPECT_LT(Pixel(*picture, 4, 4)[0] + 150, Pixel(*picture, picture->width - 5, 4)[0]);
    EXPECT_LT(Pixel(*picture, 4, 4)[1] + 150, Pixel(*picture, 4, picture->height - 5)[1]);
  }
}

// Files that cost far more than their size, each beside the nearest one that is still within
// the budget: the bomb is refused on every decode path, at once, and its neighbour decodes.
TEST(ImageDecode, WorkPastTheBudgetIsRefusedEarly) {
  Image photo{1280, 720, {}};
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x)
      photo.rgba.insert(photo.rgba.end(), {std::uint8_t(x * 7 ^ y), std::uint8_t(y * 3 + x),
                                           std::uint8_t((x * y) >> 4), 255});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool decodes;
  } cases[] = {
      {"a progressive photo", platform::EncodeJpeg(photo, 85, true), true},
      {"100 scans", hostile::ScanBombJpeg(512, 512, 100), true},
      {"101 scans", hostile::ScanBombJpeg(512, 512, 101), false},
      // 65536 blocks: 12 passes over them stay within the visits of a small file, 24 do not.
      {"12 scans over 2048 x 2048", hostile::ScanBombJpeg(2048, 2048, 12), true},
      {"24 scans over 2048 x 2048", hostile::ScanBombJpeg(2048, 2048, 24), false},
      // 256 x 256 blocks are just within what a small file may keep, 257 x 257 are not.
      {"a progressive 2048 x 2048 in 146 bytes", hostile::ScanBombJpeg(2048, 2048, 2), true},
      {"a progressive 2056 x 2056 in 146 bytes", hostile::ScanBombJpeg(2056, 2056, 2), false},
      {"3000 scans over 16384 x 3906", hostile::ScanBombJpeg(16384, 3906, 3000), false},
      {"a deflated 2896 x 2896 PNG", hostile::ZlibBombPng(2896, 2896, false), true},
      {"a deflated 4096 x 4096 PNG", hostile::ZlibBombPng(4096, 4096, false), false},
      // Interlaced, the pixels count twice.
      {"an interlaced 2048 x 2048 PNG", hostile::ZlibBombPng(2048, 2048, true), true},
      {"an interlaced 2896 x 2896 PNG", hostile::ZlibBombPng(2896, 2896, true), false},
      {"a run-length 2896 x 2896 BMP", hostile::RunLengthBombBmp(2896, 2896), true},
      {"a run-length 4096 x 4096 BMP", hostile::RunLengthBombBmp(4096, 4096), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(platform::DecodeImage(c.bytes).has_value(), c.decodes);
    EXPECT_EQ(platform::DecodeImageAtLeast(c.bytes, 64, 36).has_value(), c.decodes);
    int calls = 0;
    EXPECT_EQ(platform::DecodeImageAtLeastInRows(c.bytes, 64, 36,
                                                 [&](const Image&, int) { ++calls; })
                  .has_value(),
              c.decodes);
    EXPECT_EQ(calls > 0, c.decodes);
    // Without the budgets the last JPEG alone took 19 seconds per decode.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 2.0);
  }
}

// A few bytes claiming a chunk of 640 MB (before the image data or after it) are refused
// before libpng takes memory for the chunk; a file cut inside its image data stays undecodable.
TEST(ImageDecode, APngChunkLongerThanItsFileIsRefused) {
  const std::vector<std::uint8_t> good = Fixture("rgba_3x2.png");
  ASSERT_TRUE(platform::DecodeImage(good));
  auto withChunk = [&](std::size_t at) {
    std::vector<std::uint8_t> bytes = good;
    const std::uint8_t chunk[] = {0x28, 0, 0, 0, 's', 'P', 'L', 'T', 'p', 'a', 'l', 0, 8, 1, 2, 3};
    bytes.insert(bytes.begin() + std::ptrdiff_t(at), std::begin(chunk), std::end(chunk));
    return bytes;
  };
  const std::size_t afterHeader = 8 + 25, beforeEnd = good.size() - 12;
  for (std::size_t at : {afterHeader, beforeEnd}) {
    SCOPED_TRACE(at);
    const std::vector<std::uint8_t> lying = withChunk(at);
    EXPECT_FALSE(platform::DecodeImage(lying));
    EXPECT_FALSE(platform::PeekImageSize(lying));
  }
  std::vector<std::uint8_t> cut(good.begin(), good.end() - 16);
  EXPECT_FALSE(platform::DecodeImage(cut));
}

// A picture too large to hold whole (a quarter of a gigabyte of pixels) is refused at full
// size but comes at the size a screen needs.
TEST(ImageDecode, APictureTooLargeToHoldWholeStillComesAtTheSizeAsked) {
  const auto blank = hostile::BlankJpeg(16384, 3906);
  EXPECT_GT(std::size_t(16384) * 3906 * 4, platform::kDecodeMemory);
  EXPECT_FALSE(platform::DecodeImage(blank));
  auto board = platform::DecodeImageAtLeast(blank, 1920, 1080);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->width, 6144);
  EXPECT_EQ(board->height, 1465);
}

TEST(ImageDecode, PeekReadsTheHeaderOfEachFormat) {
  auto jpeg = platform::EncodeJpeg(Filled(40, 24, 1, 2, 3), 80);
  auto bmp = platform::EncodeBmp32(Filled(7, 9, 1, 2, 3));
  auto png = Fixture("claims_20000x20000.png");
  struct Case {
    std::vector<std::uint8_t> bytes;
    int width, height;
  } cases[] = {{jpeg, 40, 24}, {bmp, 7, 9}, {png, 20000, 20000}};
  for (const Case& c : cases) {
    auto size = platform::PeekImageSize(c.bytes);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, c.width);
    EXPECT_EQ(size->height, c.height);
  }
}

TEST(ImageDecode, GarbageAndTruncatedDataDoNotDecode) {
  auto png = Fixture("rgba_3x2.png");
  auto bmp = platform::EncodeBmp32(Filled(4, 4, 1, 2, 3));
  std::vector<std::vector<std::uint8_t>> cases = {
      {},
      test::Bytes("GIF89a not supported"),
      std::vector<std::uint8_t>(png.begin(), png.begin() + 40),
      std::vector<std::uint8_t>(bmp.begin(), bmp.begin() + 60),
      {0xFF, 0xD8, 0xFF, 0xE0, 0x00},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_FALSE(platform::DecodeImage(cases[i])) << "case " << i;
  }
}

// Rows handed over while the rest is decoded: more on each call, final when handed (the same
// bytes as in the finished picture), all of them at the end, the picture DecodeImageAtLeast
// gives. Whether the decoder is caught mid-picture depends on how the two threads are
// scheduled, so a JPEG gets a few tries to show it; a PNG is always handed over whole.
TEST(JpegOrientation, ReadsTheExifTagInEitherByteOrder) {
  const std::vector<std::uint8_t> jpeg = platform::EncodeJpeg(Filled(16, 8, 9, 9, 9), 90);
  EXPECT_EQ(platform::JpegOrientation(jpeg), 1);
  for (int orientation = 1; orientation <= 8; ++orientation) {
    for (bool bigEndian : {false, true}) {
      std::vector<std::uint8_t> tagged = test::WithExifOrientation(jpeg, orientation, bigEndian);
      EXPECT_EQ(platform::JpegOrientation(tagged), orientation) << orientation << bigEndian;
      EXPECT_TRUE(platform::DecodeImage(tagged)) << orientation;
    }
  }
}

// A segment that is not well formed leaves the picture as stored; a cut anywhere in it reads
// no byte past the end (a sanitizer build catches one).
TEST(JpegOrientation, AnExifSegmentNotWellFormedCountsForNothing) {
  const std::vector<std::uint8_t> jpeg = platform::EncodeJpeg(Filled(16, 8, 9, 9, 9), 90);
  const std::vector<std::uint8_t> tagged = test::WithExifOrientation(jpeg, 6, true);
  const std::size_t app1 = 2 + 2 + (jpeg[4] << 8 | jpeg[5]), tiff = app1 + 10;
  ASSERT_EQ(platform::JpegOrientation(tagged), 6);
  using Patch = std::pair<std::size_t, std::vector<std::uint8_t>>;  // where, and the bytes
  const struct Case {
    const char* name;
    std::vector<Patch> patches;
  } cases[] = {
      {"not Exif", {{app1 + 4, {'E', 'x', 'i', 'g'}}}},
      {"no byte order", {{tiff, {'M', 'I'}}}},
      {"not 42", {{tiff + 3, {43}}}},
      {"the directory past the end", {{tiff + 4, {0x7F, 0xFF, 0xFF, 0xF0}}}},
      {"the directory at the last byte", {{tiff + 4, {0, 0, 0, 43}}}},
      {"entries past the end", {{tiff + 8, {0xFF, 0xFF}}, {tiff + 22, {0x01, 0x13}}}},
      {"a LONG, not a SHORT", {{tiff + 24, {0, 4}}}},
      {"two values", {{tiff + 26, {0, 0, 0, 2}}}},
      {"orientation 0", {{tiff + 30, {0, 0}}}},
      {"orientation 9", {{tiff + 30, {0, 9}}}},
      {"a segment longer than the file", {{app1 + 2, {0xFF, 0xFF}}}},
      {"a segment length of 1", {{app1 + 2, {0, 1}}}},
  };
  for (const Case& k : cases) {
    std::vector<std::uint8_t> bad = tagged;
    for (const auto& [at, bytes] : k.patches)
      std::copy(bytes.begin(), bytes.end(), bad.begin() + std::ptrdiff_t(at));
    EXPECT_EQ(platform::JpegOrientation(bad), 1) << k.name;
  }
  for (std::size_t size = 0; size < tiff + 40; ++size) {
    const std::vector<std::uint8_t> cut(tagged.begin(), tagged.begin() + std::ptrdiff_t(size));
    const int orientation = platform::JpegOrientation(cut);
    EXPECT_TRUE(orientation == 1 || orientation == 6) << size;
  }
}

// Where each stored pixel of a 3 x 2 picture stands once upright, by what Exif says the
// stored first row and first column are (orientation 6: the first row is the right side, the
// first column the top).
TEST(OrientImage, TurnsAndMirrorsAsEachOrientationSays) {
  Image stored{3, 2, {}};
  for (int i = 0; i < 6; ++i) stored.rgba.insert(stored.rgba.end(), {std::uint8_t(i), 0, 0, 255});
  const struct Case {
    int orientation;
    int width, height;
    std::vector<int> upright;  // the stored pixel index at each upright pixel, rows top-down
  } cases[] = {
      {1, 3, 2, {0, 1, 2, 3, 4, 5}}, {2, 3, 2, {2, 1, 0, 5, 4, 3}},
      {3, 3, 2, {5, 4, 3, 2, 1, 0}}, {4, 3, 2, {3, 4, 5, 0, 1, 2}},
      {5, 2, 3, {0, 3, 1, 4, 2, 5}}, {6, 2, 3, {3, 0, 4, 1, 5, 2}},
      {7, 2, 3, {5, 2, 4, 1, 3, 0}}, {8, 2, 3, {2, 5, 1, 4, 0, 3}},
  };
  for (const Case& k : cases) {
    const Image upright = platform::OrientImage(stored, k.orientation);
    ASSERT_EQ(upright.width, k.width) << k.orientation;
    ASSERT_EQ(upright.height, k.height) << k.orientation;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(upright.rgba[i * 4], k.upright[i]) << k.orientation;
  }
}

TEST(ImageDecodeInRows, HandsOverFinalRowsUntilTheWholePicture) {
  // Tall enough that even on a loaded machine this thread is woken before the decode ends.
  Image source{960, 3200, {}};
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < 960; ++x) {
      source.rgba.insert(source.rgba.end(),
                         {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), 255});
    }
  }
  const auto jpeg = platform::EncodeJpeg(source, 90);
  // Memory handed in for reuse holds another picture's pixels; a size that does not fit is
  // set aside.
  struct Case {
    std::vector<std::uint8_t> bytes;
    int minWidth, minHeight;
    bool severalCalls;
    std::size_t reusedBytes;
  } cases[] = {{jpeg, 0, 0, true, 0},
               {jpeg, 480, 320, true, 0},
               {jpeg, 480, 320, true, std::size_t(480) * 1600 * 4},
               {jpeg, 0, 0, true, 100},
               {Fixture("rgba_3x2.png"), 0, 0, false, 3 * 2 * 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minWidth << " x " << c.minHeight << ", reusing "
                                    << c.reusedBytes << " bytes");
    auto plain = platform::DecodeImageAtLeast(c.bytes, c.minWidth, c.minHeight);
    ASSERT_TRUE(plain);
    bool sawSeveral = false;
    for (int attempt = 0; attempt < 10 && !sawSeveral; ++attempt) {
      std::vector<int> calls;
      std::vector<std::uint8_t> handed;  // each call's new rows, copied as they were then
      auto image = platform::DecodeImageAtLeastInRows(
          c.bytes, c.minWidth, c.minHeight, [&](const Image& part, int rows) {
            const std::size_t from =
                std::size_t(calls.empty() ? 0 : calls.back()) * part.width * 4;
            handed.insert(handed.end(), part.rgba.begin() + from,
                          part.rgba.begin() + std::size_t(rows) * part.width * 4);
            calls.push_back(rows);
          },
          nullptr, std::vector<std::uint8_t>(c.reusedBytes, 0x5A));
      ASSERT_TRUE(image);
      EXPECT_EQ(image->width, plain->width);
      EXPECT_EQ(image->height, plain->height);
      EXPECT_TRUE(image->rgba == plain->rgba);
      EXPECT_TRUE(handed == plain->rgba) << "a row changed after it was handed over";
      ASSERT_FALSE(calls.empty());
      EXPECT_EQ(calls.back(), plain->height);
      EXPECT_TRUE(std::is_sorted(calls.begin(), calls.end()) &&
                  std::adjacent_find(calls.begin(), calls.end()) == calls.end());
      sawSeveral = calls.size() > 1;
    }
    EXPECT_EQ(sawSeveral, c.severalCalls);
  }
}

TEST(ImageDecodeInRows, WhatDoesNotDecodeHandsOverNothing) {
  Image source = Halves(64, 48, {200, 30, 40, 255}, {20, 40, 220, 255});
  auto jpeg = platform::EncodeJpeg(source, 90);
  std::vector<std::vector<std::uint8_t>> cases = {
      test::Bytes("GIF89a not supported"),
      {0xFF, 0xD8, 0xFF, 0xE0, 0x00},
      std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 200),  // cut in its header
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    int calls = 0;
    EXPECT_FALSE(platform::DecodeImageAtLeastInRows(cases[i], 0, 0,
                                                    [&](const Image&, int) { ++calls; }))
        << "case " << i;
    EXPECT_EQ(calls, 0) << "case " << i;
  }
}

// A damaged file decodes as the library makes up for it unless damage is refused; refused, it
// is nothing, with the damage in the problem, whichever way it is decoded. A whole file, and
// one whose only fault is a JFIF revision from the future, decode both ways.
TEST(ImageDecode, DamageIsRefusedWhenAskedAndMadeUpForOtherwise) {
  const auto jpeg = test::PhotoJpeg(256, 144);
  const auto png = hostile::PhotoPng(256, 144);
  auto cut = [](const std::vector<std::uint8_t>& bytes, std::size_t keep) {
    return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(keep));
  };
  auto textChecksum = png;
  textChecksum[8 + 25 + 8 + 15 - 1] ^= 0x01;  // past the signature and IHDR, the text's last letter
  auto jfif2 = jpeg;
  ASSERT_EQ(std::string(jfif2.begin() + 6, jfif2.begin() + 10), "JFIF");
  jfif2[11] = 2;  // the major version
  const struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* refused;  // nothing: decodes both ways
  } cases[] = {
      {"a JPEG cut in half", cut(jpeg, jpeg.size() / 2), "a JPEG that is damaged (Premature end"},
      {"a JPEG without its end marker", cut(jpeg, jpeg.size() - 2),
       "a JPEG that is damaged (Premature end"},
      {"a PNG whose text chunk fails its checksum", textChecksum,
       "a PNG that is damaged (its tEXt chunk fails its checksum)"},
      {"a PNG cut before its end chunk", cut(png, png.size() - 12),
       "a PNG that is damaged (the file is cut short before its IEND chunk)"},
      {"a whole JPEG", jpeg, nullptr},
      {"a whole PNG", png, nullptr},
      {"a JFIF 2.1 JPEG", jfif2, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::optional<Image> tolerated = platform::DecodeImage(k.bytes);
    ASSERT_TRUE(tolerated);
    EXPECT_EQ(tolerated->width, 256);
    std::string problem, rowsProblem;
    std::optional<Image> refused =
        platform::DecodeImageAtLeast(k.bytes, 64, 36, &problem, platform::ImageDamage::Refused);
    std::optional<Image> inRows = platform::DecodeImageAtLeastInRows(
        k.bytes, 64, 36, [](const Image&, int) {}, &rowsProblem, {},
        platform::ImageDamage::Refused);
    if (!k.refused) {
      EXPECT_TRUE(refused) << problem;
      EXPECT_TRUE(inRows) << rowsProblem;
      continue;
    }
    EXPECT_FALSE(refused);
    EXPECT_FALSE(inRows);
    EXPECT_EQ(problem.rfind(k.refused, 0), 0u) << problem;
    EXPECT_EQ(rowsProblem, problem);
  }
}

TEST(ImageResize, SmoothAndExactSize) {
  Image flat = Filled(37, 23, 90, 160, 30);
  Image small = platform::ResizeImage(flat, 10, 7);
  ASSERT_EQ(small.width, 10);
  ASSERT_EQ(small.height, 7);
  ASSERT_EQ(small.rgba.size(), 10u * 7u * 4u);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(Pixel(small, x, y), (std::array<int, 4>{90, 160, 30, 255}));

  // A hard edge shrunk or grown is filtered: values between the two sides appear at the edge.
  Image edge = Halves(100, 4, {0, 0, 0, 255}, {255, 255, 255, 255});
  for (int width : {33, 300}) {
    Image out = platform::ResizeImage(edge, width, 2);
    EXPECT_LT(Pixel(out, 0, 1)[0], 10);
    EXPECT_GT(Pixel(out, width - 1, 1)[0], 245);
    bool between = false;
    for (int x = 0; x < width; ++x) {
      int v = Pixel(out, x, 0)[0];
      between = between || (v > 30 && v < 225);
    }
    EXPECT_TRUE(between) << width;
  }
}

TEST(ImageResize, TransparentPixelsLendNoColour) {
  Image image = Halves(40, 4, {0, 0, 255, 255}, {255, 0, 0, 0});
  Image out = platform::ResizeImage(image, 15, 2);
  for (int x = 0; x < 15; ++x) {
    auto p = Pixel(out, x, 1);
    if (p[3] > 0) {
      EXPECT_LT(p[0], 8) << "red bled in at x " << x;
    }
  }
  EXPECT_EQ(Pixel(out, 0, 0)[3], 255);
  EXPECT_EQ(Pixel(out, 14, 0)[3], 0);
}

}  // namespace

namespace {

// Every output pixel of a shrink is the rounded mean of the source block under it, as the
// definition says, whatever the factor (a whole one, 5/3 as a 3200-pixel photo to the board,
// large blocks, one output pixel of many thousand source pixels).
TEST(ImageShrink, EachPixelIsTheRoundedMeanOfItsBlock) {
  const struct Case {
    int fromW, fromH, toW, toH;
  } cases[] = {{3200, 18, 1920, 10}, {60, 45, 20, 15}, {61, 47, 7, 5},
               {97, 89, 96, 88},     {400, 300, 1, 1}, {1000, 70, 3, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.fromW) + "x" + std::to_string(k.fromH) + " to " +
                 std::to_string(k.toW) + "x" + std::to_string(k.toH));
    Image source{k.fromW, k.fromH, {}};
    std::uint32_t noise = 12345;
    for (int i = 0; i < k.fromW * k.fromH * 4; ++i) {
      noise = noise * 1103515245 + 12345;
      source.rgba.push_back(std::uint8_t(noise >> 16));
    }
    const Image shrunk = platform::ShrinkImage(source, k.toW, k.toH);
    ASSERT_EQ(shrunk.width, k.toW);
    ASSERT_EQ(shrunk.height, k.toH);
    int wrong = 0;
    for (int y = 0; y < k.toH; ++y) {
      const int top = y * k.fromH / k.toH, bottom = (y + 1) * k.fromH / k.toH;
      for (int x = 0; x < k.toW; ++x) {
        const int left = x * k.fromW / k.toW, right = (x + 1) * k.fromW / k.toW;
        const int area = (right - left) * (bottom - top);
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          for (int sy = top; sy < bottom; ++sy)
            for (int sx = left; sx < right; ++sx) sum += Pixel(source, sx, sy)[c];
          wrong += Pixel(shrunk, x, y)[c] != (sum + area / 2) / area;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
