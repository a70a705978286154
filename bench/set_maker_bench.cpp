// The set maker on sixteen 3200 x 2133 photos (the shipped sets' pictures, scaled up to a
// phone photo's size and proportions), against a plain decode and encode of each photo one
// after another, as the set maker would do at the least on one thread. Both from one run, and
// their ratio. With a folder named, the photos and the set are made and kept there (to profile
// the set maker or compare its output).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/files.h"
#include "platform/image.h"

namespace {

constexpr int kPhotos = 16, kWidth = 3200, kHeight = 2133;
constexpr int kRuns = 3;  // the fastest of these counts, for each figure

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> sources;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(PICTARO_SOURCE_DIR "/data/sets")) {
    if (entry.path().extension() == ".jpg") sources.push_back(entry.path().string());
  }
  std::sort(sources.begin(), sources.end());
  if (sources.size() < std::size_t(kPhotos)) {
    std::fprintf(stderr, "set_maker_bench: fewer than %d photos under data/sets\n", kPhotos);
    return 1;
  }
  const bool keep = argc > 1;
  const std::filesystem::path folder =
      keep ? std::filesystem::path(argv[1])
           : std::filesystem::temp_directory_path() /
                 ("pictaro-set-maker-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::vector<std::string> photos;
  for (int i = 0; i < kPhotos; ++i) {
    std::optional<std::vector<std::uint8_t>> bytes = platform::ReadWholeFile(sources[i], 1 << 30);
    std::optional<platform::Image> image = bytes ? platform::DecodeImage(*bytes) : std::nullopt;
    if (!image) {
      std::fprintf(stderr, "set_maker_bench: %s does not decode\n", sources[i].c_str());
      return 1;
    }
    const std::string path = (folder / ("photo " + std::to_string(i) + ".jpg")).string();
    platform::WriteWholeFile(
        path, platform::EncodeJpeg(platform::ResizeImage(*image, kWidth, kHeight), 92));
    photos.push_back(path);
  }

  double serial = 1e9, maker = 1e9;
  std::size_t encoded = 0;
  for (int run = 0; run < kRuns; ++run) {
    auto start = std::chrono::steady_clock::now();
    for (const std::string& path : photos) {
      std::optional<std::vector<std::uint8_t>> bytes = platform::ReadWholeFile(path, 1 << 30);
      std::optional<platform::Image> image = platform::DecodeImage(*bytes);
      encoded += platform::EncodeJpeg(*image, 85).size();
    }
    serial = std::min(serial, Seconds(start));

    std::string command = "'" PICTARO_DIST_DIR "/pictaro-setmaker' create '" +
                          (folder / "bench.ptro").string() +
                          "' --title Bench --date 2026-01-01 '" + folder.string() + "' > /dev/null";
    start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "set_maker_bench: the set maker failed\n");
      return 1;
    }
    maker = std::min(maker, Seconds(start));
  }
  if (!keep) std::filesystem::remove_all(folder);
  std::printf("sixteen %dx%d photos (%zu bytes encoded)\n", kWidth, kHeight, encoded / kRuns);
  std::printf("plain decode and encode of each, one after another: %.3f s\n", serial);
  std::printf("the set maker (%d cores): %.3f s\n", int(std::thread::hardware_concurrency()),
              maker);
  std::printf("ratio: %.2f\n", maker / serial);
  return 0;
}
