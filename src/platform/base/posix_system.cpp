// Linux side of the process services.
#include <pwd.h>
#include <sched.h>
#include <sys/sysinfo.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "platform/files.h"
#include "platform/system.h"

namespace platform {
namespace {

// An empty path stays empty, so that an unknown folder does not turn into the root folder.
std::string WithSeparator(std::string path) {
  if (!path.empty() && path.back() != kSeparator) path += kSeparator;
  return path;
}

std::string EnvText(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string CpuBrand() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("model name", 0) == 0) {
      auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string brand = line.substr(colon + 1);
      // If only blanks follow the colon, find_first_not_of gives npos and erase clears the whole
      // string, so the name comes back empty.
      brand.erase(0, brand.find_first_not_of(" \t"));
      return brand;
    }
  }
  return std::string();
}

}  // namespace

std::string ProgramPath() {
  char buf[PATH_MAX + 1];
  // readlink adds no terminating zero, so the string is built from the returned count.
  ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
  if (n <= 0) return std::string();
  return std::string(buf, static_cast<std::size_t>(n));
}

SystemDetails ReadSystemDetails() {
  SystemDetails d;
  d.cpuName = CpuBrand();
  long configured = ::sysconf(_SC_NPROCESSORS_CONF);
  // Kept within 1 to 32: a failed query (-1) gives 1, and 64 processors give 32.
  d.totalCores = configured > 0 ? static_cast<int>(configured > 32 ? 32 : configured) : 1;
  cpu_set_t set;
  CPU_ZERO(&set);
  // Counts the affinity mask, which can allow fewer processors than are configured. The cap of 32
  // is not applied here, so this can exceed totalCores.
  d.availableCores = ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  if (d.availableCores < 1) d.availableCores = 1;
  struct sysinfo info {};
  if (::sysinfo(&info) == 0) {
    // sysinfo counts in blocks of mem_unit bytes. Widening comes before the multiplication, so
    // that the product is not cut where long has 32 bits.
    d.totalMemory = std::uint64_t(info.totalram) * info.mem_unit;
    d.freeMemory = std::uint64_t(info.freeram) * info.mem_unit;
  }
  d.osCode = 200;  // not one of the Windows versions of the table
  return d;
}

std::string HomeFolder() {
  std::string home = EnvText("HOME");
  if (home.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  return WithSeparator(home);
}

ApplicationDataFolder FindApplicationDataFolder() {
  std::string xdg = EnvText("XDG_DATA_HOME");
  // A relative path is passed over as if the variable were not set, and the home folder decides.
  if (!xdg.empty() && xdg.front() == '/') return {FolderLookup::Found, WithSeparator(xdg)};
  std::string home = HomeFolder();
  if (home.empty()) return {FolderLookup::Unknown, std::string()};
  return {FolderLookup::Found, home + ".local/share/"};
}

std::string DefaultLocaleName() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string value = EnvText(name);
    // The first variable with text settles the answer, even when it is "C" and a later one names a
    // language. "de_DE.UTF-8" is cut to "de_DE", and "C.UTF-8" to "C", which gives an empty name.
    if (value.empty()) continue;
    value = value.substr(0, value.find_first_of(".@"));
    if (value == "C" || value == "POSIX") return std::string();
    return LocaleIdentifier(value);
  }
  return std::string();
}

// steady_clock is CLOCK_MONOTONIC here; an absolute deadline does not drift when a signal
// interrupts the sleep.
void SleepUntilSteady(std::int64_t when) {
  if (when <= 0) return;
  // The nanosecond part must stay below one second: 1500000000 becomes 1 s and 500000000 ns.
  timespec deadline{time_t(when / 1000000000), long(when % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // With argc 0 the range starts and ends at argv, where a fixed + 1 would start past its end.
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

}  // namespace platform
