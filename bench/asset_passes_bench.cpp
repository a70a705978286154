// The start-up asset passes (font, sounds, images with the font slots) at 1920 x 1080 from the
// shipped Pictaro.data beside the program in dist/, and one smooth resize of a screen-sized
// picture. Prints the time per run and the growth of the process's peak memory over one run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "assets/assets.h"
#include "display/layout.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "shell/game.h"

namespace {

std::string DistFolder() {
  // The benchmark lives in <build>/bench/, the program folder is <build>/dist/.
  std::string exe = platform::ProgramPath();
  std::string bench = exe.substr(0, exe.find_last_of('/'));
  return bench.substr(0, bench.find_last_of('/')) + "/dist/";
}

std::unique_ptr<Game> MakeGame() {
  auto game = std::make_unique<Game>();
  game->GameDir = DistFolder();
  game->ScreenWidth = 1920;
  game->ScreenHeight = 1080;
  game->Layout = ComputeLayout(1920, 1080);
  return game;
}

bool RunPasses(Game& game) {
  return LoadFontPass(game) && LoadSoundPass(game) && LoadImagePass(game);
}

long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_AssetPasses1920x1080(benchmark::State& state) {
  for (auto _ : state) {
    auto game = MakeGame();
    if (!RunPasses(*game)) {
      state.SkipWithError("the passes failed: is Pictaro.data built into dist/?");
      return;
    }
    benchmark::DoNotOptimize(game->Assets.Sprites[SplashSprite].get());
    ReleaseAssets(*game);
  }
}
BENCHMARK(BM_AssetPasses1920x1080)->Unit(benchmark::kMillisecond)->Iterations(5);

// The passes apart, so a change can be traced to the one it affects.
void BM_FontAndSoundPasses(benchmark::State& state) {
  for (auto _ : state) {
    auto game = MakeGame();
    if (!LoadFontPass(*game) || !LoadSoundPass(*game)) {
      state.SkipWithError("the passes failed");
      return;
    }
    ReleaseAssets(*game);
  }
}
BENCHMARK(BM_FontAndSoundPasses)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImagePass(benchmark::State& state) {
  auto game = MakeGame();
  if (!LoadFontPass(*game)) {
    state.SkipWithError("the font pass failed");
    return;
  }
  for (auto _ : state) {
    if (!LoadImagePass(*game)) {
      state.SkipWithError("the image pass failed");
      return;
    }
  }
}
BENCHMARK(BM_ImagePass)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ResizeScreenPicture(benchmark::State& state) {
  platform::Image source{2560, 1440, std::vector<std::uint8_t>(2560u * 1440u * 4u, 0)};
  for (std::size_t i = 0; i < source.rgba.size(); ++i) source.rgba[i] = std::uint8_t(i * 7);
  for (auto _ : state) {
    platform::Image out = platform::ResizeImage(source, 1920, 1080);
    benchmark::DoNotOptimize(out.rgba.data());
  }
}
BENCHMARK(BM_ResizeScreenPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!platform::SoundSystemInit()) {
    std::fprintf(stderr, "no sound system\n");
    return 1;
  }
  // One run first, alone, so the peak it raises is its own.
  long before = PeakRssKiB();
  {
    auto game = MakeGame();
    bool ok = RunPasses(*game);
    std::printf("asset passes F+S+I at 1920x1080 from %sPictaro.data: %s\n",
                game->GameDir.c_str(), ok ? "loaded" : "FAILED");
    std::printf("peak memory growth over one run: %.1f MiB (process peak %.1f MiB)\n",
                (PeakRssKiB() - before) / 1024.0, PeakRssKiB() / 1024.0);
    ReleaseAssets(*game);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::SoundSystemQuit();
  return 0;
}
