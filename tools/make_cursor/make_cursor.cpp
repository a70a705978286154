// Turns a PNG pointer image into a Windows cursor file: the icon container of type 2 holding one
// 32-bit BGRA bitmap with its AND mask and the hotspot, the form every Windows version loads.
//
//   make_cursor INPUT.png HOTSPOT_X HOTSPOT_Y OUTPUT.cur [--sprite OUTPUT.png]
//
// --sprite also writes the pointer the game draws itself in fullscreen mode: that one is drawn
// with its top-left corner at the mouse position, so the image is cut to start just before the
// hotspot.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(std::uint8_t(value & 0xFF));
  out.push_back(std::uint8_t((value >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// rgba: width x height x 4, rows top-down.
std::vector<std::uint8_t> EncodeCursor(const std::uint8_t* rgba, int width, int height,
                                       int hotX, int hotY) {
  const int maskStride = ((width + 31) / 32) * 4;  // 1-bit rows padded to 32 bits
  const std::uint32_t pixelBytes = std::uint32_t(width) * std::uint32_t(height) * 4;
  const std::uint32_t maskBytes = std::uint32_t(maskStride) * std::uint32_t(height);
  const std::uint32_t imageBytes = 40 + pixelBytes + maskBytes;

  std::vector<std::uint8_t> out;
  Put16(out, 0);  // reserved
  Put16(out, 2);  // type: cursor
  Put16(out, 1);  // one image
  out.push_back(std::uint8_t(width == 256 ? 0 : width));
  out.push_back(std::uint8_t(height == 256 ? 0 : height));
  out.push_back(0);  // no palette
  out.push_back(0);  // reserved
  Put16(out, unsigned(hotX));
  Put16(out, unsigned(hotY));
  Put32(out, imageBytes);
  Put32(out, 6 + 16);  // the image follows the single directory entry

  // BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
  Put32(out, 40);
  Put32(out, std::uint32_t(width));
  Put32(out, std::uint32_t(height) * 2);
  Put16(out, 1);   // planes
  Put16(out, 32);  // bits per pixel
  Put32(out, 0);   // BI_RGB
  Put32(out, pixelBytes + maskBytes);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);

  for (int y = height - 1; y >= 0; --y) {  // bottom-up
    const std::uint8_t* row = rgba + std::size_t(y) * std::size_t(width) * 4;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = row + x * 4;
      out.push_back(p[2]);
      out.push_back(p[1]);
      out.push_back(p[0]);
      out.push_back(p[3]);
    }
  }
  // The AND mask marks fully transparent pixels, for systems that ignore the alpha channel.
  for (int y = height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> maskRow(std::size_t(maskStride), 0);
    for (int x = 0; x < width; ++x)
      if (rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + 3] == 0)
        maskRow[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
    out.insert(out.end(), maskRow.begin(), maskRow.end());
  }
  return out;
}

// How far the drawn pointer's hotspot stays from its top-left corner, so the outline survives.
constexpr int kSpriteMargin = 2;

bool WriteSprite(const std::uint8_t* rgba, int width, int height, int hotX, int hotY,
                 const std::string& path) {
  const int left = hotX > kSpriteMargin ? hotX - kSpriteMargin : 0;
  const int top = hotY > kSpriteMargin ? hotY - kSpriteMargin : 0;
  const std::uint8_t* origin = rgba + (std::size_t(top) * std::size_t(width) + std::size_t(left)) * 4;
  return stbi_write_png(path.c_str(), width - left, height - top, 4, origin, width * 4) != 0;
}

bool ParseCoordinate(const char* text, int& value) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 0 || v > 255) return false;
  value = int(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int hotX = 0, hotY = 0;
  const bool sprite = argc == 7 && std::string(argv[5]) == "--sprite";
  if ((argc != 5 && !sprite) || !ParseCoordinate(argv[2], hotX) ||
      !ParseCoordinate(argv[3], hotY)) {
    std::fprintf(stderr, "usage: make_cursor INPUT.png HOTSPOT_X HOTSPOT_Y OUTPUT.cur "
                 "[--sprite OUTPUT.png]\n");
    return 2;
  }
  const std::string output = argv[4];
  std::remove(output.c_str());
  int width = 0, height = 0, channels = 0;
  std::uint8_t* rgba = stbi_load(argv[1], &width, &height, &channels, 4);
  if (rgba == nullptr) {
    std::fprintf(stderr, "make_cursor: cannot read %s as PNG\n", argv[1]);
    return 1;
  }
  if (width > 256 || height > 256 || hotX >= width || hotY >= height) {
    std::fprintf(stderr, "make_cursor: %s is %dx%d; a cursor is at most 256x256 and the "
                 "hotspot (%d, %d) must lie on it\n", argv[1], width, height, hotX, hotY);
    stbi_image_free(rgba);
    return 1;
  }
  std::vector<std::uint8_t> bytes = EncodeCursor(rgba, width, height, hotX, hotY);
  if (sprite && !WriteSprite(rgba, width, height, hotX, hotY, argv[6])) {
    std::fprintf(stderr, "make_cursor: cannot write %s\n", argv[6]);
    stbi_image_free(rgba);
    return 1;
  }
  stbi_image_free(rgba);

  const std::string temporary = output + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (file != nullptr && std::fclose(file) != 0) written = false;
  if (!written || std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::fprintf(stderr, "make_cursor: cannot write %s\n", output.c_str());
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
