// make_hostile_files FOLDER: writes the crafted files of hostile_files.h into FOLDER, small
// enough to seed a fuzzer with (each well under a megabyte), named for what they do.
#include <cstdio>
#include <string>

#include "hostile_files.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_hostile_files FOLDER\n");
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != platform::kSeparator) folder += platform::kSeparator;
  if (!platform::CreateFolderTree(folder)) {
    std::fprintf(stderr, "make_hostile_files: cannot create %s\n", folder.c_str());
    return 1;
  }
  const std::vector<std::uint8_t> scanBomb = hostile::ScanBombJpeg(16384, 3906, 3000);
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } files[] = {
      {"scan_bomb_16384x3906.jpg", scanBomb},
      {"scan_bomb_256x256.jpg", hostile::ScanBombJpeg(256, 256, 20000)},
      {"zlib_bomb_16384x3906.png", hostile::ZlibBombPng(16384, 3906, false)},
      {"zlib_bomb_interlaced_16384x3906.png", hostile::ZlibBombPng(16384, 3906, true)},
      {"run_length_bomb_8000x8000.bmp", hostile::RunLengthBombBmp(8000, 8000)},
      {"scan_bomb_thumbnails.ptro", hostile::SetOf(scanBomb, scanBomb)},
      {"lying_length.ptro", hostile::LyingLengthSet(2147483647)},
  };
  for (const auto& file : files) {
    if (!platform::WriteWholeFile(folder + file.name, file.bytes)) {
      std::fprintf(stderr, "make_hostile_files: cannot write %s%s\n", folder.c_str(), file.name);
      return 1;
    }
    std::printf("%s: %zu bytes\n", file.name, file.bytes.size());
  }
  return 0;
}
