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
// A file under tests/data.
std::string DataPath(const std::string& name);

// The game's own font file, the one the build packs.
inline const char* const kFontPath = PICTARO_FONT_PATH;

}  // namespace test
