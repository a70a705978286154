// The running puzzle's costs at 1920 x 1080 with the software renderer:
//   start latency: from the click to the first build-in frame (picture read and decoded,
//     preview, tiles cut, every tile texture uploaded, the frame drawn and presented) for a
//     3840 x 2160 JPEG of quality 90 made from a real photo of the shipped sets, against
//     libjpeg-turbo alone decoding the same bytes in this process at the scale the game uses
//     (the smallest M/8 that covers the board: 1/2 here), into the same RGBA pixels;
//   frame cost: callgrind instructions of one Playing frame with the grid shown, against a
//     minimal program drawing the same 288 sprites (this program re-run under valgrind);
//   peak memory while playing.
// Run it from the build folder: bench/board_bench (valgrind must be on the PATH for the
// instruction counts).
#include <sys/resource.h>

#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <valgrind/callgrind.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "display/layout.h"
#include "flow/screen_flow.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "puzzle/board.h"
#include "puzzle/board_view.h"
#include "puzzle/puzzle_play.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/tile_sprites.h"
#include "screens/build_in_view.h"
#include "shell/game.h"

namespace {

constexpr int kScreenW = 1920, kScreenH = 1080;

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// A photo-like picture: soft shapes and gradients with a little sensor noise and some hard
// edges. (Pure per-pixel noise would be a worst case no camera produces.)
platform::Image MakePhoto(int width, int height) {
  platform::Image image{width, height, {}};
  image.rgba.resize(std::size_t(width) * height * 4);
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = int(seed >> 29) - 4;
      const double u = double(x) / width, v = double(y) / height;
      const double wave = std::sin(u * 23.0 + std::cos(v * 7.0) * 3.0) * std::cos(v * 17.0);
      const bool edge = ((x / 97) + (y / 61)) % 5 == 0;
      std::uint8_t* p = &image.rgba[(std::size_t(y) * width + x) * 4];
      const int red = int(120 + 90 * wave + 40 * u) + noise + (edge ? 60 : 0);
      p[0] = std::uint8_t(std::clamp(red, 0, 255));
      p[1] = std::uint8_t(std::clamp(int(110 + 70 * std::sin(v * 11.0 + u * 5.0)) + noise, 0, 255));
      p[2] = std::uint8_t(std::clamp(int(90 + 80 * (1.0 - v) + 50 * wave) + noise, 0, 255));
      p[3] = 255;
    }
  }
  return image;
}

// A real photo of the shipped sets at 3840 x 2160, encoded as a camera would at quality 90.
std::optional<platform::Image> RealPhoto() {
  std::optional<std::vector<std::uint8_t>> bytes =
      platform::ReadWholeFile(PICTARO_PHOTO_PATH, std::size_t(64) << 20);
  if (!bytes) return std::nullopt;
  std::optional<platform::Image> photo = platform::DecodeImage(*bytes);
  if (!photo) return std::nullopt;
  return platform::ResizeImage(*photo, 3840, 2160);
}

// libjpeg-turbo alone, the decode the start is measured against: the smallest M/8 scale whose
// output covers the board, as the game picks it, into RGBA rows.
bool DecodeAtBoardScale(const std::vector<std::uint8_t>& jpeg, int boardW, int boardH,
                        std::vector<std::uint8_t>& out) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) return false;
  cinfo.out_color_space = JCS_EXT_RGBA;
  cinfo.scale_denom = 8;
  for (unsigned m = 1; m <= 8; ++m) {
    cinfo.scale_num = m;
    jpeg_calc_output_dimensions(&cinfo);
    if (int(cinfo.output_width) >= boardW && int(cinfo.output_height) >= boardH) break;
  }
  jpeg_start_decompress(&cinfo);
  const std::size_t stride = std::size_t(cinfo.output_width) * 4;
  out.resize(stride * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

bool OpenScreen() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!platform::InitSprite()) return false;
  platform::ScreenRequest request;
  request.kind = platform::WindowKind::Windowed;
  request.width = kScreenW;
  request.height = kScreenH;
  request.title = "board bench";
  if (!platform::ScreenOpen(request)) return false;
  platform::ScreenSetFrameCap(0);
  return true;
}

// The grid and selection marks: a light line along the top and left edges of a tile.
platform::Image EdgeMark(int tile) {
  platform::Image mark{tile, tile, std::vector<std::uint8_t>(std::size_t(tile) * tile * 4, 0)};
  for (int i = 0; i < tile; ++i) {
    for (int at : {i * 4, (i * tile) * 4}) {
      mark.rgba[at] = mark.rgba[at + 1] = mark.rgba[at + 2] = 255;
      mark.rgba[at + 3] = 80;
    }
  }
  return mark;
}

// Overlay sprites of the real sizes: the grid and selection marks, the shadow.
void AddOverlays(Game& game) {
  const platform::Image mark = EdgeMark(game.Layout.TileSize);
  SetAssetSprite(game, GridSprite, platform::SpriteFromImage(mark, platform::Transparency::Alpha));
  SetAssetSprite(game, SelectedSprite,
                 platform::SpriteFromImage(mark, platform::Transparency::Alpha));
  platform::Image shadow{kScreenW, kScreenH,
                         std::vector<std::uint8_t>(std::size_t(kScreenW) * kScreenH * 4, 0)};
  for (std::size_t i = 3; i < shadow.rgba.size(); i += 4) shadow.rgba[i] = 150;
  SetAssetSprite(game, ShadowSprite,
                 platform::SpriteFromImage(shadow, platform::Transparency::Alpha));
}

std::string TempFolder() {
  char pattern[] = "/tmp/board_bench_XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? std::string(made) + "/" : std::string();
}

// A game laid out for the screen whose only set holds the picture in every slot.
bool MakeGame(Game& game, const std::string& folder, const std::vector<std::uint8_t>& picture) {
  game.ScreenWidth = kScreenW;
  game.ScreenHeight = kScreenH;
  game.Layout = ComputeLayout(kScreenW, kScreenH);
  game.GameDir = folder;
  game.SaveTo = folder;
  game.Settings.Music = 0;
  SetFileContents contents;
  contents.Title = "Bench";
  for (auto& slot : contents.Picture) slot = picture;
  EncodedSetFile file = EncodeSetFile(contents);
  if (!file.ok || !platform::WriteWholeFile(folder + "bench.ptro", file.bytes)) return false;
  std::optional<PuzzleSet> set = ReadSetFile(folder, "bench.ptro");
  if (!set) return false;
  game.PuzzleSetList.Sets.push_back(std::move(*set));
  AddOverlays(game);
  return true;
}

// The first build-in frame as the game draws it. Every tile's texture is made by the start
// itself, before it returns.
void FirstBuildInFrame(Game& game) {
  DrawBoardBuildIn(game, game.DrawState);
  platform::ScreenPresent();
}

int StartLatency(const std::string& folder) {
  const std::optional<platform::Image> photo = RealPhoto();
  if (!photo) {
    std::fprintf(stderr, "no photo at %s\n", PICTARO_PHOTO_PATH);
    return 1;
  }
  const std::vector<std::uint8_t> jpeg = platform::EncodeJpeg(*photo, 90);
  Game game;
  if (!MakeGame(game, folder, jpeg)) return 1;
  const int boardW = game.Layout.TileSize * 16, boardH = game.Layout.TileSize * 9;
  std::vector<std::uint8_t> pixels;
  // Each start is paired with a decode next to it in time, alternately before and after it,
  // and the ratio is the median of the pairs' ratios: the clock speed of a shared machine
  // drifts by a third within seconds, which two separate medians would take for a difference.
  std::vector<double> decodeMs, startMs, ratios;
  constexpr int kWarmRuns = 2, kRuns = 48;
  for (int run = 0; run < kWarmRuns + kRuns; ++run) {
    double decode = 0, start = 0;
    for (int half = 0; half < 2; ++half) {
      if ((half == 0) == (run % 2 == 0)) {
        auto t0 = std::chrono::steady_clock::now();
        if (!DecodeAtBoardScale(jpeg, boardW, boardH, pixels)) return 1;
        decode = Ms(std::chrono::steady_clock::now() - t0);
        continue;
      }
      game.ScreenState = Screen::PuzzleSetBrowser;
      game.Puzzle.CurrentPicture = run % kSetPictureCount;
      auto t0 = std::chrono::steady_clock::now();
      if (!StartPicture(game, game.Puzzle.CurrentPicture, StartMode::Play)) return 1;
      FirstBuildInFrame(game);
      start = Ms(std::chrono::steady_clock::now() - t0);
      // The frame's step after the draw, as the frame loop takes it: it frees the picture the
      // start replaced.
      StepScreen(game);
      // Outside the timing: displaying every tile and the preview must make or bring up to
      // date no texture, or the start left uploads to the build-in frames and the figure
      // above would flatter it.
      const int textures = platform::LiveTextureCount();
      const std::uint64_t uploaded = platform::TextureBytesUploaded();
      for (const TileSprite& tile : game.Puzzle.View.TileSprites) {
        platform::ScreenDisplaySprite(*tile.Sprite, 0, 0, platform::Blend::Opaque);
      }
      platform::ScreenDisplaySprite(*game.Puzzle.PreviewSprite, 0, 0, platform::Blend::Opaque);
      if (platform::LiveTextureCount() != textures ||
          platform::TextureBytesUploaded() != uploaded) {
        std::fprintf(stderr, "tile textures were not all made by the start\n");
        return 1;
      }
    }
    if (run >= kWarmRuns) {  // the first runs warm the caches and the allocator
      decodeMs.push_back(decode);
      startMs.push_back(start);
      ratios.push_back(start / decode);
    }
  }
  auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  std::printf("JPEG 3840x2160 q90: %zu bytes\n", jpeg.size());
  std::printf("libjpeg-turbo decode at the board's scale: %.2f ms (median of %zu)\n",
              median(decodeMs), decodeMs.size());
  std::printf("start to first build-in frame:  %.2f ms (median of %zu)\n", median(startMs),
              startMs.size());
  std::printf("start latency ratio: %.2f x, median of the pairs (goal <= 1.15)\n",
              median(ratios));

  // Playing, for the peak memory.
  game.ScreenState = Screen::Playing;
  game.Puzzle.GridShown = 1;
  for (int frame = 0; frame < 30; ++frame) {
    DrawBoard(game, game.DrawState);
    platform::ScreenPresent();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory while playing: %.1f MB (max resident set)\n",
              usage.ru_maxrss / 1024.0);
  return 0;
}

// One Playing frame of the game with the grid shown: measured after two warm-up frames.
int GameFrame(const std::string& folder) {
  const std::vector<std::uint8_t> jpeg = platform::EncodeJpeg(MakePhoto(1920, 1080), 90);
  Game game;
  if (!MakeGame(game, folder, jpeg)) return 1;
  if (!StartPicture(game, 0, StartMode::Restart)) return 1;
  game.Puzzle.GridShown = 1;
  for (int frame = 0; frame < 3; ++frame) {
    if (frame == 2) CALLGRIND_START_INSTRUMENTATION;
    DrawBoard(game, game.DrawState);
    platform::ScreenPresent();
    if (frame == 2) CALLGRIND_STOP_INSTRUMENTATION;
  }
  return 0;
}

// The floor: 144 opaque tiles and 144 blended grid marks of the same pixels and sizes,
// straight SDL with the same renderer, in the game's formats: tiles copied from RGB888
// textures, each mark blended from ARGB8888 as its two visible lines only.
int MinimalFrame() {
  SDL_Window* window = SDL_CreateWindow("minimal", 0, 0, kScreenW, kScreenH, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  const int tile = kScreenW / 16;
  std::vector<SDL_Texture*> tiles;
  for (int k = 0; k < kBoardCells; ++k) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, tile, tile, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, k, 255 - k, 90, 255));
    tiles.push_back(SDL_CreateTextureFromSurface(renderer, s));
    SDL_SetTextureBlendMode(tiles.back(), SDL_BLENDMODE_NONE);
    SDL_FreeSurface(s);
  }
  platform::Image mark = EdgeMark(tile);
  SDL_Surface* g = SDL_CreateRGBSurfaceWithFormatFrom(mark.rgba.data(), tile, tile, 32, tile * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Texture* grid = SDL_CreateTextureFromSurface(renderer, argb);
  SDL_SetTextureBlendMode(grid, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(g);
  const SDL_Rect lines[] = {{0, 0, tile, 1}, {0, 1, 1, tile - 1}};
  for (int frame = 0; frame < 3; ++frame) {
    if (frame == 2) CALLGRIND_START_INSTRUMENTATION;
    SDL_SetRenderDrawColor(renderer, 23, 120, 181, 255);
    SDL_RenderClear(renderer);
    for (int k = 0; k < kBoardCells; ++k) {
      SDL_Rect at{(k / 9) * tile, (k % 9) * tile, tile, tile};
      SDL_RenderCopy(renderer, tiles[k], nullptr, &at);
      for (const SDL_Rect& line : lines) {
        const SDL_Rect to{at.x + line.x, at.y + line.y, line.w, line.h};
        SDL_RenderCopy(renderer, grid, &line, &to);
      }
    }
    SDL_RenderPresent(renderer);
    if (frame == 2) CALLGRIND_STOP_INSTRUMENTATION;
  }
  return 0;
}

// Runs this program under callgrind in the given mode; the main thread's instruction count.
std::optional<long long> Instructions(const std::string& mode) {
  const std::string out = "/tmp/board_bench_callgrind." + mode;
  std::remove((out + "-01").c_str());
  const std::string command = "valgrind --tool=callgrind --separate-threads=yes "
                              "--instr-atstart=no --callgrind-out-file=" +
                              out + " " + platform::ProgramPath() + " " + mode +
                              " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  // With --separate-threads the main thread's counts are in the file ending -01.
  FILE* file = std::fopen((out + "-01").c_str(), "r");
  if (!file) return std::nullopt;
  char line[512];
  std::optional<long long> total;
  while (std::fgets(line, sizeof line, file)) {
    if (std::strncmp(line, "summary:", 8) == 0 || std::strncmp(line, "totals:", 7) == 0) {
      total = std::atoll(std::strchr(line, ':') + 1);
    }
  }
  std::fclose(file);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "minimal-frame") {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    return MinimalFrame();
  }
  if (!OpenScreen()) {
    std::fprintf(stderr, "no screen\n");
    return 1;
  }
  const std::string folder = TempFolder();
  if (mode == "game-frame") return GameFrame(folder);

  if (int failed = StartLatency(folder)) return failed;
  platform::ScreenClose();
  const std::optional<long long> game = Instructions("game-frame");
  const std::optional<long long> minimal = Instructions("minimal-frame");
  if (!game || !minimal) {
    std::printf("frame cost: not measured (valgrind missing or failed)\n");
    return 0;
  }
  std::printf("Playing frame with grid: %lld instructions\n", *game);
  std::printf("minimal 288-sprite frame: %lld instructions\n", *minimal);
  std::printf("frame cost ratio: %.2f x (goal <= 1.3)\n", double(*game) / double(*minimal));
  return 0;
}
