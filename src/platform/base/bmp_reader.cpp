#include "platform/bmp_reader.h"

#include <algorithm>
#include <vector>

#include "platform/allocation.h"

namespace platform {

namespace {

// The file as SDL's reader of memory serves it: a read past the end copies what there is (the
// rest of a field stays zero) and says how much came, a seek past either end stops there.
struct Source {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;

  std::size_t Read(std::uint8_t* to, std::size_t count) {
    count = std::min(count, bytes.size() - at);
    std::copy_n(bytes.data() + at, count, to);
    at += count;
    return count;
  }
  bool Byte(std::uint8_t& to) { return Read(&to, 1) == 1; }
  std::uint32_t Le(std::size_t width) {
    std::uint8_t field[4] = {0, 0, 0, 0};
    Read(field, width);
    return std::uint32_t(field[0]) | std::uint32_t(field[1]) << 8 | std::uint32_t(field[2]) << 16 |
           std::uint32_t(field[3]) << 24;
  }
  void Seek(std::uint64_t to) { at = std::size_t(std::min<std::uint64_t>(to, bytes.size())); }
};

constexpr std::uint32_t kRle8 = 1, kRle4 = 2, kBitFields = 3;

// One of SDL's pixel formats a BMP's surface may take, by the masks of its channels (R, G, B,
// A) in the pixel read as a little-endian number.
struct Format {
  int bytesPerPixel = 0;
  bool indexed = false;
  bool tenBits = false;  // ARGB2101010, which SDL's blit narrows by a shift
  std::uint32_t masks[4] = {0, 0, 0, 0};
};

Format Masked(int bytes, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  Format f;
  f.bytesPerPixel = bytes;
  f.masks[0] = r, f.masks[1] = g, f.masks[2] = b, f.masks[3] = a;
  return f;
}

// SDL_MasksToPixelFormatEnum: the format SDL makes of a depth and the masks asked for (its own
// masks, which need not be those asked for); bytesPerPixel 0 where it knows none.
Format FormatFor(unsigned bits, const std::uint32_t (&m)[4]) {
  const std::uint32_t r = m[0], g = m[1], b = m[2], a = m[3];
  auto is = [&](std::uint32_t mr, std::uint32_t mg, std::uint32_t mb, std::uint32_t ma) {
    return r == mr && g == mg && b == mb && a == ma;
  };
  switch (bits) {
    case 8:
      if (r == 0) {
        Format f;
        f.bytesPerPixel = 1;
        f.indexed = true;
        return f;
      }
      if (is(0xE0, 0x1C, 0x03, 0)) return Masked(1, 0xE0, 0x1C, 0x03, 0);
      break;
    case 12:
      if (r == 0 || is(0x0F00, 0x00F0, 0x000F, 0)) return Masked(2, 0x0F00, 0x00F0, 0x000F, 0);
      if (is(0x000F, 0x00F0, 0x0F00, 0)) return Masked(2, 0x000F, 0x00F0, 0x0F00, 0);
      break;
    case 15:
    case 16: {
      if (r == 0) {
        return bits == 15 ? Masked(2, 0x7C00, 0x03E0, 0x001F, 0)
                          : Masked(2, 0xF800, 0x07E0, 0x001F, 0);
      }
      static const std::uint32_t kSixteen[][4] = {
          {0x7C00, 0x03E0, 0x001F, 0},      {0x001F, 0x03E0, 0x7C00, 0},
          {0x0F00, 0x00F0, 0x000F, 0xF000}, {0xF000, 0x0F00, 0x00F0, 0x000F},
          {0x000F, 0x00F0, 0x0F00, 0xF000}, {0x00F0, 0x0F00, 0xF000, 0x000F},
          {0x7C00, 0x03E0, 0x001F, 0x8000}, {0xF800, 0x07C0, 0x003E, 0x0001},
          {0x001F, 0x03E0, 0x7C00, 0x8000}, {0x003E, 0x07C0, 0xF800, 0x0001},
          {0xF800, 0x07E0, 0x001F, 0},      {0x001F, 0x07E0, 0xF800, 0},
      };
      for (const auto& k : kSixteen) {
        if (is(k[0], k[1], k[2], k[3])) return Masked(2, k[0], k[1], k[2], k[3]);
      }
      // SDL takes these for RGB565.
      if (is(0x003F, 0x07C0, 0xF800, 0)) return Masked(2, 0xF800, 0x07E0, 0x001F, 0);
      break;
    }
    case 24:
      if (r == 0 || r == 0x00FF0000) return Masked(3, 0xFF0000, 0xFF00, 0xFF, 0);
      if (r == 0xFF) return Masked(3, 0xFF, 0xFF00, 0xFF0000, 0);
      break;
    case 32: {
      if (r == 0) return Masked(4, 0xFF0000, 0xFF00, 0xFF, 0);
      static const std::uint32_t kThirtyTwo[][4] = {
          {0x00FF0000, 0x0000FF00, 0x000000FF, 0},
          {0xFF000000, 0x00FF0000, 0x0000FF00, 0},
          {0x000000FF, 0x0000FF00, 0x00FF0000, 0},
          {0x0000FF00, 0x00FF0000, 0xFF000000, 0},
          {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
          {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
          {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
          {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF},
      };
      for (const auto& k : kThirtyTwo) {
        if (is(k[0], k[1], k[2], k[3])) return Masked(4, k[0], k[1], k[2], k[3]);
      }
      if (is(0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000)) {
        Format f = Masked(4, r, g, b, a);
        f.tenBits = true;
        return f;
      }
      break;
    }
  }
  return Format{};
}

// One channel of a pixel widened to 8 bits as SDL widens it (floor(v * 255 / max)); 255 for a
// channel the format lacks (alpha).
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t top = 0;  // the largest value of the channel
  explicit Channel(std::uint32_t m) : mask(m) {
    if (!m) return;
    while (!(m & 1)) m >>= 1, ++shift;
    top = m;
  }
  std::uint8_t operator()(std::uint32_t pixel) const {
    if (!mask) return 255;
    return std::uint8_t(((pixel & mask) >> shift) * 255 / top);
  }
};

// SDL's run-length reader: bytes (palette numbers) into the surface from its bottom row up,
// those outside it dropped. True when the file ends before its end-of-picture mark.
bool ReadRunLengths(Source& src, std::vector<std::uint8_t>& pixels, std::int64_t pitch, bool rle8) {
  const std::int64_t end = std::int64_t(pixels.size());
  std::int64_t row = end - pitch, ofs = 0;
  auto put = [&](std::uint8_t value) {
    const std::int64_t spot = row + ofs++;
    if (spot >= 0 && spot < end) pixels[std::size_t(spot)] = value;
  };
  for (;;) {
    std::uint8_t ch, pixel;
    if (!src.Byte(ch)) return true;
    if (ch) {  // a run of one number, or of two in turn
      if (!src.Byte(pixel)) return true;
      if (rle8) {
        do put(pixel);
        while (--ch);
      } else {
        for (;;) {
          put(pixel >> 4);
          if (!--ch) break;
          put(pixel & 0x0F);
          if (!--ch) break;
        }
      }
      continue;
    }
    if (!src.Byte(ch)) return true;
    switch (ch) {
      case 0:  // end of the row
        ofs = 0;
        row -= pitch;
        break;
      case 1:  // end of the picture
        return false;
      case 2:  // a move right and up
        if (!src.Byte(ch)) return true;
        ofs += ch;
        if (!src.Byte(ch)) return true;
        row -= std::int64_t(ch) * pitch;
        break;
      default: {  // ch numbers as they are, padded to a whole 16-bit word
        const bool padded = rle8 ? (ch & 1) : (((ch + 1) >> 1) & 1);
        for (;;) {
          if (!src.Byte(pixel)) return true;
          if (rle8) {
            put(pixel);
            if (!--ch) break;
            continue;
          }
          put(pixel >> 4);
          if (!--ch) break;
          put(pixel & 0x0F);
          if (!--ch) break;
        }
        if (padded && !src.Byte(ch)) return true;
        break;
      }
    }
  }
}

const char kReadError[] = "Error reading from datastream";
const char kOutOfPalette[] = "A BMP image contains a pixel with a color out of the palette";

}  // namespace

std::size_t BmpPixelBytes(std::span<const std::uint8_t> b, int width, int height) {
  const std::size_t at =
      b.size() >= 18 && b[14] == 12 && b[15] == 0 && b[16] == 0 && b[17] == 0 ? 24 : 28;
  const unsigned bits = b.size() >= at + 2 ? unsigned(b[at] | b[at + 1] << 8) : 32;
  const std::size_t bytesPerPixel = std::clamp((bits + 7) / 8, 1u, 4u);
  return (std::size_t(width) * bytesPerPixel + 3) / 4 * 4 * std::size_t(height);
}

bool ReadBmp(std::span<const std::uint8_t> bytes, Image& out, const char*& error, bool& noMemory) {
  noMemory = false;
  Source src{bytes};
  src.Seek(10);
  const std::uint32_t pixelsAt = src.Le(4);
  const std::uint32_t infoSize = src.Le(4);
  std::int64_t width = 0, height = 0;
  unsigned bits = 0;
  std::uint32_t compression = 0, colours = 0;
  std::uint32_t masks[4] = {0, 0, 0, 0};
  if (infoSize == 12) {  // OS/2's core header: unsigned sizes, rows bottom-up
    width = src.Le(2);
    height = src.Le(2);
    src.Le(2);  // planes
    bits = src.Le(2);
  } else if (infoSize >= 40) {
    width = std::int32_t(src.Le(4));
    height = std::int32_t(src.Le(4));
    src.Le(2);  // planes
    bits = src.Le(2);
    compression = src.Le(4);
    src.Le(4), src.Le(4), src.Le(4);  // image size, resolution
    colours = src.Le(4);
    src.Le(4);  // colours important
    // 64 is OS/2's second header, whose fields here mean something else.
    if (infoSize != 64 && compression == kBitFields) {
      for (int i = 0; i < 3; ++i) masks[i] = src.Le(4);
      if (infoSize >= 56) masks[3] = src.Le(4);
    }
  }
  if (width <= 0 || height == 0) {
    error = "BMP file with bad dimensions";
    return false;
  }
  const bool topDown = height < 0;
  height = std::abs(height);
  int expand = 0;  // 1, 2 or 4 bits a pixel, widened to a byte
  switch (bits) {
    case 1:
    case 2:
    case 4:
      expand = int(bits);
      bits = 8;
      break;
    case 0:
    case 3:
    case 5:
    case 6:
    case 7:
      error = "BMP images of this depth are not supported";
      return false;
  }
  bool alphaIfAny = false;  // a 32-bit BI_RGB's fourth byte: alpha unless it is zero throughout
  if (compression == 0) {
    if (bits == 15 || bits == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    if (bits == 24) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (bits == 32) {
      alphaIfAny = true;
      masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF, masks[3] = 0xFF000000;
    }
  }
  const Format format = FormatFor(bits, masks);
  if (format.bytesPerPixel == 0) {
    error = "Unknown pixel format";
    return false;
  }
  const std::int64_t pitch = (width * format.bytesPerPixel + 3) / 4 * 4;
  std::vector<std::uint8_t> pixels;
  if (!TryResize(pixels, std::size_t(pitch * height), std::uint8_t(0))) {
    noMemory = true;
    return false;
  }

  // The palette: 256 entries whatever the depth, white until read, as many read as the header
  // says (all when it says none or more than there may be); the numbers past them give nothing.
  std::uint8_t palette[256][4];
  std::fill(&palette[0][0], &palette[0][0] + sizeof palette, std::uint8_t(0xFF));
  std::uint32_t paletteSize = 0;
  if (format.indexed) {
    src.Seek(14 + std::uint64_t(infoSize));
    paletteSize = colours == 0 || colours > 256 ? 256 : colours;
    for (std::uint32_t i = 0; i < paletteSize; ++i) {
      std::uint8_t* c = palette[i];
      src.Byte(c[2]), src.Byte(c[1]), src.Byte(c[0]);
      if (infoSize != 12) src.Byte(c[3]);
      c[3] = 255;  // reserved, never alpha
    }
  }

  src.Seek(pixelsAt);
  if (compression == kRle8 || compression == kRle4) {
    if (ReadRunLengths(src, pixels, pitch, compression == kRle8)) {
      error = kReadError;
      return false;
    }
  } else {
    const std::int64_t filePitch = expand ? (width * expand + 7) / 8 : pitch;
    const std::int64_t pad = expand ? (4 - filePitch % 4) % 4 : 0;
    for (std::int64_t y = 0; y < height; ++y) {
      std::uint8_t* row = pixels.data() + (topDown ? y : height - 1 - y) * pitch;
      if (expand) {
        std::uint8_t pixel = 0;
        for (std::int64_t x = 0; x < width; ++x) {
          if (x % (8 / expand) == 0 && !src.Byte(pixel)) {
            error = kReadError;
            return false;
          }
          row[x] = std::uint8_t(pixel >> (8 - expand));
          if (row[x] >= paletteSize) {
            error = kOutOfPalette;
            return false;
          }
          pixel = std::uint8_t(pixel << expand);
        }
        src.Seek(src.at + std::uint64_t(pad));
      } else {
        if (src.Read(row, std::size_t(pitch)) != std::size_t(pitch)) {
          error = kReadError;
          return false;
        }
        if (format.indexed && paletteSize < 256 &&
            std::any_of(row, row + width, [&](std::uint8_t p) { return p >= paletteSize; })) {
          error = kOutOfPalette;
          return false;
        }
      }
    }
    if (alphaIfAny) {
      bool any = false;
      for (std::size_t i = 3; i < pixels.size() && !any; i += 4) any = pixels[i] != 0;
      if (!any) {
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
      }
    }
  }

  Image image{int(width), int(height), {}};
  if (!TryResize(image.rgba, std::size_t(width) * std::size_t(height) * 4)) {
    noMemory = true;
    return false;
  }
  const Channel channels[4] = {Channel(format.masks[0]), Channel(format.masks[1]),
                               Channel(format.masks[2]), Channel(format.masks[3])};
  const bool rgb565 = format.bytesPerPixel == 2 && format.masks[0] == 0xF800 &&
                      format.masks[1] == 0x07E0 && format.masks[2] == 0x001F;
  std::uint8_t* to = image.rgba.data();
  for (std::int64_t y = 0; y < height; ++y) {
    const std::uint8_t* from = pixels.data() + y * pitch;
    for (std::int64_t x = 0; x < width; ++x, to += 4, from += format.bytesPerPixel) {
      if (format.indexed) {
        // SDL maps the numbers past the palette's end to a transparent black.
        static const std::uint8_t kNone[4] = {0, 0, 0, 0};
        const std::uint8_t* c = *from < paletteSize ? palette[*from] : kNone;
        std::copy_n(c, 4, to);
        continue;
      }
      std::uint32_t p = 0;
      for (int i = format.bytesPerPixel - 1; i >= 0; --i) p = p << 8 | from[i];
      if (format.tenBits) {
        to[0] = std::uint8_t(p >> 22), to[1] = std::uint8_t(p >> 12), to[2] = std::uint8_t(p >> 2);
        to[3] = std::uint8_t((p >> 30) * 85);
        continue;
      }
      for (int c = 0; c < 4; ++c) to[c] = channels[c](p);
      if (rgb565) {
        // SDL's blit of RGB565 looks the low and the high byte up apart, so green is the sum of
        // its low three bits widened and its high three widened.
        const std::uint32_t green = (p >> 5) & 63;
        to[1] = std::uint8_t((green & 7) * 255 / 63 + (green & 56) * 255 / 63);
      }
    }
  }
  out = std::move(image);
  return true;
}

}  // namespace platform
