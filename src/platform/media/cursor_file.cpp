/*
 * Reads a Windows cursor file and returns the first entry that decodes, with its hotspot. The
 * parser walks the directory, cuts out each entry's bytes and hands them to the PNG decoder or to
 * the bitmap reader here, depending on their signature. Offsets and sizes from the file are
 * checked against the bytes at hand before pixels are read. An entry that fails is skipped in
 * favour of the next.
 */
#include "platform/cursor_file.h"

#include <cstring>

#include "platform/files.h"

namespace platform {

namespace {

// Every read goes through these: an offset past the end yields 0 and clears `ok`.
struct Reader {
  std::span<const std::uint8_t> bytes;
  // Not set back once cleared, so a run of reads can be checked once at its end.
  bool ok = true;

  // Subtracts rather than adds, so a huge offset plus length cannot wrap round. Of 100 bytes,
  // offset 96 with length 4 passes and length 5 fails.
  bool Has(std::uint64_t offset, std::uint64_t length) const {
    return offset <= bytes.size() && length <= bytes.size() - offset;
  }
  // Little-endian: starting at the last byte, 20 01 (hex) reads as 0x0120, 288.
  std::uint32_t Get(std::uint64_t offset, int width) {
    if (!Has(offset, std::uint64_t(width))) {
      ok = false;
      return 0;
    }
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[offset + i];
    return value;
  }
  std::uint16_t U16(std::uint64_t offset) { return std::uint16_t(Get(offset, 2)); }
  std::uint32_t U32(std::uint64_t offset) { return Get(offset, 4); }
};

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(std::span<const std::uint8_t> data) {
  return data.size() >= 8 && std::memcmp(data.data(), kPngSignature, 8) == 0;
}

// Rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, so 32 bytes.
std::uint64_t RowStride(std::uint64_t width, std::uint64_t bitsPerPixel) {
  return (width * bitsPerPixel + 31) / 32 * 4;
}

// A device-independent bitmap as stored in an icon entry: the colour rows bottom-up, then the
// one-bit AND mask (1: transparent). The header's height counts both.
std::optional<Image> DecodeIconBitmap(std::span<const std::uint8_t> data) {
  Reader in{data};
  const std::uint32_t headerSize = in.U32(0);
  const std::int32_t width = std::int32_t(in.U32(4));
  const std::int32_t doubleHeight = std::int32_t(in.U32(8));
  const std::uint16_t bits = in.U16(14);
  const std::uint32_t compression = in.U32(16);
  std::uint32_t paletteCount = in.U32(32);
  if (!in.ok || headerSize < 40 || headerSize > data.size()) return std::nullopt;
  // A negative height, which marks a top-down bitmap, is refused too. These limits also keep the
  // size sums below small.
  if (width <= 0 || width > kMaxCursorSide || doubleHeight <= 0 ||
      doubleHeight > 2 * kMaxCursorSide || doubleHeight % 2 != 0)
    return std::nullopt;
  if (compression != 0) return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
  const int height = doubleHeight / 2;

  // A count of 0 means the full palette, 16 colours at 4 bits; a count too large for the depth is
  // cut to that as well.
  if (bits > 8) paletteCount = 0;
  else if (paletteCount == 0 || paletteCount > (1u << bits)) paletteCount = 1u << bits;
  const std::uint64_t paletteAt = headerSize;
  const std::uint64_t pixelsAt = paletteAt + std::uint64_t(paletteCount) * 4;
  const std::uint64_t stride = RowStride(std::uint64_t(width), bits);
  const std::uint64_t maskAt = pixelsAt + stride * std::uint64_t(height);
  const std::uint64_t maskStride = RowStride(std::uint64_t(width), 1);
  // The palette lies before the pixels, so this one check covers both and the unchecked reads in
  // the loop stay inside the data.
  if (!in.Has(pixelsAt, stride * std::uint64_t(height))) return std::nullopt;
  // Some writers leave out the mask of a bitmap that has alpha; it is then all opaque.
  const bool hasMask = in.Has(maskAt, maskStride * std::uint64_t(height));

  Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(std::size_t(width) * std::size_t(height) * 4, 0);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // Row 0 of the picture is the last one stored.
    const std::uint64_t row = pixelsAt + stride * std::uint64_t(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::uint8_t* px = &image.rgba[(std::size_t(y) * width + x) * 4];
      if (bits <= 8) {
        const std::uint64_t bitOffset = std::uint64_t(x) * bits;
        const std::uint8_t byte = data[row + bitOffset / 8];
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0.
        const int shift = 8 - bits - int(bitOffset % 8);
        const std::uint32_t index = (byte >> shift) & ((1u << bits) - 1);
        // A palette shorter than the depth allows can be overrun by an index; the whole entry then
        // fails.
        if (index >= paletteCount) return std::nullopt;
        const std::uint64_t entry = paletteAt + std::uint64_t(index) * 4;
        // Colours are stored blue, green, red.
        px[0] = data[entry + 2];
        px[1] = data[entry + 1];
        px[2] = data[entry];
        px[3] = 255;
      } else {
        const std::uint64_t at = row + std::uint64_t(x) * (bits / 8);
        px[0] = data[at + 2];
        px[1] = data[at + 1];
        px[2] = data[at];
        px[3] = bits == 32 ? data[at + 3] : 255;
        // Alpha that is 0 throughout counts as unused, and the mask decides instead.
        if (bits == 32 && px[3] != 0) anyAlpha = true;
      }
    }
  }
  // A 32-bit bitmap with alpha uses it; every other bitmap takes its transparency from the mask.
  const bool useMask = !(bits == 32 && anyAlpha);
  for (int y = 0; y < height && useMask; ++y) {
    const std::uint64_t row = maskAt + maskStride * std::uint64_t(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      // Bit 7 is the leftmost pixel: x = 9 reads bit 6 of byte 1. hasMask comes first, so a
      // missing mask is not read.
      const bool transparent = hasMask && (data[row + x / 8] >> (7 - x % 8) & 1);
      image.rgba[(std::size_t(y) * width + x) * 4 + 3] = transparent ? 0 : 255;
    }
  }
  return image;
}

// A PNG's size is read from its header first, so an oversized one is refused before decoding.
std::optional<Image> DecodeEntry(std::span<const std::uint8_t> data) {
  if (IsPng(data)) {
    std::optional<ImageSize> size = PeekImageSize(data);
    if (!size || size->width <= 0 || size->height <= 0 || size->width > kMaxCursorSide ||
        size->height > kMaxCursorSide)
      return std::nullopt;
    return DecodeImage(data);
  }
  return DecodeIconBitmap(data);
}

}  // namespace

std::optional<CursorImage> ParseCursorFile(std::span<const std::uint8_t> bytes) {
  Reader in{bytes};
  const std::uint16_t reserved = in.U16(0);
  const std::uint16_t type = in.U16(2);
  const std::uint16_t count = in.U16(4);
  // Type 2 marks a cursor; an icon has 1 and is refused.
  if (!in.ok || reserved != 0 || type != 2 || count == 0) return std::nullopt;
  for (std::uint16_t i = 0; i < count; ++i) {
    // A 6-byte header, then 16 bytes for each entry: entry 2 starts at 38.
    const std::uint64_t entry = 6 + std::uint64_t(i) * 16;
    const std::uint16_t hotX = in.U16(entry + 4);
    const std::uint16_t hotY = in.U16(entry + 6);
    const std::uint32_t size = in.U32(entry + 8);
    const std::uint32_t offset = in.U32(entry + 12);
    // The directory itself is cut short here, so later entries would lie past the end too.
    if (!in.ok) break;
    if (!in.Has(offset, size)) continue;
    std::optional<Image> image = DecodeEntry(bytes.subspan(offset, size));
    if (!image || image->width <= 0 || image->height <= 0) continue;
    CursorImage cursor;
    // A hotspot outside the picture moves to its edge: 40 in a picture 32 wide becomes 31.
    cursor.hotX = hotX < image->width ? hotX : image->width - 1;
    cursor.hotY = hotY < image->height ? hotY : image->height - 1;
    cursor.image = std::move(*image);
    return cursor;
  }
  return std::nullopt;
}

std::optional<CursorImage> LoadCursorFile(const std::string& path) {
  // A cursor file of a few 256 x 256 images stays well under this.
  constexpr std::size_t kMaxCursorFileBytes = 4 * 1024 * 1024;
  std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, kMaxCursorFileBytes);
  if (!bytes) return std::nullopt;
  return ParseCursorFile(*bytes);
}

}  // namespace platform
