// Discovery of 1, 10 and 50 sets (time, the peak and retained heap) and one picture read by
// its offset from a sixteen-picture set. Thumbnails are 640 x 360 JPEGs, as the set maker
// makes them; thumbnail sprites are made for a 1920 x 1080 layout.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "platform/files.h"
#include "platform/font.h"
#include "platform/image.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/set_discovery.h"
#include "screens/thumbnail_cache.h"

// C++ heap in use and its peak, for the figures below (SDL's surfaces are counted by mallinfo).
namespace {
// Bytes asked of operator new and not yet freed, headers left out. Atomic because blocks may be
// taken and freed on several threads at once.
std::atomic<std::int64_t> g_inUse{0};
std::atomic<std::int64_t> g_peak{0};
// Room before each block for its size. A whole maximum alignment, rather than sizeof(std::size_t),
// keeps the address handed out as aligned as the one malloc gave.
constexpr std::size_t kHeader = alignof(std::max_align_t);
}  // namespace

// Replaces the global operator new for the whole program, so the library's containers are counted
// too; the default array forms end up here as well.
void* operator new(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (!block) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  // The sum comes back from the same atomic step, so each thread compares the peak with a total
  // that really occurred.
  std::int64_t now = g_inUse += std::int64_t(size);
  std::int64_t peak = g_peak.load();
  // A failed exchange reloads `peak`, so the loop ends once this total is stored or another thread
  // has stored one at least as high.
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
  return static_cast<char*>(block) + kHeader;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  void* block = static_cast<char*>(p) - kHeader;
  // The size has to be read from the header before the block is freed.
  g_inUse -= std::int64_t(*static_cast<std::size_t*>(block));
  std::free(block);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// The seed shifts red and blue, so the sixteen pictures differ. Sums past 255 wrap: at x = 639 of
// 640 with seed 15, red is 254 + 195 = 449, stored as 193.
platform::Image Gradient(int width, int height, int seed) {
  platform::Image image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[(std::size_t(y) * width + x) * 4];
      p[0] = std::uint8_t(x * 255 / width + seed * 13);
      p[1] = std::uint8_t(y * 255 / height);
      p[2] = std::uint8_t((x ^ y) + seed);
      p[3] = 255;
    }
  return image;
}

// Thumbnails are real JPEGs either way. Without `realPictures` each picture is 1000 filler bytes,
// which keeps the set small and quick to make but leaves nothing to decode.
std::vector<std::uint8_t> SetBytes(bool realPictures) {
  SetFileContents c;
  c.Title = "Benchmark";
  for (int i = 0; i < kSetPictureCount; ++i) {
    c.PictureName[i] = "picture " + std::to_string(i);
    c.Thumbnail[i] = platform::EncodeJpeg(Gradient(640, 360, i), 85);
    c.Picture[i] = realPictures ? platform::EncodeJpeg(Gradient(1920, 1080, i), 85)
                                : std::vector<std::uint8_t>(1000, std::uint8_t(i));
  }
  return EncodeSetFile(c).bytes;
}

// Emptied first, so sets left by an earlier run are not found and counted. The path ends in a
// slash because callers append file names directly.
std::string MakeFolder(const std::string& name) {
  std::string path = platform::TempFolder() + "pictaro-bench-" + name + "/";
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

// `art` holds bare pointers into `font` and `titleBar`, so this object must outlive every use of
// `art`.
struct TitleArt {
  platform::FontHandle font;
  platform::SpriteHandle titleBar;
  SetArt art;
  TitleArt() {
    font = platform::FontOpen(PICTARO_FONT_PATH, 60,
                              1.0f);
    platform::Image bar{1300, 100, std::vector<std::uint8_t>(1300 * 100 * 4, 200)};
    titleBar = platform::SpriteFromImage(bar, platform::Transparency::Key);
    art.ThumbnailWidth = 380;
    art.ThumbnailHeight = 207;
    art.ThumbnailFrame = 8;
    // The 1300 x 100 template at 0.49 of its size: 637 x 49.
    art.TitleBarWidth = 637;
    art.TitleBarHeight = 49;
    art.TitleBarTemplate = titleBar.get();
    art.TitleFont = font.get();
  }
};

void BM_Discover(benchmark::State& state) {
  const int sets = int(state.range(0));
  const std::string gameDir = MakeFolder("discover-" + std::to_string(sets));
  const std::string saveTo = MakeFolder("discover-save-" + std::to_string(sets));
  const std::vector<std::uint8_t> bytes = SetBytes(false);
  for (int i = 0; i < sets; ++i)
    platform::WriteWholeFile(gameDir + "set" + std::to_string(100 + i) + ".ptro", bytes);
  TitleArt title;
  std::int64_t peak = 0, retainedCxx = 0, retainedMalloc = 0;
  for (auto _ : state) {
    const std::int64_t before = g_inUse.load();
    const std::size_t mallocBefore = mallinfo2().uordblks;
    // The peak restarts from what is already in use, so the difference taken below is this pass's
    // growth alone and not that of the file bytes still held.
    g_peak = before;
    PuzzleSetList list;
    Discover(list, gameDir, saveTo);
    benchmark::DoNotOptimize(list.Sets.data());
    peak = g_peak.load() - before;
    // Read while `list` is alive: what is still held now is what the list keeps. The counters
    // report the last pass.
    retainedCxx = g_inUse.load() - before;
    // Both sides are made signed before subtracting, so a heap that shrank gives a negative figure
    // rather than a huge one. This count includes the headers of operator new.
    retainedMalloc = std::int64_t(mallinfo2().uordblks) - std::int64_t(mallocBefore);
    if (int(list.Sets.size()) != sets) state.SkipWithError("a set was not found");
  }
  state.counters["sets"] = sets;
  state.counters["peak_cxx_heap_KB"] = double(peak) / 1024;
  state.counters["retained_cxx_KB"] = double(retainedCxx) / 1024;
  state.counters["retained_heap_KB"] = double(retainedMalloc) / 1024;
  // Seconds per set (printed with an SI prefix: 80m is 80 ms).
  state.counters["time_per_set"] = benchmark::Counter(
      double(sets), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::filesystem::remove_all(gameDir);
  std::filesystem::remove_all(saveTo);
}
BENCHMARK(BM_Discover)->Arg(1)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// A set's first show in the browser: its sixteen thumbnails decoded on every core and its title
// bar drawn.
void BM_FirstShow(benchmark::State& state) {
  const std::string gameDir = MakeFolder("first-show");
  platform::WriteWholeFile(gameDir + "set.ptro", SetBytes(false));
  std::optional<PuzzleSet> set = ReadSetFile(gameDir, "set.ptro");
  TitleArt title;
  for (auto _ : state) {
    // Made afresh and released within each pass, so the release is timed too; reading the set file
    // is not.
    SetPictures pictures = MakeSetPictures(*set, title.art);
    benchmark::DoNotOptimize(pictures.Title.get());
  }
  std::filesystem::remove_all(gameDir);
}
BENCHMARK(BM_FirstShow)->Unit(benchmark::kMillisecond);

// A set file with real 1920 x 1080 pictures, and the set read back from it, whose offsets the
// reads below use.
struct PictureSet {
  std::string folder;
  PuzzleSet set;
  std::uint64_t fileSize = 0;
  PictureSet() {
    folder = MakeFolder("picture");
    std::vector<std::uint8_t> bytes = SetBytes(true);
    fileSize = bytes.size();
    platform::WriteWholeFile(folder + "p.ptro", bytes);
    set = std::move(*ReadSetFile(folder, "p.ptro"));
  }
};

void BM_ReadPictureBytes(benchmark::State& state) {
  // Static, so the sixteen large pictures are encoded once, on the first call, though the library
  // calls this function again for each argument and while settling the number of passes.
  static PictureSet fixture;
  const int i = int(state.range(0));
  std::int64_t peak = 0;
  for (auto _ : state) {
    const std::int64_t before = g_inUse.load();
    g_peak = before;
    auto bytes = ReadPictureBytes(fixture.set, fixture.folder, i);
    peak = g_peak.load() - before;
    if (!bytes) state.SkipWithError("picture did not read");
    benchmark::DoNotOptimize(bytes);
  }
  // To be read beside the peak: a peak near the picture's size, not the file's, shows that only
  // the picture was loaded.
  state.counters["picture_KB"] = double(fixture.set.PictureLength[i]) / 1024;
  state.counters["set_file_KB"] = double(fixture.fileSize) / 1024;
  state.counters["peak_cxx_heap_KB"] = double(peak) / 1024;
}
// The first and the last of the sixteen pictures, to show whether the place in the file matters.
BENCHMARK(BM_ReadPictureBytes)->Arg(0)->Arg(15)->Unit(benchmark::kMicrosecond);

void BM_ReadPictureDecoded(benchmark::State& state) {
  static PictureSet fixture;
  for (auto _ : state) {
    auto image = ReadPicture(fixture.set, fixture.folder, 15);
    if (!image) state.SkipWithError("picture did not decode");
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_ReadPictureDecoded)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
