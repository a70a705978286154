// Decoded pictures on the CPU, decoding from memory by content, smooth resizing, BMP saving.
// Very large pictures stay Images; only display-sized ones become sprites.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pixels.h"

namespace platform {

// A header claiming more than this (the largest phone photos), of whatever shape, is refused
// before any pixel memory is taken.
inline constexpr std::int64_t kMaxImagePixels = 200'000'000;

// What one decode may cost. Work grows with the file, as it does for any real photo, so a
// small file that asks for much more (a progressive JPEG of thousands of empty scans, a PNG
// whose rows deflate a thousandfold) is refused, early, like bytes that do not decode:
// - a PNG or BMP may have kBaseDecodePixels plus kDecodePixelsPerByte pixels per file byte
//   (an interlaced PNG's count twice: its rows come in seven passes);
// - a JPEG's entropy data holds at least a bit for each 8 x 8 block of each component: it may
//   have kBaseJpegBlockVisits plus kJpegBlockVisitsPerByte blocks per file byte, whatever
//   scale it is decoded at, so that a header claiming a vast picture over a few bytes is
//   refused at once;
// - a JPEG of several scans (progressive) keeps the coefficients of every 8 x 8 block, 128
//   bytes each, until its last scan is in: they may take kBaseJpegKeptBytes plus
//   kJpegKeptBytesPerByte per file byte; it may have at most kMaxJpegScans scans, and they may
//   visit its blocks kBaseJpegBlockVisits plus kJpegBlockVisitsPerByte times per file byte.
inline constexpr std::int64_t kBaseDecodePixels = std::int64_t(1) << 23;
inline constexpr std::int64_t kDecodePixelsPerByte = 8;
inline constexpr std::int64_t kBaseJpegKeptBytes = std::int64_t(8) << 20;
inline constexpr std::int64_t kJpegKeptBytesPerByte = 64;
inline constexpr int kMaxJpegScans = 100;
inline constexpr std::int64_t kBaseJpegBlockVisits = std::int64_t(1) << 20;
inline constexpr std::int64_t kJpegBlockVisitsPerByte = 8;
// The memory of every decode under way, together (the picture's pixels at the size it is
// decoded at, a JPEG's coefficients while its scans come in). A decode that alone would need
// more is refused; one that finds the rest taken by decodes on other threads waits for them.
// A JPEG is decoded at the reduced scale asked for, so a photo of up to kMaxImagePixels comes
// at a screen's size; a PNG or BMP is decoded whole before it is shrunk, so one of more than
// about 40 million pixels is refused.
inline constexpr std::size_t kDecodeMemory = std::size_t(160) << 20;
// The decodes under way may hold `bytes` together instead of kDecodeMemory (never less), for a
// tool whose every thread decodes a photo at once; one decode still takes at most
// kDecodeMemory, so the tool refuses what the game refuses.
void SetDecodeMemory(std::size_t bytes);

// A damaged file the libraries still decode, making up what is lost: a JPEG cut short or
// with corrupt data (its missing rows come out grey), a PNG chunk that fails its checksum or
// a PNG cut short before its last chunk. Tolerated, it decodes as the library makes it;
// refused, it does not decode, and the problem says it is damaged and how. A player's photos
// and sets are read refusing damage; the game's own data as it always was.
enum class ImageDamage { Tolerated, Refused };

// PNG, JPEG or BMP, recognised from the content. Nothing when the bytes do not decode, the
// header claims a size beyond the caps or the decode would cost more than the budgets above;
// then `problem`, when given, says which in words that follow the file's name ("its header
// claims 65535 x 65535 pixels, far more than a JPEG of 160 bytes holds ...").
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes,
                                 std::string* problem = nullptr,
                                 ImageDamage damage = ImageDamage::Tolerated);
// As DecodeImage, but the picture may come smaller as long as it is at least minWidth x
// minHeight (0: no limit that way): a JPEG at a reduced DCT scale, another format shrunk by
// the largest whole factor that keeps it so (the mean of each block of pixels).
std::optional<Image> DecodeImageAtLeast(std::span<const std::uint8_t> bytes, int minWidth,
                                        int minHeight, std::string* problem = nullptr,
                                        ImageDamage damage = ImageDamage::Tolerated);
// As DecodeImageAtLeast, but a JPEG is decoded on a second thread while `rowsReady` is called
// on this one with the picture and how many of its top rows are final (more on each call; the
// last call has them all), so that the caller can use the top while the rest is decoded.
// The caller reads only those rows and keeps no reference to the picture. Other formats
// decode first and come in one call. Nothing when the bytes do not decode (a damaged JPEG
// refused may have handed over rows before its damage was found). `reuse`: the pixels
// of a picture no longer wanted, whose memory the decode takes when it has the right size.
using RowsReady = std::function<void(const Image& picture, int rows)>;
std::optional<Image> DecodeImageAtLeastInRows(std::span<const std::uint8_t> bytes, int minWidth,
                                              int minHeight, const RowsReady& rowsReady,
                                              std::string* problem = nullptr,
                                              std::vector<std::uint8_t> reuse = {},
                                              ImageDamage damage = ImageDamage::Tolerated);
// The size from the header alone (no pixels decoded, no cap applied); nothing when not a
// known image.
struct ImageSize {
  int width = 0, height = 0;
};
std::optional<ImageSize> PeekImageSize(std::span<const std::uint8_t> bytes);

// The orientation tag of a JPEG's Exif segment, 1 to 8 as Exif numbers them: how the stored
// pixels must be turned and mirrored to stand upright. 1 (as stored) when there is none, or
// the segment is not well formed.
int JpegOrientation(std::span<const std::uint8_t> bytes);
// The image turned and mirrored as `orientation` says (1: as it is; 5 to 8 swap width and
// height). An empty image when the memory for it cannot be had.
Image OrientImage(const Image& image, int orientation);

// Smooth (filtered) resize to exactly width x height. An empty image when the memory for it
// cannot be had.
Image ResizeImage(const Image& image, int width, int height);
// The image at width x height, each at most its own size, every output pixel the mean of the
// source pixels under it (fast for a whole-number shrink); only output rows fromRow up to
// toRow. An empty image when the memory for it cannot be had.
Image ShrinkImageRows(const Image& image, int width, int height, int fromRow, int toRow);
Image ShrinkImage(const Image& image, int width, int height);

// An uncompressed 32-bits-per-pixel BMP ("BM" and the 40-byte information header); empty
// when the memory for it cannot be had.
std::vector<std::uint8_t> EncodeBmp32(const Image& image);
// JPEG at the given quality (the set maker's thumbnails), progressive when asked; empty on
// failure.
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality, bool progressive = false);
// The same for a picture given a row at a time, top down, so that it is never held whole:
// `rows` returns row y (width x 4 bytes, RGBA), kept or written into the buffer it is handed.
using RowSource = std::function<const std::uint8_t*(int y, std::uint8_t* buffer)>;
std::vector<std::uint8_t> EncodeJpegRows(int width, int height, const RowSource& rows,
                                         int quality, bool progressive = false);

}  // namespace platform
