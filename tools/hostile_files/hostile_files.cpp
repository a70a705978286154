#include "hostile_files.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/image.h"
#include "puzzle/puzzle_set.h"

namespace hostile {
namespace {

using Bytes = std::vector<std::uint8_t>;

void PutLittleEndian(Bytes& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

void Put16BigEndian(Bytes& out, unsigned value) {
  out.push_back(std::uint8_t(value >> 8));
  out.push_back(std::uint8_t(value));
}

void Put32BigEndian(Bytes& out, std::uint32_t value) {
  Put16BigEndian(out, value >> 16);
  Put16BigEndian(out, value & 0xFFFF);
}

// A JPEG marker segment: FF, the marker, its length (counting itself) and the payload.
void Segment(Bytes& out, std::uint8_t marker, const Bytes& payload) {
  out.push_back(0xFF);
  out.push_back(marker);
  Put16BigEndian(out, unsigned(payload.size() + 2));
  out.insert(out.end(), payload.begin(), payload.end());
}

// A PNG chunk: length, type, data, CRC over type and data.
void Chunk(Bytes& out, const char* type, const Bytes& data) {
  Put32BigEndian(out, std::uint32_t(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + typeAt, uInt(data.size() + 4));
  Put32BigEndian(out, std::uint32_t(crc));
}

// The filtered image data of an all-black grey picture: a filter byte (0) and `width` zero
// bytes per row, pass after pass when interlaced.
std::uint64_t RawImageBytes(int width, int height, bool interlaced) {
  if (!interlaced) return std::uint64_t(height) * (std::uint64_t(width) + 1);
  struct Pass {
    int x0, y0, dx, dy;
  };
  constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::uint64_t total = 0;
  for (const Pass& p : kAdam7) {
    const std::uint64_t columns = width > p.x0 ? (width - p.x0 + p.dx - 1) / p.dx : 0;
    const std::uint64_t rows = height > p.y0 ? (height - p.y0 + p.dy - 1) / p.dy : 0;
    if (columns > 0) total += rows * (columns + 1);
  }
  return total;
}

Bytes DeflateZeros(std::uint64_t count) {
  z_stream stream{};
  Bytes out;
  if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) return out;
  const Bytes zeros(1 << 16, 0);
  Bytes buffer(1 << 16);
  int status = Z_OK;
  do {
    const std::uint64_t chunk = std::min<std::uint64_t>(count, zeros.size());
    stream.next_in = const_cast<Bytef*>(zeros.data());
    stream.avail_in = uInt(chunk);
    count -= chunk;
    const int flush = count == 0 ? Z_FINISH : Z_NO_FLUSH;
    do {
      stream.next_out = buffer.data();
      stream.avail_out = uInt(buffer.size());
      status = deflate(&stream, flush);
      out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
    } while (stream.avail_out == 0);
  } while (count > 0 || status != Z_STREAM_END);
  deflateEnd(&stream);
  return out;
}

// SOF2 (progressive) or SOF0 (baseline) for one grey component, then the scans, none with data.
Bytes DatalessJpeg(int width, int height, int scans, bool progressive, std::size_t padding) {
  Bytes out = {0xFF, 0xD8};
  while (padding > 4) {  // comment segments of at most 65533 bytes each
    const std::size_t length = std::min<std::size_t>(padding - 4, 65533);
    Segment(out, 0xFE, Bytes(length, ' '));
    padding -= length + 4;
  }
  Bytes quant(1 + 64, 1);  // table 0, 8-bit, every step 1
  quant[0] = 0x00;
  Segment(out, 0xDB, quant);
  Bytes frame = {8};  // 8-bit samples
  Put16BigEndian(frame, unsigned(height));
  Put16BigEndian(frame, unsigned(width));
  frame.insert(frame.end(), {1, 1, 0x11, 0});  // one component: id 1, 1 x 1, table 0
  Segment(out, progressive ? 0xC2 : 0xC0, frame);
  // One DC and one AC table, each a single one-bit code for the symbol 0.
  Bytes tables;
  for (std::uint8_t tableClass : {0x00, 0x10}) {
    tables.push_back(tableClass);
    tables.push_back(1);
    tables.insert(tables.end(), 15, 0);
    tables.push_back(0);
  }
  Segment(out, 0xC4, tables);
  for (int scan = 0; scan < scans; ++scan) {
    const bool first = scan == 0;
    // Component 1 with tables 0; a baseline scan is the whole band, a progressive one the DC
    // first, then the AC band 1..63 again and again.
    const std::uint8_t from = progressive && !first ? 1 : 0;
    const std::uint8_t to = progressive && first ? 0 : 63;
    Segment(out, 0xDA, {1, 1, 0x00, from, to, 0});
  }
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

}  // namespace

std::vector<std::uint8_t> ScanBombJpeg(int width, int height, int scans, std::size_t padding) {
  return DatalessJpeg(width, height, scans, true, padding);
}

std::vector<std::uint8_t> BlankJpeg(int width, int height, std::size_t padding) {
  return DatalessJpeg(width, height, 1, false, padding);
}

std::vector<std::uint8_t> ZlibBombPng(int width, int height, bool interlaced,
                                      std::size_t padding) {
  Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header;
  Put32BigEndian(header, std::uint32_t(width));
  Put32BigEndian(header, std::uint32_t(height));
  // 8-bit grey, deflate, adaptive filtering, Adam7 or none.
  header.insert(header.end(), {8, 0, 0, 0, std::uint8_t(interlaced ? 1 : 0)});
  Chunk(out, "IHDR", header);
  if (padding > 12) Chunk(out, "paDd", Bytes(padding - 12, 0));  // ancillary, private, unknown
  Chunk(out, "IDAT", DeflateZeros(RawImageBytes(width, height, interlaced)));
  Chunk(out, "IEND", {});
  return out;
}

std::vector<std::uint8_t> LyingHeaderPng(std::uint32_t width, std::uint32_t height) {
  Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header;
  Put32BigEndian(header, width);
  Put32BigEndian(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, not interlaced
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", DeflateZeros(64));
  Chunk(out, "IEND", {});
  return out;
}

std::vector<std::uint8_t> PhotoPng(int width, int height) {
  Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header;
  Put32BigEndian(header, std::uint32_t(width));
  Put32BigEndian(header, std::uint32_t(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, not interlaced
  Chunk(out, "IHDR", header);
  const std::string comment = "Comment";
  Bytes text(comment.begin(), comment.end());
  text.push_back(0);
  text.insert(text.end(), {'a', ' ', 'p', 'h', 'o', 't', 'o'});
  Chunk(out, "tEXt", text);
  Bytes rows;
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      const int grain = ((x * 7 + y * 13) ^ (x * y)) & 15;
      rows.insert(rows.end(), {std::uint8_t(x * 200 / width + grain),
                               std::uint8_t(y * 200 / height + grain), std::uint8_t(grain * 8)});
    }
  }
  uLongf packedSize = compressBound(uLong(rows.size()));
  Bytes packed(packedSize);
  if (compress(packed.data(), &packedSize, rows.data(), uLong(rows.size())) != Z_OK) return {};
  packed.resize(packedSize);
  // In chunks of 4 KB, as encoders split their image data.
  for (std::size_t at = 0; at < packed.size(); at += 4096) {
    const std::size_t end = std::min(packed.size(), at + 4096);
    Chunk(out, "IDAT", Bytes(packed.begin() + std::ptrdiff_t(at), packed.begin() + std::ptrdiff_t(end)));
  }
  Chunk(out, "IEND", {});
  return out;
}

std::vector<std::uint8_t> RunLengthBombBmp(int width, int height, std::size_t padding) {
  const std::uint32_t kPixelsAt = 14 + 40 + 256 * 4 + std::uint32_t(padding);
  const Bytes pixels = {0x00, 0x01};  // end of bitmap
  Bytes out = {'B', 'M'};
  PutLittleEndian(out, kPixelsAt + std::uint32_t(pixels.size()), 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, kPixelsAt, 4);
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, std::uint32_t(width), 4);
  PutLittleEndian(out, std::uint32_t(height), 4);
  PutLittleEndian(out, 1, 2);  // planes
  PutLittleEndian(out, 8, 2);  // bits per pixel
  PutLittleEndian(out, 1, 4);  // BI_RLE8
  PutLittleEndian(out, std::uint32_t(pixels.size()), 4);
  PutLittleEndian(out, 2835, 4);
  PutLittleEndian(out, 2835, 4);
  PutLittleEndian(out, 256, 4);  // palette entries
  PutLittleEndian(out, 0, 4);
  for (int i = 0; i < 256; ++i) PutLittleEndian(out, std::uint32_t(i * 0x010101), 4);
  out.insert(out.end(), padding, 0);
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

std::vector<std::uint8_t> SetOf(const std::vector<std::uint8_t>& thumbnail,
                                const std::vector<std::uint8_t>& picture) {
  SetFileContents contents;
  contents.Title = "Hostile";
  for (int i = 0; i < kSetPictureCount; ++i) {
    contents.PictureName[i] = "picture " + std::to_string(i + 1);
    contents.Thumbnail[i] = thumbnail;
    contents.Picture[i] = picture;
  }
  return EncodeSetFile(contents).bytes;
}

std::vector<std::uint8_t> LyingLengthSet(std::int32_t declaredLength) {
  platform::Image grey{16, 9, Bytes(16 * 9 * 4, 128)};
  Bytes bytes = SetOf(platform::EncodeBmp32(grey), platform::EncodeBmp32(grey));
  // PictureLength[0] in the header, little-endian.
  constexpr std::size_t kPictureLengths = kSetHeaderSize - kSetPictureCount * 4;
  for (int i = 0; i < 4; ++i)
    bytes[kPictureLengths + i] = std::uint8_t(std::uint32_t(declaredLength) >> (8 * i));
  return bytes;
}

std::vector<NamedSet> CostliestSets(std::size_t bytes) {
  const std::size_t each = (bytes - kSetHeaderSize) / (2 * kSetPictureCount);
  const auto padded = [each](Bytes image) {
    return image.size() < each ? each - image.size() : std::size_t(0);
  };
  auto squareSide = [](std::int64_t pixels) {
    int side = 1;
    while (std::int64_t(side + 1) * (side + 1) <= pixels) ++side;
    return side;
  };
  std::vector<NamedSet> sets;
  {
    // As many kept blocks as the size allows, and as many scans over them as the visits do.
    const std::int64_t blocks =
        (platform::kBaseJpegKeptBytes + platform::kJpegKeptBytesPerByte * std::int64_t(each)) /
        128;
    const int side = squareSide(blocks) * 8;
    const std::int64_t visits = platform::kBaseJpegBlockVisits +
                                platform::kJpegBlockVisitsPerByte * std::int64_t(each);
    const std::int64_t perScan = std::int64_t(side / 8) * (side / 8);
    const int scans = int(std::min<std::int64_t>(platform::kMaxJpegScans, visits / perScan - 1));
    const Bytes bare = ScanBombJpeg(side, side, scans);
    const Bytes bomb = ScanBombJpeg(side, side, scans, padded(bare));
    sets.push_back({"progressive scans", SetOf(bomb, bomb)});
  }
  const int side = squareSide(platform::kBaseDecodePixels +
                              platform::kDecodePixelsPerByte * std::int64_t(each));
  {
    const Bytes bare = ZlibBombPng(side, side, false);
    const Bytes bomb = ZlibBombPng(side, side, false, padded(bare));
    sets.push_back({"deflated PNG", SetOf(bomb, bomb)});
  }
  {
    const Bytes bare = RunLengthBombBmp(side, side);
    const Bytes bomb = RunLengthBombBmp(side, side, padded(bare));
    sets.push_back({"run-length BMP", SetOf(bomb, bomb)});
  }
  {
    // As many blocks as a file of its size may have, in one scan without data.
    const int blankSide = squareSide(platform::kBaseJpegBlockVisits +
                                     platform::kJpegBlockVisitsPerByte * std::int64_t(each)) *
                          8;
    const Bytes bare = BlankJpeg(blankSide, blankSide);
    const Bytes blank = BlankJpeg(blankSide, blankSide, padded(bare));
    sets.push_back({"blank baseline JPEG", SetOf(blank, blank)});
  }
  return sets;
}

bool WriteSparse(const std::string& path, const std::vector<std::uint8_t>& bytes,
                 std::uint64_t size) {
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) return false;
  }
  std::error_code error;
  std::filesystem::resize_file(path, size, error);
  return !error;
}

}  // namespace hostile
