// Building all eight views (main menu, in-game menu, settings, credits, help, quit dialog,
// start dialog, controls) at 1920 x 1080 from the shipped assets and texts in dist/, as at
// start-up and after every language change.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "assets/assets.h"
#include "display/layout.h"
#include "flow/screen_flow.h"
#include "localisation/language.h"
#include "localisation/texts.h"
#include "platform/files.h"
#include "platform/font.h"
#include "shell/game.h"

namespace {

std::string DistFolder() {
  // The benchmark lives in <build>/bench/, the program folder is <build>/dist/.
  std::string exe = platform::ProgramPath();
  std::string bench = exe.substr(0, exe.find_last_of('/'));
  return bench.substr(0, bench.find_last_of('/')) + "/dist/";
}

void BM_BuildAllViews1920x1080(benchmark::State& state) {
  platform::FontSystemInit();
  auto game = std::make_unique<Game>();
  game->GameDir = DistFolder();
  game->Settings.Language = "en_GB";
  game->ScreenWidth = 1920;
  game->ScreenHeight = 1080;
  game->Layout = ComputeLayout(1920, 1080);
  StartUpEnumerateLanguages(*game);
  StartUpLoadLanguage(*game);
  if (!LoadFontPass(*game) || !LoadImagePass(*game)) {
    state.SkipWithError("the asset passes failed: is Pictaro.data built into dist/?");
    return;
  }
  for (auto _ : state) {
    BuildAllViews(*game);
    benchmark::DoNotOptimize(AssetSprite(*game, 8));
  }
  ReleaseAssets(*game);
}
BENCHMARK(BM_BuildAllViews1920x1080)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
