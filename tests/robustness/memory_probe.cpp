// The memory test's helper, a fresh process so that no memory freed by earlier tests is there
// to be reused.
//   pictaro_memory_probe FOLDER HEADROOM_MB
// cuts its own address space to what it uses and HEADROOM_MB more, then tries what sizes memory
// from outside data on FOLDER's files: starting pictures 0 and 1 of FOLDER/hostile.ptro, a
// full-size decode of FOLDER/picture.jpg and the entry "big.bin" of FOLDER/big.zip. Exit code
// 0 when each failed as a damaged file does (bit n set: operation n did not fail).
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "address_space.h"
#include "display/layout.h"
#include "platform/archive.h"
#include "platform/files.h"
#include "platform/image.h"
#include "puzzle/puzzle_play.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/tile_sprites.h"
#include "shell/game.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pictaro_memory_probe FOLDER HEADROOM_MB\n");
    return 100;
  }
  const std::string folder = argv[1];
  static Game game;
  game.ScreenWidth = 1920;
  game.ScreenHeight = 1080;
  game.Layout = ComputeLayout(1920, 1080);
  game.GameDir = folder;
  game.SaveTo = folder;
  std::optional<PuzzleSet> set = ReadSetFile(folder, "hostile.ptro");
  const auto picture = platform::ReadWholeFile(folder + "picture.jpg", 1 << 20);
  platform::ArchiveHandle archive = platform::ArchiveOpen(folder + "big.zip");
  if (!set || !picture || !archive) return 101;
  game.PuzzleSetList.Sets.push_back(std::move(*set));

  const long long used = test::AddressSpaceInUse();
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = rlim_t(used + std::atoll(argv[2]) * (1 << 20));
  if (used == 0 || setrlimit(RLIMIT_AS, &limit) != 0) return 102;

  int failed = 0;
  game.Puzzle.CurrentPicture = 0;
  if (StartPicture(game, 0, StartMode::Play)) failed |= 1;  // its bytes
  game.Puzzle.CurrentPicture = 1;
  if (StartPicture(game, 1, StartMode::Play)) failed |= 2;  // its pixels
  if (platform::DecodeImage(*picture)) failed |= 4;
  if (platform::ArchiveExtract(*archive, "big.bin", 64 << 20)) failed |= 8;
  return failed;
}
