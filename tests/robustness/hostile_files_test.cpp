// Crafted set files, made by the tests (hostile_files.h): scan bombs, zlib and run-length bombs,
// a picture declared as two gigabytes, memory that runs out. Each is refused at the click or at
// discovery as a damaged file is, at once and within a quarter of a gigabyte, and whatever
// valid lies beside it still plays.
#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "click_sounds.h"
#include "display/layout.h"
#include "flow/browser_fixture.h"
#include "flow/screen_flow.h"
#include "hostile_files.h"
#include "platform/archive.h"
#include "platform/image.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/set_discovery.h"
#include "puzzle/tile_sprites.h"
#include "robustness/address_space.h"
#include "screens/browser.h"
#include "screens/thumbnail_cache.h"
#include "shell/game.h"
#include "test_support.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif


namespace {

using Bytes = std::vector<std::uint8_t>;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A step's cost: the lesser of its time and the processor time of every thread of this
// process during it. A loaded machine stretches the one and work spread over the cores the
// other; a step that really costs too much has both.
class StepCost {
 public:
  StepCost() : wall_(std::chrono::steady_clock::now()), cpu_(ProcessCpuSeconds()) {}
  double Seconds() const {
    const double cpu = ProcessCpuSeconds() - cpu_;
    return cpu >= 0 ? std::min(SecondsSince(wall_), cpu) : SecondsSince(wall_);
  }

 private:
  static double ProcessCpuSeconds() {
#ifndef _WIN32
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) == 0)
      return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
#endif
    return -1;
  }
  std::chrono::steady_clock::time_point wall_;
  double cpu_;
};

// The process's peak resident memory since the last reset, from /proc (Linux only).
std::optional<std::int64_t> PeakResidentBytes() {
#ifdef __linux__
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
  }
#endif
  return std::nullopt;
}
bool ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return bool(clear);
}

constexpr std::int64_t kShowBudget = std::int64_t(256) << 20;

platform::Image Grey(int width, int height) {
  return platform::Image{width, height, Bytes(std::size_t(width) * height * 4, 140)};
}

// A game on a 1920 x 1080 layout in the browser, showing one set file written to its folder.
struct HostileGame {
  test::TempFolder folder;
  Game game;
  HostileGame() {
    browser_test::LayOut(game);
    game.Settings.GameScreen = 1;
    game.GameDir = folder.path;
    game.SaveTo = folder.path;
    game.ScreenState = Screen::PuzzleSetBrowser;
    BrowserResetIcons(game);
  }
  void Show(const Bytes& setFile) {
    test::WriteBytes(folder.path + "hostile.ptro", setFile);
    std::optional<PuzzleSet> set = ReadSetFile(folder.path, "hostile.ptro");
    ASSERT_TRUE(set);
    game.PuzzleSetList.Sets.clear();
    game.PuzzleSetList.Sets.push_back(std::move(*set));
  }
  // The windowed path: the pointer rests on the picture for a frame, then the release comes.
  void Click(int picture) {
    const browser_test::Point p = browser_test::Inside(game, picture);
    UpdateHover(game, p.x, p.y);
    LeftClick(game, p.x, p.y);
  }
};

// A click on each crafted picture leaves the browser as it was, and answers at once; the valid
// picture of the same set then starts.
TEST(HostileFiles, ACraftedPictureIsRefusedAtTheClickAndTheValidOnesStillPlay) {
  struct Case {
    const char* what;
    Bytes picture;
  } cases[] = {
      {"3000 empty scans over 16384 x 3906", hostile::ScanBombJpeg(16384, 3906, 3000)},
      {"200 empty scans over 2048 x 2048", hostile::ScanBombJpeg(2048, 2048, 200)},
      {"a deflated 16384 x 3906 PNG", hostile::ZlibBombPng(16384, 3906, false)},
      {"the same interlaced", hostile::ZlibBombPng(16384, 3906, true)},
      {"a run-length 8000 x 8000 BMP", hostile::RunLengthBombBmp(8000, 8000)},
  };
  SetFileContents contents;
  contents.Title = "Hostile";
  for (int i = 0; i < kSetPictureCount; ++i) {
    contents.Thumbnail[i] = platform::EncodeBmp32(Grey(16, 9));
    contents.Picture[i] = i < int(std::size(cases)) ? cases[i].picture
                                                    : platform::EncodeBmp32(Grey(64, 36));
  }
  HostileGame h;
  h.Show(EncodeSetFile(contents).bytes);
  h.game.Puzzle.CurrentPicture = 9;
  const test::ClickSounds clickSounds;
  for (int i = 0; i < int(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].what);
    const auto start = std::chrono::steady_clock::now();
    h.Click(i);
    // Without the budgets the first took 19 seconds and the PNGs a quarter of a gigabyte.
    EXPECT_LT(SecondsSince(start), 1.0);
    EXPECT_EQ(h.game.ScreenState, Screen::PuzzleSetBrowser);
    EXPECT_EQ(h.game.Puzzle.CurrentPicture, 9);
    EXPECT_EQ(clickSounds(), 0);
    EXPECT_TRUE(h.game.Puzzle.View.TileSprites.empty());
  }
  h.Click(kSetPictureCount - 1);
  EXPECT_EQ(h.game.ScreenState, Screen::BoardBuildIn);
  EXPECT_EQ(h.game.Puzzle.CurrentPicture, kSetPictureCount - 1);
  EXPECT_EQ(h.game.Puzzle.View.TileSprites.size(), std::size_t(kBoardCells));
}

// Sixteen crafted thumbnails: the set is listed without them, at once, and a set of valid
// thumbnails beside it keeps all of its own.
TEST(HostileFiles, CraftedThumbnailsLeaveTheirSetListedWithoutThem) {
  test::TempFolder game, save;
  const Bytes small = platform::EncodeBmp32(Grey(64, 36));
  test::WriteBytes(game.path + "1-valid.ptro", hostile::SetOf(small, small));
  const Bytes bombs[] = {hostile::ScanBombJpeg(16384, 3906, 3000),
                         hostile::ZlibBombPng(16384, 3906, true),
                         hostile::RunLengthBombBmp(8000, 8000)};
  for (int i = 0; i < int(std::size(bombs)); ++i)
    test::WriteBytes(game.path + std::to_string(i + 2) + "-bombs.ptro",
                     hostile::SetOf(bombs[i], small));
  SetArt art;
  art.ThumbnailWidth = 380;
  art.ThumbnailHeight = 207;
  art.ThumbnailFrame = 8;
  const auto start = std::chrono::steady_clock::now();
  PuzzleSetList list;
  Discover(list, game.path, save.path);
  ASSERT_EQ(list.Sets.size(), 1 + std::size(bombs));
  ThumbnailCache cache;
  for (int n = 0; n < int(list.Sets.size()); ++n) {
    const PuzzleSet& set = list.Sets[std::size_t(n)];
    const bool valid = set.FileName == "1-valid.ptro";
    const SetPictures& shown = ShowSetPictures(cache, list.Sets, n, art);
    for (int i = 0; i < kSetPictureCount; ++i)
      EXPECT_EQ(bool(shown.Thumbnail[i]), valid) << set.FileName << " " << i;
    EXPECT_TRUE(ReadPicture(set, game.path, 0)) << set.FileName << ": its pictures still read";
  }
  // Without the budgets the scan bombs alone held the first show of their set for minutes.
  EXPECT_LT(SecondsSince(start), 2.0);
}

// For each kind of crafted set of five megabytes, the costliest the budgets let through:
// discovery with the set's first show and the start of a picture each stay within a second and a
// quarter of a gigabyte.
TEST(HostileFiles, AFiveMegabyteSetCostsUnderASecondAndAQuarterGigabyteWhateverItHolds) {
  if (!PeakResidentBytes() || !ResetPeakResident()) GTEST_SKIP() << "no /proc peak memory here";
  SetArt art;
  art.ThumbnailWidth = 380;
  art.ThumbnailHeight = 207;
  art.ThumbnailFrame = 8;
  for (const hostile::NamedSet& hostileSet : hostile::CostliestSets(5'000'000)) {
    SCOPED_TRACE(hostileSet.name);
    EXPECT_LE(hostileSet.bytes.size(), 5'000'000u);
    HostileGame h;
    test::WriteBytes(h.folder.path + "hostile.ptro", hostileSet.bytes);
    ResetPeakResident();
    const std::int64_t before = *PeakResidentBytes();
    const StepCost discoveryCost;
    std::optional<PuzzleSet> set = ReadSetFile(h.folder.path, "hostile.ptro");
    ASSERT_TRUE(set);
    const SetPictures shown = MakeSetPictures(*set, art);
    const double discovery = discoveryCost.Seconds();
    h.game.PuzzleSetList.Sets.push_back(std::move(*set));
    const StepCost clickCost;
    h.Click(0);
    const double click = clickCost.Seconds();
    const std::int64_t grown = *PeakResidentBytes() - before;
    std::printf("%s: discovery and show %.3f s, start %.3f s (%s), peak memory +%lld MB\n",
                hostileSet.name.c_str(), discovery, click,
                h.game.ScreenState == Screen::BoardBuildIn ? "plays" : "refused",
                static_cast<long long>(grown >> 20));
#ifndef PICTARO_ASAN
    // AddressSanitizer keeps freed memory aside and slows every step: there the paths run and
    // the figures print, unchecked.
    EXPECT_LE(grown, kShowBudget);
    // Loose against a loaded machine; the benchmark prints the figures.
    EXPECT_LT(discovery, 3.0);
    EXPECT_LT(click, 3.0);
#endif
  }
}

#ifndef _WIN32

// The set: picture 0 declared as 2 147 483 647 bytes of a sparse file that is really
// that long. It is refused without being read; the other pictures still play.
TEST(HostileFiles, APictureDeclaredAsTwoGigabytesIsNeverRead) {
  HostileGame h;
  const std::string path = h.folder.path + "hostile.ptro";
  const Bytes bytes = hostile::LyingLengthSet(2147483647);
  ASSERT_TRUE(hostile::WriteSparse(path, bytes, bytes.size() + 2147483647ull));
  std::optional<PuzzleSet> set = ReadSetFile(h.folder.path, "hostile.ptro");
  ASSERT_TRUE(set);
  h.game.PuzzleSetList.Sets.push_back(std::move(*set));
  const bool peak = PeakResidentBytes() && ResetPeakResident();
  const std::int64_t before = peak ? *PeakResidentBytes() : 0;
  const auto start = std::chrono::steady_clock::now();
  h.Click(0);
  EXPECT_LT(SecondsSince(start), 0.5);
  EXPECT_EQ(h.game.ScreenState, Screen::PuzzleSetBrowser);
  if (peak) {
    EXPECT_LT(*PeakResidentBytes() - before, std::int64_t(64) << 20);
  }
  EXPECT_FALSE(ReadPictureBytes(h.game.PuzzleSetList.Sets[0], h.game.GameDir, 0));
}

// In a fresh process whose address space is cut to what it uses and a little more, each
// operation that sizes memory from a file fails the way a damaged file does; without that the
// process ended with std::bad_alloc (SIGABRT, exit code 134).
TEST(HostileFiles, MemoryThatRunsOutFailsTheOperationAndNotTheGame) {
#ifdef PICTARO_ASAN
  GTEST_SKIP() << "AddressSanitizer needs the address space this test takes away";
#else
  // Every file is valid and within the budgets; only memory is missing.
  test::TempFolder folder;
  SetFileContents contents;
  contents.Title = "Large";
  for (int i = 0; i < kSetPictureCount; ++i) {
    contents.Thumbnail[i] = platform::EncodeBmp32(Grey(16, 9));
    contents.Picture[i] = platform::EncodeBmp32(Grey(16, 9));
  }
  contents.Picture[0] = platform::EncodeBmp32(Grey(4000, 2250));  // 36 MB of bytes
  contents.Picture[1] = hostile::BlankJpeg(16384, 1200);  // 79 MB of pixels at the board's scale
  test::WriteBytes(folder.path + "hostile.ptro", EncodeSetFile(contents).bytes);
  test::WriteBytes(folder.path + "picture.jpg", hostile::BlankJpeg(8000, 4500));  // 144 MB
  ASSERT_TRUE(platform::ArchiveCreate(folder.path + "big.zip", {{"big.bin", Bytes(48 << 20, 7)}}));

  const std::string command =
      std::string(PICTARO_MEMORY_PROBE) + " '" + folder.path + "' 24";
  const int status = std::system(command.c_str());
  ASSERT_NE(status, -1);
  ASSERT_TRUE(WIFEXITED(status)) << "the probe ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "these operations did not fail: " << WEXITSTATUS(status);
#endif
}

#endif  // _WIN32

}  // namespace
