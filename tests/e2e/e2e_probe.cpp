// The real-window menu test's helper.
//   pictaro_e2e_probe buttons DIST_DIR WIDTH HEIGHT
//     prints "TABLE N LEFT TOP RIGHT BOTTOM" for every button of the main menu, help, credits,
//     quit dialog and settings screen as the game lays them out on a screen of that size, from
//     the shipped art
//   pictaro_e2e_probe pixels FILE X Y [X Y ...]
//     prints "R G B" of each point of an X window dump (what "xwd -root" writes)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "display/layout.h"
#include "localisation/language.h"
#include "platform/font.h"
#include "screens/view_building.h"
#include "shell/game.h"

namespace {

int Buttons(const char* dist, int width, int height) {
  platform::FontSystemInit();
  auto game = std::make_unique<Game>();
  game->GameDir = std::string(dist) + "/";
  game->Settings.Language = "en_GB";
  game->ScreenWidth = width;
  game->ScreenHeight = height;
  game->Layout = ComputeLayout(width, height);
  StartUpEnumerateLanguages(*game);
  StartUpLoadLanguage(*game);
  if (!LoadFontPass(*game) || !LoadImagePass(*game)) {
    std::fprintf(stderr, "the asset passes failed in %s\n", dist);
    return 1;
  }
  BuildAllViews(*game);
  const struct {
    const char* name;
    const ButtonTable& table;
  } tables[] = {{"menu", game->Views.MainMenu},
                {"help", game->Views.Help},
                {"credits", game->Views.Credits},
                {"quit", game->Views.Quit},
                {"settings", game->Views.Settings}};
  for (const auto& t : tables) {
    for (int n = 1; n <= ButtonCount(t.table); ++n) {
      const ButtonEntry& e = t.table.Entries[n];
      std::printf("%s %d %d %d %d %d\n", t.name, n, e.Left, e.Top, e.Right, e.Bottom);
    }
  }
  ReleaseAssets(*game);
  return 0;
}

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
         std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// The 8-bit value of a channel under its mask.
int Channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask & 1u)) {
    mask >>= 1;
    ++shift;
  }
  const std::uint32_t value = (pixel >> shift) & mask;
  return int(value * 255 / mask);
}

int Pixels(const char* path, int count, char** coordinates) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // The header: 25 big-endian 32-bit fields, then the window name, then the colour map.
  if (bytes.size() < 100 || BigEndian32(bytes, 4) != 7) {
    std::fprintf(stderr, "%s is not an X window dump\n", path);
    return 1;
  }
  auto field = [&](int index) { return BigEndian32(bytes, std::size_t(index) * 4); };
  const std::uint32_t width = field(4), height = field(5), byteOrder = field(7);
  const std::uint32_t bitsPerPixel = field(11), bytesPerLine = field(12);
  const std::uint32_t masks[3] = {field(14), field(15), field(16)};
  const std::size_t data = std::size_t(field(0)) + std::size_t(field(19)) * 12;
  if ((bitsPerPixel != 24 && bitsPerPixel != 32) ||
      data + std::size_t(bytesPerLine) * height > bytes.size()) {
    std::fprintf(stderr, "%s: unsupported or short dump\n", path);
    return 1;
  }
  const std::size_t pixelBytes = bitsPerPixel / 8;
  for (int i = 0; i + 1 < count; i += 2) {
    const long x = std::strtol(coordinates[i], nullptr, 10);
    const long y = std::strtol(coordinates[i + 1], nullptr, 10);
    if (x < 0 || y < 0 || std::uint32_t(x) >= width || std::uint32_t(y) >= height) {
      std::printf("outside\n");
      continue;
    }
    const std::uint8_t* p = &bytes[data + std::size_t(y) * bytesPerLine + x * pixelBytes];
    std::uint32_t pixel = 0;
    for (std::size_t b = 0; b < pixelBytes; ++b) {
      const std::size_t k = byteOrder == 0 ? pixelBytes - 1 - b : b;  // 0: least first
      pixel = pixel << 8 | p[k];
    }
    std::printf("%d %d %d\n", Channel(pixel, masks[0]), Channel(pixel, masks[1]),
                Channel(pixel, masks[2]));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "buttons") == 0)
    return Buttons(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  if (argc >= 5 && std::strcmp(argv[1], "pixels") == 0) return Pixels(argv[2], argc - 3, argv + 3);
  std::fprintf(stderr, "usage: %s buttons DIST_DIR WIDTH HEIGHT | pixels FILE X Y [X Y ...]\n",
               argv[0]);
  return 2;
}
