/*
 * Gives the tests throwaway folders, whole-file reads and writes, and JPEGs built in memory. Text
 * goes through the byte functions in both directions, so line ends stay as they are. A file that
 * cannot be opened reads as empty. PhotoJpeg makes a picture from arithmetic on its coordinates,
 * and WithExifOrientation splices a hand-built Exif segment into a finished JPEG without encoding
 * it again.
 */
#include "test_support.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/image.h"

namespace test {

TempFolder::TempFolder() {
  // The process id keeps test programs that run side by side apart, the counter the folders within
  // one process.
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path() /
              ("pictaro-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids come round again, so a folder left by a crashed run may have this name.
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  path = base.string() + "/";
}

TempFolder::~TempFolder() {
  // The overload with an error code does not throw, which would end the program from a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string ReadText(const std::string& path) {
  auto b = ReadBytes(path);
  return std::string(b.begin(), b.end());
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text) { WriteBytes(path, Bytes(text)); }

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string DataPath(const std::string& name) { return std::string(PICTARO_TEST_DATA) + "/" + name; }

std::vector<std::uint8_t> PhotoJpeg(int width, int height, int quality) {
  return platform::EncodeJpegRows(
      width, height,
      [&](int y, std::uint8_t* row) {
        for (int x = 0; x < width; ++x) {
          // The grain is 0 to 15 on a gradient of at most 199, so a byte reaches 214 and never
          // wraps.
          const int grain = ((x * 7 + y * 13) ^ (x * y)) & 15;
          row[x * 4 + 0] = std::uint8_t(std::int64_t(x) * 200 / width + grain);
          row[x * 4 + 1] = std::uint8_t(std::int64_t(y) * 200 / height + grain);
          row[x * 4 + 2] = std::uint8_t(((x / 64 + y / 64) & 1) * 120 + grain);
          row[x * 4 + 3] = 255;
        }
        return row;
      },
      quality);
}

std::vector<std::uint8_t> WithExifOrientation(const std::vector<std::uint8_t>& jpeg,
                                              int orientation, bool bigEndian) {
  std::vector<std::uint8_t> tiff;
  auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
      // 42 in two bytes is 00 2A big-endian (shifts 8, 0) and 2A 00 little-endian (shifts 0, 8).
      const int shift = 8 * (bigEndian ? size - 1 - i : i);
      tiff.push_back(std::uint8_t(value >> shift));
    }
  };
  tiff.push_back(bigEndian ? 'M' : 'I');
  tiff.push_back(bigEndian ? 'M' : 'I');
  put(42, 2);
  put(8, 4);  // the first directory right after the header
  put(2, 2);  // two entries: the make (ASCII, elsewhere), then the orientation
  // An entry is tag, type, count and value, 12 bytes. The text lies at 38: header 8, count 2, two
  // entries 24, next-directory field 4.
  put(0x010F, 2), put(2, 2), put(6, 4), put(38, 4);
  // A 16-bit value fills the first half of the four-byte field in either byte order, hence the two
  // bytes of padding after it.
  put(0x0112, 2), put(3, 2), put(1, 4), put(std::uint32_t(orientation), 2), put(0, 2);
  put(0, 4);  // no further directory
  for (char c : std::string("Maker")) tiff.push_back(std::uint8_t(c));
  tiff.push_back(0);
  std::vector<std::uint8_t> segment = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  // The length counts itself but not the two marker bytes: 54 bytes in all give 52.
  segment[2] = std::uint8_t((segment.size() - 2) >> 8);
  segment[3] = std::uint8_t(segment.size() - 2);
  // After the SOI marker and the JFIF APP0 segment that follows it.
  std::size_t at = 2;
  if (jpeg.size() > 6 && jpeg[2] == 0xFF && jpeg[3] == 0xE0) at += 2 + (jpeg[4] << 8 | jpeg[5]);
  std::vector<std::uint8_t> out(jpeg.begin(), jpeg.begin() + at);
  out.insert(out.end(), segment.begin(), segment.end());
  out.insert(out.end(), jpeg.begin() + at, jpeg.end());
  return out;
}

}  // namespace test
