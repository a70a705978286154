// The real-window menu test's helper.
//   pictaro_e2e_probe buttons DIST_DIR WIDTH HEIGHT
//     prints "TABLE N LEFT TOP RIGHT BOTTOM" for every button of the main menu, help, credits,
//     quit dialog and settings screen as the game lays them out on a screen of that size, from
//     the shipped art
//   pictaro_e2e_probe pixels FILE X Y [X Y ...]
//     prints "R G B" of each point of an X window dump (what "xwd -root" writes)
//   pictaro_e2e_probe layout WIDTH HEIGHT
//     prints "board TILE LEFT TOP", "preview X Y WIDTH HEIGHT" (with its frame), for each
//     thumbnail N "thumb N LEFT TOP RIGHT BOTTOM TROPHY_X TROPHY_Y RETURN_X RETURN_Y ICON", and
//     for the home, previous and next icons (16, 17, 18) "icon N LEFT TOP RIGHT BOTTOM"
//   pictaro_e2e_probe board DIST_DIR WIDTH HEIGHT SET_FILE PICTURE FILE X Y [PROGRESS]
//     the picture cut as a start cuts it, compared with the board on the dump whose client area
//     begins at (X, Y), the tiles laid out as record PICTURE of the progress file says (all at
//     home without one); for each cell "C HOME INNER EDGE CONFETTI": the pixels off by more
//     than 2 inside the cell and on its outer ring (where the grid line lies), and how many of
//     those inside have a confetti colour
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
#include "flow/screen_flow.h"
#include "localisation/language.h"
#include "localisation/texts.h"
#include "platform/font.h"
#include "puzzle/puzzle_play.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/set_discovery.h"
#include "puzzle/tile_sprites.h"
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
  } tables[] = {{"menu", ButtonsOf(game->Views, Screen::MainMenu)},
                {"help", ButtonsOf(game->Views, Screen::HelpScreen)},
                {"credits", ButtonsOf(game->Views, Screen::CreditsScreen)},
                {"quit", ButtonsOf(game->Views, Screen::QuitDialog)},
                {"settings", ButtonsOf(game->Views, Screen::SettingsScreen)},
                {"start", ButtonsOf(game->Views, Screen::StartDialog)},
                {"ingame", ButtonsOf(game->Views, Screen::InGameMenu)},
                {"leave", ButtonsOf(game->Views, Screen::LeaveDialog)}};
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

// An X window dump read whole; the pixels addressed by their screen point.
struct Dump {
  std::vector<std::uint8_t> bytes;
  std::uint32_t width = 0, height = 0, byteOrder = 0, bytesPerLine = 0;
  std::uint32_t masks[3] = {};
  std::size_t data = 0, pixelBytes = 0;

  bool Inside(long x, long y) const {
    return x >= 0 && y >= 0 && std::uint32_t(x) < width && std::uint32_t(y) < height;
  }
  void At(long x, long y, int rgb[3]) const {
    const std::uint8_t* p = &bytes[data + std::size_t(y) * bytesPerLine + x * pixelBytes];
    std::uint32_t pixel = 0;
    for (std::size_t b = 0; b < pixelBytes; ++b) {
      const std::size_t k = byteOrder == 0 ? pixelBytes - 1 - b : b;  // 0: least first
      pixel = pixel << 8 | p[k];
    }
    for (int c = 0; c < 3; ++c) rgb[c] = Channel(pixel, masks[c]);
  }
};

bool LoadDump(const char* path, Dump& dump) {
  std::ifstream in(path, std::ios::binary);
  dump.bytes.assign(std::istreambuf_iterator<char>(in), {});
  const std::vector<std::uint8_t>& bytes = dump.bytes;
  // The header: 25 big-endian 32-bit fields, then the window name, then the colour map.
  if (bytes.size() < 100 || BigEndian32(bytes, 4) != 7) {
    std::fprintf(stderr, "%s is not an X window dump\n", path);
    return false;
  }
  auto field = [&](int index) { return BigEndian32(bytes, std::size_t(index) * 4); };
  dump.width = field(4);
  dump.height = field(5);
  dump.byteOrder = field(7);
  const std::uint32_t bitsPerPixel = field(11);
  dump.bytesPerLine = field(12);
  for (int c = 0; c < 3; ++c) dump.masks[c] = field(14 + c);
  dump.data = std::size_t(field(0)) + std::size_t(field(19)) * 12;
  if ((bitsPerPixel != 24 && bitsPerPixel != 32) ||
      dump.data + std::size_t(dump.bytesPerLine) * dump.height > bytes.size()) {
    std::fprintf(stderr, "%s: unsupported or short dump\n", path);
    return false;
  }
  dump.pixelBytes = bitsPerPixel / 8;
  return true;
}

int Pixels(const char* path, int count, char** coordinates) {
  Dump dump;
  if (!LoadDump(path, dump)) return 1;
  for (int i = 0; i + 1 < count; i += 2) {
    const long x = std::strtol(coordinates[i], nullptr, 10);
    const long y = std::strtol(coordinates[i + 1], nullptr, 10);
    if (!dump.Inside(x, y)) {
      std::printf("outside\n");
      continue;
    }
    int rgb[3];
    dump.At(x, y, rgb);
    std::printf("%d %d %d\n", rgb[0], rgb[1], rgb[2]);
  }
  return 0;
}

int PrintLayout(int width, int height) {
  Layout l = ComputeLayout(width, height);
  LayoutSetTitleBar(l, height);
  LayoutSetHomeIcon(l);
  LayoutSetLeftIcon(l);
  LayoutSetRightIcon(l);
  std::printf("board %d %d %d\n", l.TileSize, l.BoardLeft, l.BoardTop);
  std::printf("preview %d %d %d %d\n", l.PreviewX, l.PreviewY, l.PreviewWidth + l.PreviewFrame,
              l.PreviewHeight + l.PreviewFrame);
  for (int n = 0; n < kSetPictureCount; ++n) {
    const BrowserHitEntry& e = l.BrowserHitTable[n];
    std::printf("thumb %d %d %d %d %d %d %d %d %d %d\n", n, e.Left, e.Top, e.Right, e.Bottom,
                e.TrophyX, e.TrophyY, e.ReturnX, e.ReturnY, l.IconSize);
  }
  for (int n : {kBrowserHome, kBrowserLeft, kBrowserRight}) {
    const BrowserHitEntry& e = l.BrowserHitTable[n];
    std::printf("icon %d %d %d %d %d\n", n, e.Left, e.Top, e.Right, e.Bottom);
  }
  return 0;
}

// The colours of the confetti pieces (orange, cyan, gold, white).
bool ConfettiColour(const int rgb[3]) {
  static const int colours[][3] = {{246, 130, 52}, {0, 153, 204}, {245, 197, 66}, {255, 255, 255}};
  for (const auto& c : colours) {
    if (std::abs(rgb[0] - c[0]) <= 40 && std::abs(rgb[1] - c[1]) <= 40 &&
        std::abs(rgb[2] - c[2]) <= 40) {
      return true;
    }
  }
  return false;
}

int CompareBoard(char** argv) {
  const std::string dist = argv[0];
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  const std::string setFile = argv[3];
  const int picture = std::atoi(argv[4]);
  const long originX = std::strtol(argv[6], nullptr, 10);
  const long originY = std::strtol(argv[7], nullptr, 10);
  Dump dump;
  if (!LoadDump(argv[5], dump)) return 1;
  if (picture < 0 || picture >= kSetPictureCount) return 2;

  PictureArrangement arrangement{};
  for (int c = 0; c < kBoardCells; ++c) arrangement[std::size_t(c)] = std::uint8_t(c);
  if (argv[8]) {
    std::ifstream in(argv[8], std::ios::binary);
    const std::vector<std::uint8_t> progress{std::istreambuf_iterator<char>(in), {}};
    const std::size_t at = std::size_t(picture) * (2 + kBoardCells) + 2;
    if (progress.size() < at + kBoardCells) {
      std::fprintf(stderr, "%s holds no record %d\n", argv[8], picture);
      return 1;
    }
    for (int c = 0; c < kBoardCells; ++c) {
      arrangement[std::size_t(c)] = progress[at + std::size_t(c)];
      if (arrangement[std::size_t(c)] >= kBoardCells) {
        std::fprintf(stderr, "cell %d holds %d\n", c, arrangement[std::size_t(c)]);
        return 1;
      }
    }
  }

  // The picture as a start makes it: the same read, decode and scale, without a screen.
  auto game = std::make_unique<Game>();
  game->GameDir = dist + "/";
  game->SaveTo = game->GameDir + "no-progress-here/";
  game->ScreenWidth = width;
  game->ScreenHeight = height;
  game->Layout = ComputeLayout(width, height);
  Discover(game->PuzzleSetList, game->GameDir, game->SaveTo);
  PuzzleSetList& list = game->PuzzleSetList;
  for (std::size_t i = 0; i < list.Sets.size(); ++i) {
    if (list.Sets[i].FileName == setFile) list.CurrentSetIndex = int(i);
  }
  if (!CurrentSet(list) || CurrentSet(list)->FileName != setFile ||
      !StartPicture(*game, picture, StartMode::Restart)) {
    std::fprintf(stderr, "picture %d of %s could not be started\n", picture, setFile.c_str());
    return 1;
  }
  const platform::Image& image = game->Puzzle.PictureImage;
  const Layout& l = game->Layout;
  const int tile = l.TileSize;
  for (int c = 0; c < kBoardCells; ++c) {
    const int home = arrangement[std::size_t(c)];
    const long left = originX + l.BoardLeft + (c / kBoardRows) * tile;
    const long top = originY + l.BoardTop + (c % kBoardRows) * tile;
    const int sourceX = (home / kBoardRows) * tile, sourceY = (home % kBoardRows) * tile;
    int inner = 0, edge = 0, confetti = 0;
    for (int dy = 0; dy < tile; ++dy) {
      for (int dx = 0; dx < tile; ++dx) {
        if (!dump.Inside(left + dx, top + dy)) return 1;
        int seen[3];
        dump.At(left + dx, top + dy, seen);
        const std::uint8_t* want =
            &image.rgba[(std::size_t(sourceY + dy) * image.width + sourceX + dx) * 4];
        bool off = false;
        for (int k = 0; k < 3; ++k) off = off || std::abs(seen[k] - want[k]) > 2;
        if (!off) continue;
        const bool ring = dx == 0 || dy == 0 || dx == tile - 1 || dy == tile - 1;
        ++(ring ? edge : inner);
        if (!ring && ConfettiColour(seen)) ++confetti;  // the grid is white on the ring
      }
    }
    std::printf("%d %d %d %d %d\n", c, home, inner, edge, confetti);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "buttons") == 0)
    return Buttons(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  if (argc >= 5 && std::strcmp(argv[1], "pixels") == 0) return Pixels(argv[2], argc - 3, argv + 3);
  if (argc == 4 && std::strcmp(argv[1], "layout") == 0)
    return PrintLayout(std::atoi(argv[2]), std::atoi(argv[3]));
  if ((argc == 10 || argc == 11) && std::strcmp(argv[1], "board") == 0)
    return CompareBoard(argv + 2);
  std::fprintf(stderr,
               "usage: %s buttons DIST_DIR WIDTH HEIGHT | pixels FILE X Y [X Y ...] |\n"
               "  layout WIDTH HEIGHT |\n"
               "  board DIST_DIR WIDTH HEIGHT SET_FILE PICTURE FILE X Y [PROGRESS]\n",
               argv[0]);
  return 2;
}
