// The 60-per-second limiter: the spread of the intervals between presented frames and the CPU
// the waiting takes, over a few hundred frames of a light frame (one filled screen) on the
// software renderer. Run it from the build folder: bench/frame_cap_bench [frames].
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/screen.h"
#include "platform/system.h"

namespace {

// Nanoseconds on the monotonic clock, which setting the system time does not move; only the
// difference of two readings has a meaning.
std::int64_t Now() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// User plus system time of the whole process, every thread included, so the share of a core
// printed at the end can exceed 100 %.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number reads as 0 and is raised to 10, so the divisions by the interval
  // count below never meet zero.
  const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 400;
  // Set before the screen system starts, since SDL reads these when it initialises; the final 1
  // overrides values already in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!platform::InitSprite() || !platform::ScreenOpen({platform::WindowKind::Windowed, 640,
                                                        360, "frame cap", ""})) {
    std::fprintf(stderr, "no screen\n");
    return 1;
  }
  platform::ScreenSetFrameCap(60);
  // Ten presents outside the measurement keep the first frames' start-up costs out of the
  // intervals.
  for (int i = 0; i < 10; ++i) platform::ScreenPresent();
  std::vector<double> intervals;
  std::int64_t last = Now();
  const double cpuBefore = CpuSeconds();
  const std::int64_t start = last;
  for (int i = 0; i < frames; ++i) {
    // The red value wraps after 255, so successive frames differ in colour.
    platform::ScreenClear({std::uint8_t(i), 40, 80});
    platform::ScreenPresent();
    const std::int64_t now = Now();
    intervals.push_back(double(now - last) / 1e6);
    last = now;
  }
  const double wall = double(last - start) / 1e9;
  const double cpu = CpuSeconds() - cpuBefore;
  platform::ScreenClose();
  platform::QuitScreenSystem();

  double mean = 0;
  for (double v : intervals) mean += v;
  mean /= double(intervals.size());
  double variance = 0;
  for (double v : intervals) variance += (v - mean) * (v - mean);
  const double deviation = std::sqrt(variance / double(intervals.size()));
  std::vector<double> sorted = intervals;
  std::sort(sorted.begin(), sorted.end());
  // The index is cut down, not interpolated: with 400 intervals, 0.99 * 399 = 395.01 picks element
  // 395 and 0.01 picks element 3.
  auto at = [&](double q) { return sorted[std::size_t(q * double(sorted.size() - 1))]; };
  std::printf("frame cap 60/s, %d frames: interval mean %.3f ms, deviation %.3f ms, "
              "min %.3f, 1%% %.3f, 99%% %.3f, max %.3f ms; CPU %.1f %% of a core\n",
              frames, mean, deviation, sorted.front(), at(0.01), at(0.99), sorted.back(),
              100.0 * cpu / wall);
  return 0;
}
