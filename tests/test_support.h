// Small helpers shared by the tests: temporary folders and file access.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// A fresh empty folder under the system's temporary folder, removed when destroyed.
struct TempFolder {
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string path;  // ends in '/'
};

std::vector<std::uint8_t> ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
void WriteText(const std::string& path, const std::string& text);
std::vector<std::uint8_t> Bytes(const std::string& text);
// The JPEG with an Exif segment saying `orientation` (after its JFIF segment, as a camera's
// file has it), its numbers in big-endian ("MM") or little-endian ("II") order, with another
// entry before the orientation one.
std::vector<std::uint8_t> WithExifOrientation(const std::vector<std::uint8_t>& jpeg,
                                              int orientation, bool bigEndian);
// A photo-like JPEG of width x height (soft colour gradients under a fine texture, every block
// carrying detail as a camera's does), encoded a row at a time so that even a 100-megapixel
// one is made in about a second without holding its pixels.
std::vector<std::uint8_t> PhotoJpeg(int width, int height, int quality = 80);
// A file under tests/data.
std::string DataPath(const std::string& name);

// The game's own font file, the one the build packs.
inline const char* const kFontPath = PICTARO_FONT_PATH;

}  // namespace test
