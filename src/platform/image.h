// Decoded pictures on the CPU, decoding from memory by content, smooth resizing, BMP saving.
// Very large pictures stay Images; only display-sized ones become sprites.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// 4 bytes per pixel in memory order R, G, B, A; rows top-down without padding.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// A header claiming more than this is refused before any pixel memory is taken.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = 64'000'000;

// PNG, JPEG or BMP, recognised from the content. Nothing when the bytes do not decode or the
// header claims a size beyond the caps.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes);
// As DecodeImage, but a JPEG may be decoded at a reduced DCT scale as long as the result is at
// least minWidth x minHeight; other formats decode at full size.
std::optional<Image> DecodeImageAtLeast(std::span<const std::uint8_t> bytes, int minWidth,
                                        int minHeight);
// As DecodeImageAtLeast, but a JPEG is decoded on a second thread while `rowsReady` is called
// on this one with the picture and how many of its top rows are final (more on each call; the
// last call has them all), so that the caller can use the top while the rest is decoded.
// The caller reads only those rows and keeps no reference to the picture. Other formats
// decode first and come in one call. Nothing when the bytes do not decode.
using RowsReady = std::function<void(const Image& picture, int rows)>;
std::optional<Image> DecodeImageAtLeastInRows(std::span<const std::uint8_t> bytes, int minWidth,
                                              int minHeight, const RowsReady& rowsReady);
// The size from the header alone (no pixels decoded); nothing when not a known image.
struct ImageSize {
  int width = 0, height = 0;
};
std::optional<ImageSize> PeekImageSize(std::span<const std::uint8_t> bytes);

// Smooth (filtered) resize to exactly width x height.
Image ResizeImage(const Image& image, int width, int height);

// An uncompressed 32-bits-per-pixel BMP ("BM" and the 40-byte information header).
std::vector<std::uint8_t> EncodeBmp32(const Image& image);
// JPEG at the given quality (the set maker's thumbnails).
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality);

}  // namespace platform
