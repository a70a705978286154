// What crafted sets of five megabytes cost, the costliest of each kind that the decoders'
// budgets still take (hostile_files.h), beside the crafted files of the issue that they now
// refuse and a shipped set for comparison: discovery of the set with its first show in the
// browser (its sixteen thumbnails for a 1920 x 1080 layout), the start of one of its pictures, and the process's peak resident
// memory above what it held before (Linux: /proc/self/status, reset through clear_refs).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "display/layout.h"
#include "hostile_files.h"
#include "platform/files.h"
#include "puzzle/puzzle_play.h"
#include "puzzle/puzzle_set.h"
#include "screens/thumbnail_cache.h"
#include "puzzle/tile_sprites.h"
#include "shell/game.h"

namespace {

std::int64_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
  return 0;
}
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Case {
  std::string name;
  std::vector<std::uint8_t> bytes;  // empty: a shipped set, read from `path`
  std::string path;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (hostile::NamedSet& set : hostile::CostliestSets(5'000'000))
    cases.push_back({"5 MB of " + set.name, std::move(set.bytes), ""});
  const std::vector<std::uint8_t> bomb = hostile::ScanBombJpeg(16384, 3906, 3000);
  cases.push_back({"the issue's scan bomb everywhere", hostile::SetOf(bomb, bomb), ""});
  const std::vector<std::uint8_t> png = hostile::ZlibBombPng(16384, 3906, true);
  cases.push_back({"a 16384 x 3906 deflated PNG everywhere", hostile::SetOf(png, png), ""});
  const std::string shipped = std::string(PICTARO_DIST_DIR) + "/1-Nature.ptro";
  if (std::filesystem::exists(shipped)) cases.push_back({"the shipped 1-Nature.ptro", {}, shipped});
  return cases;
}

void BM_HostileSet(benchmark::State& state) {
  static const std::vector<Case> cases = Cases();
  const Case& c = cases[std::size_t(state.range(0))];
  state.SetLabel(c.name);
  const std::string folder = platform::TempFolder() + "pictaro-bench-hostile/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  if (c.bytes.empty())
    std::filesystem::copy_file(c.path, folder + "set.ptro");
  else
    platform::WriteWholeFile(folder + "set.ptro", c.bytes);

  Game* game = new Game;  // large; kept off the stack
  game->ScreenWidth = 1920;
  game->ScreenHeight = 1080;
  game->Layout = ComputeLayout(1920, 1080);
  game->GameDir = folder;
  game->SaveTo = folder;
  SetArt art;
  art.ThumbnailWidth = game->Layout.ThumbnailWidth;
  art.ThumbnailHeight = game->Layout.ThumbnailHeight;
  art.ThumbnailFrame = game->Layout.ThumbnailFrame;
  double discovery = 0, start = 0;
  std::int64_t peak = 0;
  bool plays = false;
  for (auto _ : state) {
    ResetPeakResident();
    const std::int64_t before = PeakResidentBytes();
    auto t0 = std::chrono::steady_clock::now();
    std::optional<PuzzleSet> set = ReadSetFile(folder, "set.ptro");
    if (!set) {
      state.SkipWithError("the set was not read");
      break;
    }
    SetPictures shown = MakeSetPictures(*set, art);
    auto t1 = std::chrono::steady_clock::now();
    game->PuzzleSetList.Sets.clear();
    game->PuzzleSetList.Sets.push_back(std::move(*set));
    game->Puzzle.CurrentPicture = 0;
    plays = StartPicture(*game, 0, StartMode::Play);
    auto t2 = std::chrono::steady_clock::now();
    discovery = std::chrono::duration<double>(t1 - t0).count();
    start = std::chrono::duration<double>(t2 - t1).count();
    peak = PeakResidentBytes() - before;
  }
  state.counters["set_MB"] = double(std::filesystem::file_size(folder + "set.ptro")) / 1e6;
  state.counters["discovery_s"] = discovery;
  state.counters["start_s"] = start;
  state.counters["plays"] = plays ? 1 : 0;
  state.counters["peak_MB"] = double(peak) / (1 << 20);
  delete game;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HostileSet)->DenseRange(0, 6)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
