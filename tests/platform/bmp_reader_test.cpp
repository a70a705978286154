// The base reads BMP files without SDL; here, where SDL is linked, its reader is held to SDL's
// own: every file either both refuse, or both give the same pixels (SDL's surface blitted onto
// an RGBA32 one without blending, as the game read BMP files before).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/image.h"
#include "test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The surface `picture` is a view of image.rgba, so the blit writes straight into the vector,
// which must not be resized while that surface exists. RGBA32 names the byte order in memory, red
// first, whatever the endianness of the machine.
std::optional<platform::Image> SdlDecode(const Bytes& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  // The second argument makes SDL close the stream whether or not the load succeeds, so it must
  // not be closed again here.
  SDL_Surface* loaded = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
  if (!loaded) return std::nullopt;
  platform::Image image{loaded->w, loaded->h,
                        Bytes(std::size_t(loaded->w) * std::size_t(loaded->h) * 4)};
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
      image.rgba.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  // With blending left on, a pixel of alpha 0 would leave the zeroed target as it is and lose its
  // colour. Without it, all four channels are copied.
  const bool copied = picture && SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE) == 0 &&
                      SDL_BlitSurface(loaded, nullptr, picture, nullptr) == 0;
  // SDL_FreeSurface accepts null, so a surface that could not be created needs no check. Freeing
  // `picture` leaves the pixels alone, since they belong to the vector.
  SDL_FreeSurface(picture);
  SDL_FreeSurface(loaded);
  if (!copied) return std::nullopt;
  return image;
}

// Whether the two readers agree on the file; a failure names the first pixel they differ in.
::testing::AssertionResult SameAsSdl(const Bytes& bytes) {
  const std::optional<platform::Image> ours = platform::DecodeImage(bytes);
  // A header the size check or the budget of a file of its length refuses never reached SDL.
  const std::optional<platform::ImageSize> size = platform::PeekImageSize(bytes);
  // The product is taken in 64 bits because a damaged header can claim sizes whose product
  // overflows an int. The budget grows with the length of the file, so cutting a file also lowers
  // what it may claim.
  const bool checked = size && std::int64_t(size->width) * size->height <=
                                   platform::kBaseDecodePixels +
                                       platform::kDecodePixelsPerByte * std::int64_t(bytes.size());
  // A file that fails the check counts as refused by SDL, so the comparison below then demands
  // that DecodeImage refuses it too.
  const std::optional<platform::Image> sdl = checked ? SdlDecode(bytes) : std::nullopt;
  if (ours.has_value() != sdl.has_value()) {
    return ::testing::AssertionFailure()
           << (ours ? "decoded, SDL refuses it" : "refused, SDL decodes it");
  }
  // CutAndDamagedFilesAsSdl sorts its tallies by searching the message for "decode". This text
  // must stay free of that word, and the one for two equal pictures must keep it.
  if (!ours) return ::testing::AssertionSuccess() << "both refuse it";
  if (ours->width != sdl->width || ours->height != sdl->height) {
    return ::testing::AssertionFailure() << ours->width << " x " << ours->height << ", SDL "
                                         << sdl->width << " x " << sdl->height;
  }
  // i counts bytes, four to a pixel: i = 9 is pixel 2, channel 1, its green.
  for (std::size_t i = 0; i < ours->rgba.size(); ++i) {
    if (ours->rgba[i] != sdl->rgba[i]) {
      return ::testing::AssertionFailure() << "pixel " << i / 4 << " channel " << i % 4 << ": "
                                           << int(ours->rgba[i]) << ", SDL " << int(sdl->rgba[i]);
    }
  }
  return ::testing::AssertionSuccess() << "both decode it";
}

// Writes the low byte first, as BMP stores its numbers: 2835 (0x0B13) in 4 bytes is 13 0B 00 00.
// Bits above the given count of bytes are dropped, and a negative height goes in as two's
// complement, so -4 becomes FC FF FF FF.
void Put(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// What a generated file holds. Pixels are random, palette numbers below `paletteEntries`
// unless `pixels` gives the bytes (a run-length stream).
struct Shape {
  // Selects the layout in Make: 12 gives 16-bit dimensions and three-byte palette entries. The
  // other sizes get the 40-byte fields, followed by masks and filler up to this length.
  std::uint32_t infoSize = 40;
  int width = 5, height = 3;  // a negative height: rows top-down
  int bits = 24;
  std::uint32_t compression = 0;
  // Kept apart from paletteEntries so that a header can claim more or fewer colours than the file
  // holds, such as 300 against 256 or 7 against 256.
  std::uint32_t colours = 0;  // the header's count of palette entries
  int paletteEntries = 0;     // written
  // In the order red, green, blue, alpha. A header longer than 40 bytes holds them inside itself;
  // after a 40-byte one they follow only as far as masksWritten says.
  std::uint32_t masks[4] = {0, 0, 0, 0};
  int masksWritten = 0;  // after a 40-byte header
  Bytes pixels;
  std::uint8_t alphaByte = 0;  // 32 bits: 0 random alpha, 1 all zero
};

// Builds the info header, the palette and the pixels first, because the file header in front of
// them needs their sizes. The generator starts from the seed, so the same Shape gives the same
// bytes on each run.
Bytes Make(const Shape& s, std::uint32_t seed = 1) {
  std::mt19937 random(seed);
  Bytes info;
  if (s.infoSize == 12) {
    Put(info, 12, 4);
    Put(info, std::uint32_t(s.width), 2);
    Put(info, std::uint32_t(s.height), 2);
    Put(info, 1, 2);
    Put(info, std::uint32_t(s.bits), 2);
  } else {
    Put(info, s.infoSize, 4);
    Put(info, std::uint32_t(s.width), 4);
    Put(info, std::uint32_t(s.height), 4);
    Put(info, 1, 2);
    Put(info, std::uint32_t(s.bits), 2);
    Put(info, s.compression, 4);
    Put(info, 0, 4);
    Put(info, 2835, 4);
    Put(info, 2835, 4);
    Put(info, s.colours, 4);
    Put(info, 0, 4);
    // The length decides how many masks fit: none at 40, three at 52, four from 56 on. A longer
    // header is then filled up with random bytes.
    for (int i = 0; i < 4 && info.size() < s.infoSize; ++i) Put(info, s.masks[i], 4);
    // The colour space of a V4 header and the rest, as a writer fills them in.
    while (info.size() < s.infoSize) info.push_back(std::uint8_t(random()));
    // These masks lie behind the header: its size field still says 40, but they are part of
    // `info`, so the pixel offset computed below counts them.
    for (int i = 0; i < s.masksWritten; ++i) Put(info, s.masks[i], 4);
  }
  Bytes palette;
  for (int i = 0; i < s.paletteEntries; ++i) {
    for (int c = 0; c < (s.infoSize == 12 ? 3 : 4); ++c) palette.push_back(std::uint8_t(random()));
  }
  Bytes pixels = s.pixels;
  if (pixels.empty()) {
    const int rows = s.height < 0 ? -s.height : s.height;
    // SDL reads 12 bits a pixel as two bytes.
    const std::size_t rowBytes =
        (std::size_t(s.width) * (s.bits == 12 ? 16 : s.bits) + 31) / 32 * 4;
    // Rows are rounded up to whole groups of four bytes: 13 pixels of 4 bits are 52 bits, and (52
    // + 31) / 32 * 4 gives 8 bytes.
    for (int y = 0; y < rows; ++y) {
      for (std::size_t x = 0; x < rowBytes; ++x) {
        std::uint8_t byte = std::uint8_t(random());
        // Without a palette, as for 8-bit fields, the random byte stays as it is, since it holds
        // colour bits and not palette numbers.
        if (s.bits <= 8 && s.paletteEntries > 0) {
          // Each number of the byte below the palette's size.
          const int count = 1 << s.bits;
          std::uint8_t kept = 0;
          for (int p = 0; p < 8 / s.bits; ++p) {
            const int number = int(random() % std::min(count, s.paletteEntries));
            // Earlier pixels end up in the higher bits: at 4 bits, the numbers 3 and then 1 give
            // 0x31.
            kept = std::uint8_t(kept << s.bits | number);
          }
          byte = kept;
        }
        // The fourth byte of a pixel is the alpha in the layouts that set alphaByte; the masked
        // one puts its alpha at 0xFF000000, which is that byte in little-endian order.
        if (s.bits == 32 && x % 4 == 3 && s.alphaByte == 1) byte = 0;
        pixels.push_back(byte);
      }
    }
  }
  Bytes out = {'B', 'M'};
  // The file header takes 14 bytes: the two letters and three 4-byte numbers. A plain 40-byte
  // header thus puts the pixels at 54, and 5 x 3 pixels of 24 bits, in rows of 16 bytes, make a
  // file of 102 bytes.
  const std::uint32_t pixelsAt = std::uint32_t(14 + info.size() + palette.size());
  Put(out, pixelsAt + std::uint32_t(pixels.size()), 4);
  Put(out, 0, 4);
  Put(out, pixelsAt, 4);
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), palette.begin(), palette.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

// A width of 13 ends the row inside a byte at 1, 2 and 4 bits a pixel, so the readers have to stop
// partway through it. With `colours` left at 0 the header claims no count, which in BMP stands for
// the full palette of the depth.
Shape Palette(std::uint32_t infoSize, int bits, int entries, std::uint32_t colours = 0) {
  Shape s;
  s.infoSize = infoSize;
  s.bits = bits;
  s.width = 13;
  s.paletteEntries = entries;
  s.colours = colours;
  return s;
}

Shape Fields(std::uint32_t infoSize, int bits, std::uint32_t r, std::uint32_t g, std::uint32_t b,
             std::uint32_t a = 0) {
  Shape s;
  s.infoSize = infoSize;
  s.bits = bits;
  s.compression = 3;
  s.masks[0] = r, s.masks[1] = g, s.masks[2] = b, s.masks[3] = a;
  // Only red, green and blue follow a 40-byte header, so an alpha mask passed with that size would
  // not reach the file.
  if (infoSize == 40) s.masksWritten = 3;
  return s;
}

Shape Plain(std::uint32_t infoSize, int bits, int height = 3) {
  Shape s;
  s.infoSize = infoSize;
  s.bits = bits;
  s.height = height;
  return s;
}

// Make writes the given stream unchanged instead of random rows. The width of 6 is small enough
// for short runs to reach and pass the end of a row.
Shape RunLengths(int bits, Bytes stream, int height = 4) {
  Shape s = Palette(40, bits, bits == 8 ? 20 : 16, bits == 8 ? 20 : 16);
  s.compression = bits == 8 ? 1 : 2;
  s.width = 6;
  s.height = height;
  s.pixels = std::move(stream);
  return s;
}

struct Variant {
  std::string what;
  Bytes bytes;
  // The expected outcome, kept because SameAsSdl also succeeds when both readers refuse a file.
  bool decodes;
};

std::vector<Variant> Variants() {
  Shape topDown = Plain(40, 24, -4);
  Shape zeroAlpha = Plain(40, 32);
  zeroAlpha.alphaByte = 1;
  Shape zeroAlphaV5 = Plain(124, 32);
  zeroAlphaV5.alphaByte = 1;
  Shape fieldsZeroAlpha = Fields(108, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
  fieldsZeroAlpha.alphaByte = 1;
  Shape outOfPalette = Palette(40, 8, 256, 7);  // numbers up to 255 against 7 colours
  // One pixel more than a 32-bit group holds, so a row grows from 4 to 8 bytes and 31 of its bits
  // are padding.
  Shape wide1 = Palette(40, 1, 2);
  wide1.width = 33;
  // Counting from 0, the first two runs fill the 6 columns of row 0, and the jump goes from row 1
  // to column 2 of row 2. Two of colour 19 lead to column 4, so only two of the next four pixels
  // lie within the width, and the run of five starts beyond it.
  const Bytes stream = {0x03, 0x04,                    // three of colour 4
                        0x00, 0x03, 1,    2,    3, 0,  // three as they are, padded
                        0x00, 0x00,                    // next row
                        0x00, 0x02, 0x02, 0x01,        // two right, one up
                        0x02, 0x13,                    // two of colour 19
                        0x00, 0x04, 5,    6,    7, 8,  // four as they are
                        0x05, 0x09,                    // five more, past the row's end
                        0x00, 0x02, 0x00, 0x09,        // nine rows up, past the top
                        0x02, 0x05,                    // dropped
                        0x00, 0x01};
  // A run alternates the two halves of its byte, here 4, 10, 4, 10, 4. Literal pixels are packed
  // two to a byte and padded to an even number of bytes: three pixels take two bytes, five take
  // three and a zero.
  const Bytes stream4 = {0x05, 0x4A,                       // five of colours 4 and 10 in turn
                         0x00, 0x03, 0x12, 0x30,           // three as they are: two bytes, no pad
                         0x00, 0x00,                       // next row
                         0x00, 0x05, 0x12, 0x34, 0x50, 0,  // five as they are, padded
                         0x00, 0x01};
  // Colour 240 against 20 entries. This file is expected to decode, whereas the uncompressed one
  // with numbers past its 7 colours is expected to be refused.
  const Bytes outOfRange = {0x04, 0xF0, 0x00, 0x01};  // a colour past the palette's 20
  const Bytes unended = {0x03, 0x04, 0x00, 0x00, 0x02, 0x01};
  // Masks are matched as a set: 0xF000, 0x0F00 and 0x00F0 are refused without an alpha mask, but
  // decode when 0x000F is given as alpha.
  return {
      {"the 24-bit file the game writes",
       platform::EncodeBmp32(platform::Image{3, 2, Bytes(24, 77)}), true},
      {"24 bits", Make(Plain(40, 24)), true},
      {"24 bits top-down", Make(topDown), true},
      {"32 bits with alpha", Make(Plain(40, 32)), true},
      {"32 bits, alpha zero throughout", Make(zeroAlpha), true},
      {"32 bits in a V5 header, alpha zero throughout", Make(zeroAlphaV5), true},
      {"16 bits (555)", Make(Plain(40, 16)), true},
      {"15 bits", Make(Plain(40, 15)), true},
      {"12 bits", Make(Plain(40, 12)), true},
      {"V4 header, 24 bits", Make(Plain(108, 24, -3)), true},
      {"V5 header, 32 bits", Make(Plain(124, 32)), true},
      {"core header, 24 bits", Make(Plain(12, 24)), true},
      {"core header, 32 bits", Make(Plain(12, 32)), true},
      {"core header, 8-bit palette", Make(Palette(12, 8, 256)), true},
      {"core header, 4-bit palette", Make(Palette(12, 4, 16)), true},
      {"core header, 1-bit palette", Make(Palette(12, 1, 2)), true},
      {"1-bit palette", Make(Palette(40, 1, 2)), true},
      {"1-bit palette, 33 wide", Make(wide1), true},
      {"2-bit palette", Make(Palette(40, 2, 4, 4)), true},
      {"4-bit palette", Make(Palette(40, 4, 16)), true},
      {"4-bit palette of 5", Make(Palette(40, 4, 5, 5)), true},
      {"8-bit palette", Make(Palette(40, 8, 256)), true},
      {"8-bit palette of 7", Make(Palette(40, 8, 7, 7)), true},
      {"8-bit palette claiming 300 colours", Make(Palette(40, 8, 256, 300)), true},
      {"8-bit palette in a V5 header", Make(Palette(124, 8, 256)), true},
      {"8-bit, a number past its 7 colours", Make(outOfPalette), false},
      {"bitfields 565", Make(Fields(40, 16, 0xF800, 0x07E0, 0x001F)), true},
      {"bitfields 555", Make(Fields(40, 16, 0x7C00, 0x03E0, 0x001F)), true},
      {"bitfields BGR 565", Make(Fields(40, 16, 0x001F, 0x07E0, 0xF800)), true},
      {"bitfields 556, taken for 565", Make(Fields(40, 16, 0x003F, 0x07C0, 0xF800)), true},
      {"bitfields 15 bits 565", Make(Fields(40, 15, 0xF800, 0x07E0, 0x001F)), true},
      {"V2 header bitfields 565", Make(Fields(52, 16, 0xF800, 0x07E0, 0x001F)), true},
      {"V3 header bitfields 4444", Make(Fields(56, 16, 0x0F00, 0x00F0, 0x000F, 0xF000)), true},
      {"V4 header bitfields RGBA 4444", Make(Fields(108, 16, 0xF000, 0x0F00, 0x00F0, 0x000F)),
       true},
      {"V4 header bitfields 1555", Make(Fields(108, 16, 0x7C00, 0x03E0, 0x001F, 0x8000)), true},
      {"V4 header bitfields 5551", Make(Fields(108, 16, 0xF800, 0x07C0, 0x003E, 0x0001)), true},
      {"V5 header bitfields 565", Make(Fields(124, 16, 0xF800, 0x07E0, 0x001F)), true},
      {"bitfields 32 bits RGB", Make(Fields(40, 32, 0xFF0000, 0xFF00, 0xFF)), true},
      {"bitfields 32 bits BGR", Make(Fields(40, 32, 0xFF, 0xFF00, 0xFF0000)), true},
      {"bitfields 32 bits RGBX", Make(Fields(40, 32, 0xFF000000, 0xFF0000, 0xFF00)), true},
      {"V4 header bitfields ARGB", Make(Fields(108, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000)), true},
      {"V4 header bitfields ARGB, alpha zero throughout", Make(fieldsZeroAlpha), true},
      {"V5 header bitfields RGBA", Make(Fields(124, 32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF)), true},
      {"V5 header bitfields BGRA", Make(Fields(124, 32, 0xFF00, 0xFF0000, 0xFF000000, 0xFF)), true},
      {"V5 header bitfields 2101010", Make(Fields(124, 32, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000)),
       true},
      {"V3 header bitfields 32 bits without alpha", Make(Fields(56, 32, 0xFF0000, 0xFF00, 0xFF)),
       true},
      {"bitfields 24 bits", Make(Fields(40, 24, 0xFF, 0xFF00, 0xFF0000)), true},
      {"bitfields 8 bits 332", Make(Fields(40, 8, 0xE0, 0x1C, 0x03)), true},
      {"bitfields 12 bits", Make(Fields(40, 12, 0xF, 0xF0, 0xF00)), true},
      {"OS/2 second header bitfields", Make(Fields(64, 32, 0xFF, 0xFF00, 0xFF0000)), true},
      {"bitfields of no format SDL knows", Make(Fields(40, 16, 0xF000, 0x0F00, 0x00F0)), false},
      {"a depth of 9", Make(Plain(40, 9)), false},
      {"a depth of 3", Make(Plain(40, 3)), false},
      {"a depth of 64", Make(Plain(40, 64)), false},
      {"compression 4 (JPEG)",
       [] {
         Shape s = Plain(40, 24);
         // The rows are those of an ordinary 24-bit file; the value in the compression field alone
         // must not get it refused.
         s.compression = 4;
         return Make(s);
       }(),
       true},
      {"RLE8", Make(RunLengths(8, stream)), true},
      {"RLE8 top-down", Make(RunLengths(8, stream, -4)), true},
      {"RLE4", Make(RunLengths(4, stream4)), true},
      {"RLE8, a colour past the palette", Make(RunLengths(8, outOfRange)), true},
      {"RLE8 without its end", Make(RunLengths(8, unended)), false},
      {"RLE8 over 24 bits",
       [&] {
         Shape s = RunLengths(8, stream);
         // The compression field stays at 1 and the 20 palette entries are still written, so only
         // the depth contradicts the run-length stream.
         s.bits = 24;
         return Make(s);
       }(),
       true},
  };
}

TEST(BmpReader, ReadsEveryVariantAsSdlDoes) {
  for (const Variant& v : Variants()) {
    SCOPED_TRACE(v.what);
    EXPECT_TRUE(SameAsSdl(v.bytes));
    // Agreement alone would also hold if both readers began to refuse a variant, so the outcome
    // itself is pinned here.
    EXPECT_EQ(platform::DecodeImage(v.bytes).has_value(), v.decodes);
  }
  const Bytes corpus =
      test::ReadBytes(std::string(PICTARO_TEST_DATA) + "/../../fuzz/corpus/image/small_16x8.bmp");
  ASSERT_FALSE(corpus.empty());
  EXPECT_TRUE(platform::DecodeImage(corpus));
  EXPECT_TRUE(SameAsSdl(corpus));
}

// Cut anywhere (in the header, the palette, the pixels, the last row's padding) or with bytes
// changed at random, a file is refused by both or read alike.
TEST(BmpReader, CutAndDamagedFilesAsSdl) {
  // One generator with a fixed seed runs through all variants, so a failing round comes back on
  // the next run, but adding or moving a variant changes the damage done to those after it.
  std::mt19937 random(7);
  int decoded = 0, refused = 0;
  for (const Variant& v : Variants()) {
    SCOPED_TRACE(v.what);
    // Starts with an empty buffer and stops one byte short of the whole file, which the test above
    // covers.
    for (std::size_t length = 0; length < v.bytes.size(); ++length) {
      const Bytes cut(v.bytes.begin(), v.bytes.begin() + std::ptrdiff_t(length));
      const ::testing::AssertionResult same = SameAsSdl(cut);
      EXPECT_TRUE(same) << "cut to " << length;
      (std::string(same.message()).find("decode") != std::string::npos ? decoded : refused)++;
    }
    for (int round = 0; round < 60; ++round) {
      Bytes damaged = v.bytes;
      const int changes = 1 + int(random() % 4);
      for (int i = 0; i < changes; ++i) {
        // Mostly in the header, where a byte changes the most.
        const std::size_t at =
            2 + random() % std::min<std::size_t>(damaged.size() - 2, round % 2 ? 60 : 1 << 20);
        // The offset starts at 2, so the letters "BM" survive and the readers get past the
        // signature. Odd rounds stay within the 60 bytes after it, even rounds reach the whole
        // file. The new byte may equal the old one.
        damaged[at] = std::uint8_t(random());
      }
      const ::testing::AssertionResult same = SameAsSdl(damaged);
      EXPECT_TRUE(same) << "round " << round;
      (std::string(same.message()).find("decode") != std::string::npos ? decoded : refused)++;
    }
  }
  // Both outcomes are exercised.
  EXPECT_GT(decoded, 100);
  // If nearly all files ended the same way, the comparison would say little about the other
  // outcome, so both tallies need a minimum.
  EXPECT_GT(refused, 100);
}

}  // namespace
