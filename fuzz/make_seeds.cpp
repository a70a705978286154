// Starting inputs that are made rather than kept: hostile pictures (a progressive JPEG of
// thousands of scans, headers that claim far more pixels than their files hold, a chunk that
// claims far more bytes, files cut short) and a small copy of the shipped asset archive.
//   make_seeds images FOLDER
//   make_seeds assets SHIPPED_ARCHIVE SMALL_OGG FOLDER
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "platform/archive.h"
#include "platform/files.h"
#include "platform/image.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The sizes the hostile headers claim: the most pixels a picture may have, as wide as a JPEG
// can be.
constexpr int kClaimedWidth = 65500, kClaimedHeight = 3053;

platform::Image Pattern(int width, int height) {
  platform::Image image{width, height, Bytes(std::size_t(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[(std::size_t(y) * width + x) * 4];
      p[0] = std::uint8_t(x * 7 + y);
      p[1] = std::uint8_t(y * 5);
      p[2] = std::uint8_t((x ^ y) * 3);
      p[3] = 255;
    }
  }
  return image;
}

void Put16(Bytes& out, unsigned value) {
  out.push_back(std::uint8_t(value >> 8));
  out.push_back(std::uint8_t(value));
}
void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value >> 16);
  Put16(out, value & 0xFFFF);
}
void Append(Bytes& out, std::initializer_list<unsigned> bytes) {
  for (unsigned b : bytes) out.push_back(std::uint8_t(b));
}

// Errors in our own valid inputs end the program (libjpeg's default).
Bytes ProgressiveJpeg(const platform::Image& image) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(image.width);
  info.image_height = JDIMENSION(image.height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 80, TRUE);
  jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.rgba.data()) +
                   std::size_t(info.next_scanline) * std::size_t(image.width) * 4;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// width x height in three components, and `scans` DC scans without data: every scan walks
// every block again, and the decoder is given nothing that ends it.
Bytes ScanBomb(int scans, int width, int height) {
  Bytes out;
  Append(out, {0xFF, 0xD8});
  Append(out, {0xFF, 0xDB});  // one quantisation table of ones
  Put16(out, 67);
  out.push_back(0);
  out.insert(out.end(), 64, 1);
  Append(out, {0xFF, 0xC2});  // progressive frame
  Put16(out, 17);
  out.push_back(8);
  Put16(out, unsigned(height));
  Put16(out, unsigned(width));
  Append(out, {3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0});
  Append(out, {0xFF, 0xC4});  // a DC table with one code: difference 0
  Put16(out, 2 + 1 + 16 + 1);
  out.push_back(0x00);
  out.push_back(1);
  out.insert(out.end(), 15, 0);
  out.push_back(0);
  for (int i = 0; i < scans; ++i) {
    Append(out, {0xFF, 0xDA});
    Put16(out, 12);
    Append(out, {3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 0, 0x00});
  }
  Append(out, {0xFF, 0xD9});
  return out;
}

// A valid JPEG whose frame header then claims the largest size: the scan data ends after a
// few blocks.
Bytes LyingJpeg() {
  Bytes out = platform::EncodeJpeg(Pattern(64, 32), 80);
  for (std::size_t i = 2; i + 9 < out.size(); ++i) {
    if (out[i] == 0xFF && out[i + 1] == 0xC0) {
      out[i + 5] = std::uint8_t(kClaimedHeight >> 8);
      out[i + 6] = std::uint8_t(kClaimedHeight);
      out[i + 7] = std::uint8_t(kClaimedWidth >> 8);
      out[i + 8] = std::uint8_t(kClaimedWidth);
      break;
    }
  }
  return out;
}

void PngChunk(Bytes& out, const char* type, const Bytes& data) {
  Put32(out, std::uint32_t(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// An RGBA PNG claiming the largest size whose image data holds a few rows.
Bytes LyingPng() {
  Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header;
  Put32(header, kClaimedWidth);
  Put32(header, kClaimedHeight);
  Append(header, {8, 6, 0, 0, 0});
  PngChunk(out, "IHDR", header);
  Bytes rows(4 * (1 + std::size_t(kClaimedWidth) * 4), 0);
  uLongf packedSize = compressBound(uLong(rows.size()));
  Bytes packed(packedSize);
  compress(packed.data(), &packedSize, rows.data(), uLong(rows.size()));
  packed.resize(packedSize);
  PngChunk(out, "IDAT", packed);
  PngChunk(out, "IEND", {});
  return out;
}

// A small PNG with a palette-suggestion chunk claiming 640 MB, of which the file holds a few
// bytes: libpng takes a chunk's claimed length in memory before it reads the chunk.
Bytes LyingChunkPng() {
  Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header;
  Put32(header, 16);
  Put32(header, 16);
  Append(header, {8, 6, 0, 0, 0});
  PngChunk(out, "IHDR", header);
  Put32(out, 640u << 20);
  out.insert(out.end(), {'s', 'P', 'L', 'T', 'p', 'a', 'l', 0, 8, 1, 2, 3, 4, 0, 1});
  return out;
}

Bytes Png(const platform::Image& image) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.width);
  png.height = png_uint_32(image.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr))
    return {};
  Bytes out(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgba.data(), 0, nullptr))
    return {};
  out.resize(size);
  return out;
}

// A 32-bit BMP claiming the largest size, with the pixels of one row.
Bytes LyingBmp() {
  Bytes out = platform::EncodeBmp32(Pattern(4, 1));
  auto put = [&](std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out[at + k] = std::uint8_t(v >> (8 * k));
  };
  put(18, kClaimedWidth);
  put(22, kClaimedHeight);
  return out;
}

Bytes Cut(const Bytes& bytes, std::size_t size) {
  return Bytes(bytes.begin(), bytes.begin() + std::min(size, bytes.size()));
}

bool Write(const std::string& folder, const std::string& name, const Bytes& bytes) {
  if (platform::WriteWholeFile(folder + "/made-" + name, bytes)) return true;
  std::fprintf(stderr, "make_seeds: cannot write %s/made-%s\n", folder.c_str(), name.c_str());
  return false;
}

bool Images(const std::string& folder) {
  const Bytes progressive = ProgressiveJpeg(Pattern(640, 360));
  const Bytes baseline = platform::EncodeJpeg(Pattern(640, 360), 85);
  const Bytes png = Png(Pattern(96, 54));
  const Bytes bmp = platform::EncodeBmp32(Pattern(40, 20));
  std::size_t scanStart = 0;  // just past the first scan header of the baseline JPEG
  for (std::size_t i = 2; i + 3 < baseline.size() && !scanStart; ++i) {
    if (baseline[i] == 0xFF && baseline[i + 1] == 0xDA)
      scanStart = i + 2 + (std::size_t(baseline[i + 2]) << 8 | baseline[i + 3]);
  }
  bool ok = true;
  for (const auto& [name, bytes] : std::initializer_list<std::pair<const char*, Bytes>>{
           {"progressive-640x360.jpg", progressive},
           // The largest is refused from its header; the smaller one's blocks are few enough
           // for its scans to be counted.
           {"scan-bomb.jpg", ScanBomb(2000, kClaimedWidth, kClaimedHeight)},
           {"scan-bomb-1024.jpg", ScanBomb(2000, 1024, 1024)},
           {"lying-size.jpg", LyingJpeg()},
           {"lying-size.png", LyingPng()},
           {"lying-size.bmp", LyingBmp()},
           {"lying-chunk.png", LyingChunkPng()},
           {"truncated-progressive.jpg", Cut(progressive, progressive.size() / 2)},
           {"truncated-in-scan.jpg", Cut(baseline, scanStart + 64)},
           {"truncated-header.jpg", Cut(baseline, scanStart / 2)},
           {"truncated.png", Cut(png, png.size() / 2)},
           {"truncated.bmp", Cut(bmp, bmp.size() / 2)},
       }) {
    ok = Write(folder, name, bytes) && ok;
  }
  return ok;
}

bool EndsWith(const std::string& s, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Every entry of the shipped archive under its own name, the large ones made small: pictures
// shrunk to at most 160 pixels wide, long sounds replaced by a short one. The font stays.
bool Assets(const std::string& shipped, const std::string& smallOgg, const std::string& folder) {
  platform::ArchiveHandle archive = platform::ArchiveOpen(shipped);
  auto entries = archive ? platform::ArchiveList(*archive) : std::nullopt;
  auto ogg = platform::ReadWholeFile(smallOgg, 1 << 20);
  if (!entries || !ogg) {
    std::fprintf(stderr, "make_seeds: cannot read %s or %s\n", shipped.c_str(), smallOgg.c_str());
    return false;
  }
  constexpr std::size_t kKeptAsIs = 16384;
  std::vector<platform::ArchiveSourceEntry> small;
  for (const platform::ArchiveEntry& entry : *entries) {
    auto bytes = platform::ArchiveExtract(*archive, entry.name, 64u << 20);
    if (!bytes) return false;
    if (bytes->size() > kKeptAsIs && EndsWith(entry.name, ".ogg")) {
      *bytes = *ogg;
    } else if (bytes->size() > kKeptAsIs && !EndsWith(entry.name, ".ttf")) {
      auto image = platform::DecodeImage(*bytes);
      if (!image) return false;
      const int width = std::min(image->width, 160);
      const int height = std::max(1, image->height * width / image->width);
      platform::Image shrunk = platform::ResizeImage(*image, width, height);
      *bytes = EndsWith(entry.name, ".png") ? Png(shrunk) : platform::EncodeJpeg(shrunk, 80);
    }
    small.push_back({entry.name, std::move(*bytes)});
  }
  return platform::ArchiveCreate(folder + "/made-small-assets.data", small);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "images" && argc == 3) return Images(argv[2]) ? 0 : 1;
  if (what == "assets" && argc == 5) return Assets(argv[2], argv[3], argv[4]) ? 0 : 1;
  std::fprintf(stderr,
               "usage: make_seeds images FOLDER\n"
               "       make_seeds assets SHIPPED_ARCHIVE SMALL_OGG FOLDER\n");
  return 2;
}
